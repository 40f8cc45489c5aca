/*
 * Checks the order and the times at which a loop runs timers, frame listeners and posted calls.
 * Most tests use the virtual loop, whose clock moves when a test advances or steps it, so exact
 * times such as "a@10" can be compared. The last two run the real loop with an event source of
 * their own, which records how long the loop asked to sleep. There the tests check bounds and
 * relations between times instead of fixed values.
 */
#include "platform/loop/Loop.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace trivok {
namespace {

using ::testing::ElementsAre;

class LoopTest : public ::testing::Test {
  protected:
    LoopTest() {
        Loop::installMain(&loop);
        loop.advance(0);  // spend the first redraw request
    }
    // Each record has an owner of its own: callbacks of one lambda type and one owner are equal.
    Callback<> record(const std::string& name) {
        owners.push_back(std::make_shared<int>(0));
        return {owners.back(),
                [this, name](int&) { log.push_back(name + "@" + std::to_string(loop.now())); }};
    }

    VirtualLoop loop;
    // Keeps the owners from record() alive. A callback whose owner is gone is skipped, so without
    // this the log would stay empty.
    std::vector<std::shared_ptr<int>> owners;
    std::vector<std::string> log;
};

TEST_F(LoopTest, TimersRunInDueOrderWithTiesInArmingOrder) {
    loop.setTimeout(30, record("c"));
    loop.setTimeout(10, record("a"));
    loop.setTimeout(10, record("b"));
    // Due between "b" and "c", well within the advance below, so only the clearing can keep it out
    // of the log.
    const TimerId cancelled = loop.setTimeout(20, record("never"));
    loop.clearTimer(cancelled);
    EXPECT_FALSE(loop.isTimerPending(cancelled));
    loop.setTimeout(0, record("zero"));
    loop.setTimeout(-5, record("negative"));    // a negative delay is 0
    loop.setTimeout(INT64_MAX, record("far"));  // far, but no overflow into the past
    EXPECT_TRUE(log.empty()) << "a timer never fires inside the call that arms it";
    loop.advance(100);
    EXPECT_THAT(log, ElementsAre("zero@0", "negative@0", "a@10", "b@10", "c@30"));
    EXPECT_EQ(loop.now(), 100);
}

TEST_F(LoopTest, IntervalRepeatsUntilClearedFromItsOwnCall) {
    int runs = 0;
    TimerId id;
    // `id` is captured by reference and read when the callback runs. That works because a timer
    // never fires inside the call that arms it, so the assignment comes first. Without the
    // clearing, 1000 ms would hold 40 runs.
    id = loop.setInterval(25, Callback<>::unowned([&] {
                              if (++runs == 3) loop.clearTimer(id);
                          }));
    // A zero-delay timer armed by a timer runs after it at the same time, not inside it.
    loop.setTimeout(50, Callback<>::unowned([&] { loop.setTimeout(0, record("chained")); }));
    loop.advance(1000);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(loop.isTimerPending(id));
    EXPECT_THAT(log, ElementsAre("chained@50"));
}

TEST_F(LoopTest, FramesTickAtSixtyHertzOnlyWhileSubscribed) {
    loop.advance(1000);
    EXPECT_EQ(loop.frameCount(), 1U) << "only the first redraw; an idle loop runs no frames";
    const Callback<> frame = record("f");
    // Adding an equal callback again changes nothing. Both calls pass the same `frame`, since two
    // results of record() have different owners and would count as two.
    loop.addFrameListener(frame);
    loop.addFrameListener(frame);
    EXPECT_EQ(loop.frameListenerCount(), 1U);
    // Frames stand 1000/60 ms apart, rounded up to whole milliseconds: 16.67 gives 17, 33.33 gives
    // 34, 50 stays 50. Sixty steps and the frame at the start make 61.
    loop.advance(1000);
    EXPECT_EQ(log.size(), 61U) << "both ends of [1000, 2000]";
    EXPECT_EQ(log.front(), "f@1000");
    EXPECT_EQ(log[1], "f@1017");
    EXPECT_EQ(log[2], "f@1034");
    EXPECT_EQ(log[3], "f@1050");
    loop.removeFrameListener(frame);
    const auto frames = loop.frameCount();
    loop.advance(1000);
    EXPECT_EQ(loop.frameCount(), frames);
    // With no listener left, a request buys a single frame, however long the loop then runs.
    loop.requestRedraw();
    loop.advance(1000);
    EXPECT_EQ(loop.frameCount(), frames + 1);
}

TEST_F(LoopTest, TimersAndFramesInterleaveInTimeOrder) {
    loop.addFrameListener(record("frame"));
    loop.setTimeout(17, record("timer"));  // ties with the frame at 17: timers first
    loop.setTimeout(20, record("late"));
    // The frame at 0 was spent in the fixture's constructor, so the listener's first one is at 17.
    loop.advance(34);
    EXPECT_THAT(log, ElementsAre("timer@17", "frame@17", "late@20", "frame@34"));
}

TEST_F(LoopTest, FrameListListMayChangeWhileWalked) {
    auto other = std::make_shared<int>(0);
    const Callback<> b = record("b");
    const Callback<> late = record("late");
    // The first listener changes the list in the middle of a frame. "b" must not run although it
    // was there when the frame began, and "late" must not run until the next one.
    loop.addFrameListener({other, [&](int&) {
                               log.push_back("a");
                               loop.removeFrameListener(b);
                               loop.addFrameListener(late);
                           }});
    loop.addFrameListener(b);
    loop.addFrameListener(record("c"));
    loop.advance(17);
    EXPECT_THAT(log, ElementsAre("a", "c@17")) << "b removed before its turn; late waits a frame";
    log.clear();
    // Removes by the owner's address, so the callback itself need not be kept. Here it was built
    // in place and there is no copy to pass.
    loop.removeFrameListenersOf(other.get());
    loop.advance(17);
    EXPECT_THAT(log, ElementsAre("c@34", "late@34"));
}

TEST_F(LoopTest, CallbackOfAGoneOwnerIsSkippedAndDropped) {
    auto gone = std::make_shared<std::string>("view");
    std::vector<std::string> seen;
    auto note = [&seen](std::string& self) { seen.push_back(self); };
    const TimerId timer = loop.setInterval(10, {gone, note});
    loop.setTimeout(10, {gone, note});
    loop.addFrameListener({gone, note});
    // Drops the last strong reference while an interval, a timeout and a frame listener still name
    // this owner. None of them may keep it alive, and the interval must also leave the list of
    // pending timers instead of being skipped each time.
    gone.reset();
    loop.advance(100);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(loop.isTimerPending(timer));
    EXPECT_EQ(loop.frameListenerCount(), 0U);
}

TEST_F(LoopTest, EscapingExceptionsAreReportedAndTheLoopGoesOn) {
    std::vector<std::string> reports;
    loop.setUncaughtHandler([&](std::string_view where, std::string_view what) {
        reports.push_back(std::string(where) + ": " + std::string(what));
    });
    loop.setTimeout(1, Callback<>::unowned([] { throw std::runtime_error("boom"); }));
    loop.setTimeout(2, record("after"));
    // An int is not a std::exception and has no message, so its report ends after "frame: ".
    loop.addFrameListener(Callback<>::unowned([] { throw 7; }));
    loop.post([] { throw std::logic_error("posted"); });
    // The posted call runs first, the timer at 1 and the frame at 17. "after@2" shows that the
    // timer that threw did not stop the next one.
    loop.advance(17);
    EXPECT_THAT(reports, ElementsAre("posted call: posted", "timer: boom", "frame: "));
    EXPECT_THAT(log, ElementsAre("after@2"));
}

TEST_F(LoopTest, PostFromAnotherThreadRunsOnTheLoop) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // The worker only hands the call over. It runs inside waitForPosted() on the test's thread, so
    // `ranOn` is written and read by one thread and needs no lock.
    std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    bool arrived = false;
    // Gives up after at most 100 waits of 100 ms, so a lost post fails the test instead of hanging
    // it.
    for (int i = 0; i < 100 && !arrived; ++i)
        arrived = loop.waitForPosted(100);
    worker.join();
    EXPECT_TRUE(arrived);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(LoopTest, AdvanceUntilStopsAtTheCondition) {
    bool fired = false;
    loop.setTimeout(500, Callback<>::unowned([&] { fired = true; }));
    // 10'000 is a limit, not a span to run through: the clock stops soon after 500. The second
    // call below never meets its condition and returns false once its 100 ms are over.
    EXPECT_TRUE(loop.advanceUntil([&] { return fired; }, 10'000));
    EXPECT_LT(loop.now(), 520);
    EXPECT_FALSE(loop.advanceUntil([] { return false; }, 100));
}

// A step runs one due time and stops there: a call posted by the timer it ran (a worker's quick
// answer) runs at that same moment, and with nothing due the clock moves the whole step.
TEST_F(LoopTest, AStepRunsTheNextDueTimeAlone) {
    loop.setTimeout(5, record("a"));
    loop.setTimeout(5, Callback<>::unowned([&] {
                        loop.post([&] { log.push_back("posted@" + std::to_string(loop.now())); });
                    }));
    loop.setTimeout(9, record("b"));
    loop.step(17);
    EXPECT_THAT(log, ElementsAre("a@5", "posted@5"));
    EXPECT_EQ(loop.now(), 5);
    loop.step(17);
    EXPECT_THAT(log, ElementsAre("a@5", "posted@5", "b@9"));
    // Nothing is due any more, so the clock goes the whole way: 9 + 17 = 26.
    loop.step(17);
    EXPECT_EQ(loop.now(), 26);
}

// Records the waits of the real loop instead of sleeping through them.
class CountingSource final : public EventSource {
  public:
    // Notes the timeout and then really waits, so a wake() from another thread can still cut the
    // sleep short.
    void wait(Millis timeout) override {
        timeouts.push_back(timeout);
        _plain.wait(timeout);
    }
    void wake() override { _plain.wake(); }
    void dispatch() override {}
    std::vector<Millis> timeouts;

  private:
    class Plain : public EventSource {
      public:
        // A negative timeout is held to one second, so a lost wake-up cannot block the test for
        // good. The flag remembers a wake() that came before the wait, and clearing it makes the
        // next wait sleep again.
        void wait(Millis timeout) override {
            std::unique_lock lock(_mutex);
            _cv.wait_for(lock, std::chrono::milliseconds(timeout < 0 ? 1000 : timeout),
                         [&] { return _woken; });
            _woken = false;
        }
        void wake() override {
            const std::lock_guard lock(_mutex);
            _woken = true;
            _cv.notify_all();
        }
        void dispatch() override {}

      private:
        std::mutex _mutex;
        std::condition_variable _cv;
        bool _woken = false;
    } _plain;
};

TEST(RealLoop, SleepsUntilTheNextTimerAndWakesForPosts) {
    RealLoop loop(7);
    CountingSource source;
    loop.setEventSource(&source);
    // Ends the run, and run() returns the code given to quit().
    loop.setTimeout(200, Callback<>::unowned([&] { loop.quit(3); }));
    std::atomic<bool> posted = false;
    std::thread worker([&] { loop.post([&] { posted = true; }); });
    EXPECT_EQ(loop.run(), 3);
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(loop.frameCount(), 1U) << "one frame for the first redraw, none while idle";
    EXPECT_LE(source.timeouts.size(), 6U) << "the loop sleeps instead of spinning";
    EXPECT_GE(loop.now(), 200);
    // The source is declared after the loop and so destroyed before it. Detaching it keeps the
    // loop from holding a dangling pointer.
    loop.setEventSource(nullptr);
}

// Every sleep ends 3 ms after the time asked for, as a busy machine's do. A frame slept for runs
// when the loop wakes, once; it is not put off to the next slot of the grid, which a wake-up that
// is always late would put off for good.
TEST(RealLoop, AFrameSleptForRunsWhenTheWakeUpComesLate) {
    RealLoop loop(7);
    struct LateSource : EventSource {
        RealLoop* loop = nullptr;
        std::vector<Millis> sleptUntil;
        void wait(Millis timeout) override {
            if (timeout <= 0) return;
            // The time asked for, not the time of waking. If the loop sleeps until 17 and wakes at
            // 20, the frame must still be stamped 17 to be found in this list.
            sleptUntil.push_back(loop->now() + timeout);
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout + 3));
        }
        void wake() override {}
        void dispatch() override {}
    } source;
    source.loop = &loop;
    loop.setEventSource(&source);
    std::vector<Millis> frames;
    const auto owner = std::make_shared<int>(0);
    loop.addFrameListener({owner, [&](int&) {
                               frames.push_back(loop.lastFrameTime());
                               if (frames.size() == 8) loop.quit(0);
                           }});
    // A way out if frames are put off for good: the run then ends with 1 instead of 0.
    loop.setTimeout(2000, Callback<>::unowned([&] { loop.quit(1); }));
    EXPECT_EQ(loop.run(), 0) << "frames came " << frames.size() << " times in 2 s";
    ASSERT_EQ(frames.size(), 8U);
    // Starts at the second frame, as the first may run without any sleep before it.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GT(frames[i], frames[i - 1]);
        EXPECT_NE(std::find(source.sleptUntil.begin(), source.sleptUntil.end(), frames[i]),
                  source.sleptUntil.end())
            << "frame " << i << " at " << frames[i] << " is the one the loop slept until";
    }
    loop.setEventSource(nullptr);
}

}  // namespace
}  // namespace trivok
