/*
 * Drives a command queue on a virtual clock and compares a journal of calls with the expected
 * order and times. The fixture gives the queue factories; the commands they make write their calls
 * into the journal, and a bus listener adds a line when the queue reports its end. A command ends
 * when a test calls finish or, if asked, inside its own start, so one addCommand can run a whole
 * chain before it returns. Time moves through loop.advance, which makes the stamps exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flow/commands/CommandInitPvP.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// A command that waits until the test finishes it, writing each call with the time it came.
class Step final : public BaseCommand {
  public:
    Step(std::string label, Journal& journal, bool finishOnStart = false)
        : _label(std::move(label)), _journal(journal), _finishOnStart(finishOnStart) {}
    void start() override {
        // Noted before anything else: finish may start the next command or end the queue at once,
        // and those lines must come after this one.
        note("start");
        loopBegin();
        if (_finishOnStart) finish();
    }
    void pause() override {
        note("pause");
        BaseCommand::pause();
    }
    void resume() override {
        note("resume");
        BaseCommand::resume();
    }
    void cancel() override {
        note("cancel");
        BaseCommand::cancel();
    }
    [[nodiscard]] std::string_view name() const override { return _label; }

  private:
    void note(const char* what) {
        _journal.push_back(_label + " " + what + "@" + std::to_string(Loop::main().now()));
    }
    std::string _label;
    Journal& _journal;
    bool _finishOnStart;
};

class Queue : public ::testing::Test {
  protected:
    Queue() {
        Loop::installMain(&loop);
        EnterFramePlayer::init(loop);
        EVENTS::instance().listen(EVENTS::ev_COMMANDS_ALL_DONE, anchor, [this] {
            journal.push_back("all done@" + std::to_string(loop.now()));
        });
    }
    // The bus is shared by the whole process and the listener captures this fixture, so it has to
    // leave the bus before the members are destroyed.
    ~Queue() override { EVENTS::instance().stopListenAll(anchor.get()); }

    CommandsManager::Factory step(const std::string& label, bool finishOnStart = false) {
        return [this, label, finishOnStart] {
            auto command = std::make_shared<Step>(label, journal, finishOnStart);
            // Recorded when the queue calls the factory, so a label is in the map only from then
            // on; reading made[label] before that would insert an empty pointer.
            made[label] = command;
            return command;
        };
    }

    VirtualLoop loop;
    std::shared_ptr<CommandsManager> queue = std::make_shared<CommandsManager>();
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    Journal journal;
    std::map<std::string, std::shared_ptr<Step>> made;
};

TEST_F(Queue, SleepsBeforeAndAfterACommandRunInOrder) {
    struct Case {
        int before, after;
        Journal expected;
    };
    const Case cases[] = {
        {0, 0, {"A start@0", "all done@0"}},
        {100, 0, {"A start@100", "all done@100"}},
        {100, 200, {"A start@100", "all done@300"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // The clock runs on from case to case: the second case begins at 1000, so its "A
        // start@1100" is shifted back to "A start@100" before the comparison.
        const Millis t0 = loop.now();
        queue->addCommand(step("A", true), std::nullopt, c.before, c.after);
        // A sleep takes a place in the queue as a command does. For {100, 200} the first sleep is
        // running while A and the second sleep wait, which makes 2; for {0, 0} A has already run
        // and nothing waits.
        EXPECT_EQ(queue->waitingCount(), std::size_t(c.before > 0) + (c.after > 0));
        loop.advance(1000);
        Journal shifted;
        for (const std::string& line : journal) {
            const auto at = line.find('@');
            shifted.push_back(line.substr(0, at + 1) +
                              std::to_string(std::stoll(line.substr(at + 1)) - t0));
        }
        EXPECT_EQ(shifted, c.expected) << c.before << "/" << c.after;
    }
}

TEST_F(Queue, ACommandPutInFrontPausesTheRunningOneWhichIsResumedNotRestarted) {
    queue->addCommand(step("move"));
    queue->addCommand(step("next", true));
    // The sleep of 50 after the hint also goes ahead of the paused move: the hint ends at 0, yet
    // the move is resumed at 50.
    queue->unshiftCommand(step("hint"), std::nullopt, 0, 50);
    EXPECT_EQ(queue->currentCommand(), made["hint"]);
    made["hint"]->finish();
    loop.advance(49);
    EXPECT_FALSE(made["move"]->isFinished);
    loop.advance(1);
    made["move"]->finish();
    EXPECT_THAT(journal, ElementsAre("move start@0", "move pause@0", "hint start@0",
                                     "move resume@50", "next start@50", "all done@50"));
}

TEST_F(Queue, ClearCancelsTheRunningCommandAndEndsPausedOnesWaiting) {
    queue->clear();  // nothing running: nothing to say
    EXPECT_TRUE(journal.empty());

    queue->addCommand(step("move"));
    queue->unshiftCommand(step("undo"));
    queue->addCommand(step("queued"));
    queue->clear();
    // The paused move is cancelled before the running undo, the end is reported once, and the
    // queued command gets no call at all.
    EXPECT_THAT(journal, ElementsAre("move start@0", "move pause@0", "undo start@0",
                                     "move cancel@0", "undo cancel@0", "all done@0"));
    EXPECT_EQ(queue->currentCommand(), nullptr);
    EXPECT_EQ(queue->waitingCount(), 0u);
    EXPECT_TRUE(made["move"]->isFinished);
    EXPECT_FALSE(made["queued"]->isFinished);
}

TEST_F(Queue, ClearWaitingStackEndsOnlyPausedCommandsAndLeavesTheRunningOne) {
    queue->addCommand(step("move"));
    queue->unshiftCommand(step("hint"));
    queue->addCommand(step("queued"));
    queue->clearWaitingStack();
    EXPECT_THAT(journal,
                ElementsAre("move start@0", "move pause@0", "hint start@0", "move cancel@0"));
    EXPECT_EQ(queue->currentCommand(), made["hint"]);
    EXPECT_FALSE(made["queued"]->isFinished);
    made["hint"]->finish();
    // The queued command was dropped by clearWaitingStack without a call: had it stayed, its start
    // would be the last line here instead of the queue's end.
    EXPECT_EQ(journal.back(), "all done@0");
}

TEST_F(Queue, ACommandThatEndsWhileWaitingIsDroppedAndASecondFinishDoesNothing) {
    queue->addCommand(step("hint"));
    queue->unshiftCommand(step("undo"));
    made["hint"]->finish();  // its answer came while the undo ran
    made["hint"]->finish();
    // The finished hint leaves the waiting list at once, while the undo still runs, so no resume
    // follows when the undo ends.
    EXPECT_EQ(queue->currentCommand(), made["undo"]);
    EXPECT_EQ(queue->waitingCount(), 0u);
    made["undo"]->finish();
    made["undo"]->cancel();
    // The late cancel is heard by the command but ends nothing a second time.
    EXPECT_THAT(journal, ElementsAre("hint start@0", "hint pause@0", "undo start@0", "all done@0",
                                     "undo cancel@0"));
}

TEST_F(Queue, ACancelledSleepNeverFinishesAndPlainCallsRunInTurn) {
    Journal calls;
    CommandQueue& plain = *queue;
    plain.add(
        "first", [&] { calls.push_back("first@" + std::to_string(loop.now())); }, 100, 0);
    plain.add("second", [&] { calls.push_back("second@" + std::to_string(loop.now())); });
    loop.advance(150);
    EXPECT_THAT(calls, ElementsAre("first@100", "second@100"));

    queue->addCommand(step("late"), std::nullopt, 500);
    queue->clear();
    loop.advance(1000);
    // Asked with count because made["late"] would insert the entry it looks for. The command was
    // made even though the queue was cleared during the sleep ahead of it.
    EXPECT_EQ(made.count("late"), 1u);
    EXPECT_FALSE(made["late"]->isFinished);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late start@100"), 0);
}

TEST_F(Queue, AnOnlineGameWaitsForEveryDeviceAndADisposedCommandHoldsNothing) {
    queue->add<CommandInitPvP>();
    queue->addCommand(step("first turn"));
    // listenerCount takes the bus text, not the constant. The one listener belongs to the waiting
    // CommandInitPvP, which keeps the turn behind it from starting.
    EXPECT_EQ(EVENTS::instance().listenerCount("PVP_EVERYONE_READY_TO_PLAY"), 1u);
    EXPECT_TRUE(journal.empty());
    EVENTS::instance().dispatch(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY, true);
    EXPECT_EQ(EVENTS::instance().listenerCount("PVP_EVERYONE_READY_TO_PLAY"), 0u);
    EXPECT_THAT(journal, ElementsAre("first turn start@0"));
    EXPECT_EQ(EnterFramePlayer::functionCount(), 1u);  // the turn's frame function
    made["first turn"]->finish();
    EXPECT_EQ(EnterFramePlayer::functionCount(), 0u);
}

}  // namespace
}  // namespace trivok
