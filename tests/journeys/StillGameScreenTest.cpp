// A game screen waiting for the person's move costs nothing while nothing on it changes: without
// a clock the program schedules no frame and no timer, and a running clock wakes it once for
// each new text it shows, which the display draws in that same wake-up and over the clock alone.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "journeys/Journey.hpp"

namespace trivok {
namespace {

using journey::Player;
using journey::SeatSpec;

constexpr Colour W = ChessCodes::COLOR_WHITE, B = ChessCodes::COLOR_BLACK;
constexpr Millis MINUTE = 60000;

// A minute of the person's turn on a still screen: what it drew, the timers that woke it and the
// texts white's clock showed.
struct StillMinute {
    std::uint64_t frames = 0;  // the loop's
    std::uint64_t woke = 0;
    int drawn = 0;  // the display's
    PixelRect drawnOver;
    double windowArea = 0;
    std::vector<std::string> shown;
};

StillMinute watchAStillTurn(int timeLimit) {
    StillMinute minute;
    Player me;
    EXPECT_TRUE(me.startUp());
    me.startGame(GameSessionInfoVO::GAME_CHESS2, {{W}, {B, true}}, timeLimit);
    me.app.advance(3000);  // the screen's own motion ends
    EXPECT_TRUE(Player::waitingForPerson());
    // The display draws as the program's does, on its own, from here on.
    const auto& display = me.app.display;
    display->setDrawOnFrames(true);
    me.app.advance(100);

    const auto owner = std::make_shared<int>();
    EVENTS::instance().listen(EVENTS::ev_TIME_REDRAW, owner,
                              [&minute](std::string_view, ClockRedraw& redraw) {
                                  if (redraw.c == W && redraw.t) minute.shown.push_back(*redraw.t);
                              });
    const std::uint64_t frames = me.app.loop.frameCount();
    const std::uint64_t timers = me.app.loop.timersFired();
    const int drawn = display->framesDrawn();
    for (Millis t = 0, seen = drawn; t < MINUTE; t += 250) {
        me.app.advance(250);
        if (display->framesDrawn() == seen) continue;
        seen = display->framesDrawn();
        minute.drawnOver = minute.drawnOver.united(display->lastDrawn());
    }
    minute.woke = me.app.loop.timersFired() - timers;
    minute.frames = me.app.loop.frameCount() - frames;
    minute.drawn = display->framesDrawn() - drawn;
    minute.windowArea = display->viewPort().width * display->viewPort().height;
    EXPECT_TRUE(Player::waitingForPerson());
    return minute;
}

TEST(Journey, AStillGameScreenWithoutAClockSchedulesNoFrame) {
    const StillMinute minute = watchAStillTurn(0);
    EXPECT_EQ(minute.frames, 0u);
    EXPECT_EQ(minute.drawn, 0);
    EXPECT_EQ(minute.woke, 0u);
    EXPECT_TRUE(minute.shown.empty());
}

TEST(Journey, ARunningClockWakesTheGameScreenOnlyWhenItsTextChanges) {
    const StillMinute minute = watchAStillTurn(1);
    // One redraw a second, each with a new text, and a wake-up for nothing else.
    EXPECT_EQ(minute.shown.size(), 60u);
    EXPECT_EQ(std::set<std::string>(minute.shown.begin(), minute.shown.end()).size(),
              minute.shown.size());
    EXPECT_EQ(minute.woke, minute.shown.size());
    // Each new text is drawn once, at the wake-up that made it: no frame of the loop runs.
    EXPECT_EQ(minute.drawn, int(minute.shown.size()));
    EXPECT_EQ(minute.frames, 0u);
    // Over the clock's few pixels only, never the window.
    EXPECT_FALSE(minute.drawnOver.empty());
    EXPECT_LT(double(minute.drawnOver.width()) * minute.drawnOver.height(),
              0.02 * minute.windowArea);
}

}  // namespace
}  // namespace trivok
