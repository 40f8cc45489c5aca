/*
 * Drives the static logger through a fixture that points its debug output and two hooks at
 * vectors, so a test logs something and then compares what arrived. That logger state is global,
 * so the destructor puts it back for the next test. The virtual clock makes the printed times
 * exact and also runs the timers whose exceptions must reach the log.
 */
#include "framework/utils/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using ::testing::ElementsAre;

// Captures the debug output and both hooks on a virtual clock at 09:05:03.007 UTC.
class LogTest : public ::testing::Test {
  protected:
    // The first number is a whole count of days in milliseconds, so the sum after it sets the time
    // of day: 32703 seconds and 7 ms.
    LogTest() : loop(1, 1'767'225'600'000 + ((9 * 60 + 5) * 60 + 3) * 1000 + 7, 0) {
        Loop::installMain(&loop);
        Log::adoptThisThread();
        Log::ENABLED = true;
        Log::setDebugOutput([this](std::string_view line) { output.emplace_back(line); });
        Log::onTrace = [this](const std::string& line) { traced.push_back(line); };
        Log::priorityCounterCallback = [this](int index) { counted.push_back(index); };
    }
    // The hooks capture this, so they are cleared before the vectors they write to are destroyed.
    ~LogTest() override {
        Log::ENABLED = true;
        Log::onTrace = nullptr;
        Log::priorityCounterCallback = nullptr;
        Log::setDebugOutput(nullptr);
    }

    VirtualLoop loop;
    std::vector<std::string> output, traced;
    std::vector<int> counted;
};

TEST_F(LogTest, EveryLevelWritesItsTagTimeAndArguments) {
    Log::info("SystemManager :: start ::", 5, true);
    Log::log();
    Log::warn("w");
    Log::error("e", 2.5);
    Log::fatal("f");
    EXPECT_THAT(output,
                ElementsAre("[INF] 09:05:03.007 » SystemManager :: start :: 5 true",
                            "[LOG] 09:05:03.007 » ", "[WARN]! 09:05:03.007 » w",
                            "[ERROR]!!! 09:05:03.007 » e 2.5", "[FATAL]!!!!!! 09:05:03.007 » f"));
    EXPECT_EQ(traced, output);
    EXPECT_THAT(counted, ElementsAre(1, 0, 2, 3, 4));
}

TEST_F(LogTest, DisabledLogMakesNothing) {
    Log::ENABLED = false;
    Log::error("x");
    Log::uncaughtErrorHandler("timer", "boom");
    EXPECT_TRUE(output.empty());
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(counted.empty());
}

TEST_F(LogTest, UncaughtErrorsOfTheLoopAreLogged) {
    loop.setUncaughtHandler(&Log::uncaughtErrorHandler);
    // Each timer runs at its own due time, so the stamps read .008 and .009. The second throws an
    // int, which carries no message to print.
    loop.setTimeout(1, Callback<>::unowned([] { throw std::runtime_error("boom"); }));
    loop.setTimeout(2, Callback<>::unowned([] { throw 5; }));
    loop.advance(2);
    EXPECT_THAT(output, ElementsAre("[ERROR]!!! 09:05:03.008 » UncaughtError boom timer",
                                    "[ERROR]!!! 09:05:03.009 » UNKNOWN UncaughtError"));
}

TEST_F(LogTest, AWorkerThreadLogsNowhere) {
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            Log::error("worker", i);
    });
    // Joining first means the vectors are read only after the worker has finished.
    worker.join();
    EXPECT_TRUE(output.empty());
    EXPECT_TRUE(counted.empty());
}

}  // namespace
}  // namespace trivok
