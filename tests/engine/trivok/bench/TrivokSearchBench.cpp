// Speed of the three-player computer player: one move's search at depths 4 to 6 from the
// reference positions, games of the computer against itself from the start to their end, and how
// soon a stop ends a depth-6 search on eight threads.
// Run by hand: build/release/tests/trivok_search_bench (peak memory: /usr/bin/time -v).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTables.hpp"
#include "engine/base/SearchThreads.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokSearch.hpp"

namespace trivok {
namespace {

std::vector<std::string> tablePositions() {
    return test::readEnginePositions(TRIVOK_TEST_DATA "/search.tsv", "trivok");
}

// Arguments: depth, index of the table's position.
void BM_SearchMove(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::string moves = tablePositions().at(static_cast<std::size_t>(state.range(1)));
    TrivokEngine engine;
    engine.reset();
    engine.applyPosition(moves);
    std::int64_t nodes = 0;
    for (auto _ : state) {
        const TrivokSearch::Result result = TrivokSearch(engine).run(depth);
        nodes += result.nodes;
        benchmark::DoNotOptimize(result.value);
    }
    state.counters["positions"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["pool"] = static_cast<double>(ChessMoveInfo::getPullTotalCount());
}
BENCHMARK(BM_SearchMove)
    ->ArgsProduct({{4, 5, 6}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Arguments: depth, index of the table's position (-1 for the start). The computer plays every
// seat until the game is over or drawn.
void BM_SelfPlay(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::string moves =
        state.range(1) < 0 ? "" : tablePositions().at(static_cast<std::size_t>(state.range(1)));
    int played = 0;
    for (auto _ : state) {
        TrivokEngine engine;
        engine.reset();
        engine.applyPosition(moves);
        engine.setDepth(depth);
        while (!engine.isGameEnded() && !engine.is3PositionRepeatsDraw() &&
               engine.canDemandDraw() == 0) {
            if (engine.isCurrentPlayerDeadNeedConfirm()) {
                engine.playerDeadConfirm();
                continue;
            }
            if (!engine.makeAIMove()) {
                state.SkipWithError("a chosen move was refused");
                return;
            }
            ++played;
        }
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(played), benchmark::Counter::kAvgIterations);
    state.counters["s/move"] = benchmark::Counter(
        static_cast<double>(played), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SelfPlay)
    ->ArgsProduct({{4, 5, 6}, {-1, 0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Argument: milliseconds of thinking before the stop, short of the whole search. From the slowest
// reference position, three players in, depth 6 on eight threads; the time counted is from the
// stop to the search's return, every helper's job ended.
void BM_StopEightThreads(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto threads = std::make_shared<SearchThreads>(8);
    TrivokEngine engine;
    engine.reset();
    engine.applyPosition(tablePositions().at(0));
    engine.setSearchThreads(threads);
    std::atomic<bool> stop = false;
    engine.funcCheckStopAI = [&stop] { return stop.load(); };
    double worst = 0;
    for (auto _ : state) {
        stop = false;
        std::atomic<bool> done = false;
        Clock::time_point stopped;
        std::thread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
            stopped = Clock::now();
            stop = true;
        });
        const TrivokSearch::Result result = TrivokSearch(engine).run(6);
        const Clock::time_point returned = Clock::now();
        asker.join();
        if (!result.stopped || threads->busyHelpers() != 0) {
            state.SkipWithError("the search ended before the stop, or left a helper busy");
            return;
        }
        const double seconds = std::chrono::duration<double>(returned - stopped).count();
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst ms"] = worst * 1000;
}
BENCHMARK(BM_StopEightThreads)
    ->Arg(100)
    ->Arg(150)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace trivok

BENCHMARK_MAIN();
