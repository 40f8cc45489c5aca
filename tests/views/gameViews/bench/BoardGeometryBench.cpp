// The three-player board's hit test and the making of a cell's mark picture.
#include <benchmark/benchmark.h>

#include "views/gameViews/game03Items/PolygonCoverage.hpp"
#include "views/gameViews/game03Items/TrivokBoardGeometry.hpp"

namespace trivok {
namespace {

const TrivokBoardGeometry& geometry() {
    static const TrivokBoardGeometry g(TrivokBoardGeometry::PICTURE_WIDTH,
                                       TrivokBoardGeometry::PICTURE_HEIGHT);
    return g;
}

// A touch anywhere in the picture, on a 37-unit grid.
void BM_HitTest(benchmark::State& state) {
    const auto& g = geometry();
    int found = 0;
    for (auto _ : state) {
        for (double y = 3; y < g.height(); y += 37) {
            for (double x = 3; x < g.width(); x += 37) {
                found += g.getCellInfoByPoint({x, y}) != nullptr;
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * 29 * 33);
}
BENCHMARK(BM_HitTest);

// The largest cell's outline, as the mark picture is made of it.
void BM_CellMask(benchmark::State& state) {
    const auto& ring = geometry().cell(100)->getPolyEnclosed();
    for (auto _ : state) {
        benchmark::DoNotOptimize(PolygonCoverage::coverage(ring, 590, 510, 130, 200));
    }
}
BENCHMARK(BM_CellMask);

}  // namespace
}  // namespace trivok

BENCHMARK_MAIN();
