/*
 * Covers the per-frame scheduler and two helpers, a rate limiter and a number easing that runs on
 * the scheduler. The scheduler is static, so the fixture binds it anew to its own loop for each
 * test. Named callbacks write to a shared log as they run, and the tests advance the loop frame by
 * frame and compare the order of the names. Other points under test are changes to the list during
 * a pass, exceptions, and owners that disappear.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/Slower.hpp"
#include "framework/utils/SmoothUpdate.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using ::testing::ElementsAre;

class FrameScheduler : public ::testing::Test {
  protected:
    FrameScheduler() {
        Loop::installMain(&loop);
        loop.advance(0);  // spend the first redraw
        EnterFramePlayer::init(loop);
    }
    // A function of its own owner that notes its name each time it runs.
    Callback<> fn(const std::string& name) {
        // The fixture holds the owners, so that a callback does not lose its own while a test
        // still counts on it.
        owners.push_back(std::make_shared<std::string>(name));
        return {owners.back(), [this](std::string& self) { log.push_back(self); }};
    }
    // 17 ms is just over a sixtieth of a second (16.7 ms), so one call gives one pass of the
    // scheduler.
    void frame() { loop.advance(17); }

    VirtualLoop loop;
    std::vector<std::shared_ptr<std::string>> owners;
    std::vector<std::string> log;
};

TEST_F(FrameScheduler, QueuedCallsRunOnePerFrameBeforeTheFunctions) {
    EnterFramePlayer::addFunction(fn("each"));
    EnterFramePlayer::addSingleExecFunc(fn("one"));
    EnterFramePlayer::addSingleExecFunc(fn("two"));
    EXPECT_TRUE(log.empty());
    frame();
    frame();
    frame();
    // Frame one runs "one" and "each", frame two "two" and "each", and frame three has an empty
    // queue and runs "each" alone.
    EXPECT_THAT(log, ElementsAre("one", "each", "two", "each", "each"));
}

TEST_F(FrameScheduler, RegistersOnceAndRunsOnlyWhileBusy) {
    // The same callback object serves both adds and the removal, which makes the second add a
    // duplicate.
    const Callback<> each = fn("each");
    EnterFramePlayer::addFunction(each);
    EnterFramePlayer::addFunction(each);
    EnterFramePlayer::removeFunction(fn("never registered"));
    EXPECT_EQ(EnterFramePlayer::functionCount(), 1U);
    frame();
    EXPECT_THAT(log, ElementsAre("each"));
    EnterFramePlayer::removeFunction(each);
    EXPECT_EQ(loop.frameListenerCount(), 0U) << "an idle scheduler asks for no frames";
    const auto frames = loop.frameCount();
    // Ten seconds would bring hundreds of frames if the scheduler still listened; the count must
    // not move.
    loop.advance(10'000);
    EXPECT_EQ(loop.frameCount(), frames);
}

TEST_F(FrameScheduler, AFunctionRemovingItselfDoesNotSkipTheNext) {
    auto ownerA = std::make_shared<int>(0);
    // Declared before it is assigned, because the function refers to this variable in order to
    // remove itself.
    Callback<> a;
    a = Callback<>(ownerA, [&](int&) {
        log.push_back("A");
        EnterFramePlayer::removeFunction(a);
    });
    const Callback<> c = fn("C");
    const Callback<> late = fn("late");
    EnterFramePlayer::addFunction(a);
    EnterFramePlayer::addFunction(fn("B"));
    EnterFramePlayer::addFunction(c);
    auto ownerD = std::make_shared<int>(0);
    // C stands before D in the list and has already run in this pass, so taking it out shifts the
    // entries behind it while the pass goes on. The function added here still runs in the same
    // frame.
    EnterFramePlayer::addFunction({ownerD, [&](int&) {
                                       log.push_back("D");
                                       EnterFramePlayer::removeFunction(c);  // ahead of it
                                       EnterFramePlayer::addFunction(late);
                                   }});
    frame();
    EXPECT_THAT(log, ElementsAre("A", "B", "C", "D", "late"));
    log.clear();
    frame();
    // A removed itself and D removed C, so neither is left for the second pass.
    EXPECT_THAT(log, ElementsAre("B", "D", "late"));
}

TEST_F(FrameScheduler, FailuresAreLoggedAndTheNextFrameRunsWhole) {
    std::vector<std::string> lines;
    Log::adoptThisThread();
    Log::setDebugOutput([&](std::string_view line) { lines.emplace_back(line); });
    loop.setUncaughtHandler(&Log::uncaughtErrorHandler);
    EnterFramePlayer::addSingleExecFunc(
        Callback<>::unowned([] { throw std::runtime_error("queued"); }));
    // The counter is tested before it is lowered, so the function throws on its first run and on
    // no later one.
    int throws = 1;
    EnterFramePlayer::addFunction(Callback<>::unowned([&] {
        if (throws-- > 0) throw std::runtime_error("each");
    }));
    EnterFramePlayer::addFunction(fn("behind"));
    frame();
    // The queued failure is caught and logged inside the scheduler, and the pass goes on. The
    // failure of the registered function ends the pass and reaches the loop's uncaught handler, so
    // both lines come from this one frame.
    EXPECT_TRUE(log.empty()) << "a throwing function ends that frame's pass";
    frame();
    EXPECT_THAT(log, ElementsAre("behind"));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_THAT(lines[0], ::testing::EndsWith("» ERR EnterFramePlayer.performer SINGLE queued"));
    EXPECT_THAT(lines[1], ::testing::EndsWith("» UncaughtError each frame"));
    // The output function refers to the local list of lines, so it must be taken away before the
    // test returns.
    Log::setDebugOutput(nullptr);
}

TEST_F(FrameScheduler, SlowerAnswersOncePerInterval) {
    Slower ready(400);
    Slower later(400, false);
    std::vector<std::pair<bool, bool>> answers;
    for (const Millis at : {0, 100, 200, 399, 400, 401, 800}) {
        // The list holds absolute times, and the loop is moved by the difference.
        loop.advance(at - loop.now() + 0);
        // The interval runs from the last true answer: 399 is too early, 400 passes, 401 starts a
        // new wait, and 800 passes again.
        answers.emplace_back(ready.check(), later.check());
    }
    // ready: true at once, then at 400 and 800; later: first true 400 ms after construction.
    EXPECT_THAT(answers,
                ElementsAre(std::pair{true, false}, std::pair{false, false},
                            std::pair{false, false}, std::pair{false, false}, std::pair{true, true},
                            std::pair{false, false}, std::pair{true, true}));
}

// The rating plate's use: a model's rating and its shown value.
struct Plate {
    double rating = 1600;
    // May be empty or NaN, and either means that there is no slow value to ease from.
    std::optional<double> shown = 1500;
    std::vector<int> written;
};

SmoothUpdate::Binding bindPlate(const std::shared_ptr<Plate>& plate) {
    // A raw pointer keeps the functions from owning the plate; with a shared one its owner could
    // never go away.
    Plate* p = plate.get();  // called only while the plate lives
    return {plate, [p](std::int32_t v) { p->written.push_back(v); }, [p] { return p->rating; },
            [p] { return p->shown; }, [p](double v) { p->shown = v; }};
}

TEST_F(FrameScheduler, SmoothUpdateEasesUpAndDown) {
    struct Case {
        double from, to;
        std::vector<int> firstWrites;
    };
    // A step covers about a tenth of what is left: from 1500 to 1600 that is 10, then 9, then
    // about 8 and 7.
    const Case cases[] = {{1500, 1600, {1510, 1519, 1527, 1534}},
                          {1600, 1500, {1590, 1581, 1573, 1566}}};
    for (const Case& c : cases) {
        auto plate = std::make_shared<Plate>(Plate{c.to, c.from, {}});
        SmoothUpdate easing;
        easing.start(bindPlate(plate), 1, 5);
        EXPECT_THAT(plate->written, ElementsAre(c.firstWrites[0])) << "the first step at once";
        // The last argument of start() is the number of frames per step, so 15 frames add three
        // writes to the immediate one.
        for (int i = 0; i < 15; ++i)
            frame();
        EXPECT_THAT(plate->written, ElementsAre(c.firstWrites[0], c.firstWrites[1],
                                                c.firstWrites[2], c.firstWrites[3]));
        // The 31 writes after the first take 155 frames, about 2.6 seconds, so the limit of 10
        // only stops an easing that would not end.
        loop.advanceUntil([&] { return !easing.running(); }, 10'000);
        EXPECT_EQ(plate->written.size(), 32U);
        EXPECT_EQ(plate->written.back(), static_cast<int>(c.to));
        EXPECT_EQ(EnterFramePlayer::functionCount(), 0U);
    }
}

TEST_F(FrameScheduler, SmoothUpdateWithoutASlowValueShowsTheBaseAtOnce) {
    // No value, NaN and a value already equal to the base all leave nothing to ease: one write,
    // and nothing registered.
    for (const std::optional<double> shown :
         {std::optional<double>(), std::optional<double>(std::nan("")),
          std::optional<double>(1600)}) {
        auto plate = std::make_shared<Plate>(Plate{1600, shown, {}});
        SmoothUpdate easing;
        easing.start(bindPlate(plate), 1, 5);
        EXPECT_THAT(plate->written, ElementsAre(1600));
        EXPECT_FALSE(easing.running());
        EXPECT_EQ(EnterFramePlayer::functionCount(), 0U);
    }
    auto gone = std::make_shared<Plate>();
    SmoothUpdate easing;
    // The default plate goes from 1500 to 1600, so this easing really starts and still has far to
    // go when its owner disappears.
    easing.start(bindPlate(gone), 1, 1);
    gone.reset();
    frame();
    EXPECT_FALSE(easing.running()) << "an easing whose owner is gone ends";
}

}  // namespace
}  // namespace trivok
