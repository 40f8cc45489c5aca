// Speed of the application core: a whole game's worth of virtual time, the bus, placeholders and
// a storage flush. Run by hand: build/release/tests/framework_bench.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Slower.hpp"
#include "framework/utils/StringUtil.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// 25 minutes of a game on the virtual clock: three per-frame functions (clocks through a 400 ms
// throttle), a one-second interval, frames at 60 Hz throughout.
void BM_VirtualGame25Minutes(benchmark::State& state) {
    for (auto _ : state) {
        VirtualLoop loop;
        Loop::installMain(&loop);
        EnterFramePlayer::init(loop);
        auto owner = std::make_shared<int>(0);
        Slower clock(400);
        int redraws = 0;
        EnterFramePlayer::addFunction({owner, [&](int&) { redraws += clock.check() ? 1 : 0; }});
        EnterFramePlayer::addFunction({owner, &benchmark::ClobberMemory});
        EnterFramePlayer::addFunction(Callback<>::unowned([] { benchmark::ClobberMemory(); }));
        int ticks = 0;
        loop.setInterval(1000, {owner, [&](int&) { ++ticks; }});
        loop.advance(25 * 60 * 1000);
        benchmark::DoNotOptimize(redraws + ticks);
        Loop::installMain(nullptr);
    }
}
BENCHMARK(BM_VirtualGame25Minutes)->Unit(benchmark::kMillisecond);

void BM_BusDispatchToTenHandlers(benchmark::State& state) {
    EventBus bus;
    std::vector<std::shared_ptr<int>> owners;
    for (int i = 0; i < 10; ++i) {
        owners.push_back(std::make_shared<int>(0));
        bus.listen(EVENTS::ev_TIME_REDRAW, owners.back(), [](int& n) { ++n; });
    }
    ClockRedraw redraw{1, "05:00"};
    for (auto _ : state)
        bus.dispatch(EVENTS::ev_TIME_REDRAW, redraw);
}
BENCHMARK(BM_BusDispatchToTenHandlers);

void BM_SubstituteTwoPlaceholders(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringUtil::substitute(
            "{0} got Checkmate from {1}, they finish the game", "White", "Red"));
    }
}
BENCHMARK(BM_SubstituteTwoPlaceholders);

// One flush of a 100 KB file: temporary file, fsync, rename.
void BM_StorageFlush100KB(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trivok-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    SharedObjectModel::setDataFolder(folder);
    SharedObjectModel::setSetting("offline/bench", "blob", std::string(100'000, 'x'));
    for (auto _ : state)
        SharedObjectModel::flushData("offline/bench");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorageFlush100KB)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trivok

BENCHMARK_MAIN();
