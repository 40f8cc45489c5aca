// trivok-asset-bench: the first load of the assets beside the program (build/<preset>/assets),
// as the start-up runs it with the stored figure skin, frame by frame on a virtual clock.
// Reports the whole load's time, the frames it took and its longest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "platform/loop/Loop.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void firstLoad(benchmark::State& state) {
    trivok::Log::ENABLED = false;
    double frames = 0, longest = 0;
    for (auto _ : state) {
        trivok::VirtualLoop loop;
        trivok::Loop::installMain(&loop);
        trivok::AssetLib::reset();
        trivok::AssetLib::addAdditionalPack("Figures0");
        auto reports = std::make_shared<int>(0);
        trivok::AssetLib::init(trivok::Callback<double>(reports, [](int& n, double) { ++n; }));
        longest = 0;
        while (!trivok::AssetLib::isInitialised()) {
            const auto start = Clock::now();
            loop.advance(1);  // at most one frame
            const std::chrono::duration<double, std::milli> took = Clock::now() - start;
            longest = std::max(longest, took.count());
        }
        frames = *reports;  // one report a frame
        trivok::AssetLib::reset();
        trivok::Loop::installMain(nullptr);
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(firstLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
