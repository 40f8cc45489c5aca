/*
 * Exercises one seat's thinking clock on a virtual main loop, so the time that passes is just what
 * each test advances. Clock tests give the seat seconds, bracket the waiting with the start and
 * end of a turn, and take holds inside or before it. The others send the seat through its JSON
 * record, break that record one key at a time, and build a room's creator from the lobby's short
 * form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "model/vo/PlayerInfo.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;

class Clock : public ::testing::Test {
  protected:
    // The body runs after both members are built, so the seat exists before this loop is
    // installed; only its later calls meet virtual time.
    Clock() { Loop::installMain(&loop); }
    VirtualLoop loop;
    PlayerInfo seat{ChessCodes::COLOR_WHITE, false, true};
};

// No time was ever set: -1 stands for "no clock", and a full turn with a hold must not turn it
// into a number.
TEST_F(Clock, WithoutAClockEverythingReadsMinusOne) {
    seat.moveStart();
    loop.advance(5000);
    seat.movePause(true);
    seat.movePause(false);
    seat.moveComplete();
    EXPECT_EQ(seat.timeSecondsRemainsInt(), -1);
    EXPECT_FALSE(seat.timeSecondsRemainsString().has_value());
    EXPECT_EQ(seat.serailizeForSharedObject()["t"], -1);
}

// Two turns of 0.4 s take 0.8 s from 300. Rounding after each turn would store 300 twice and lose
// the time.
TEST_F(Clock, KeepsTheFractionBetweenTurnsAndNeverGoesBelowZero) {
    seat.setTimeSecondsRemain(300);
    for (int turn = 0; turn < 2; ++turn) {
        seat.moveStart();
        loop.advance(400);
        seat.moveComplete();
    }
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 299);  // 299.2 left
    seat.moveStart();
    loop.advance(298'700);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 1);  // 0.5 rounds up
    EXPECT_EQ(seat.timeSecondsRemainsString(), "00:01");
    // Zero, not -1, which would read as a seat without a clock.
    loop.advance(10'000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 0);
}

TEST_F(Clock, HeldTimeDoesNotCountAndRepeatedHoldsChangeNothing) {
    seat.setTimeSecondsRemain(60);
    seat.movePause(false);  // not held: nothing to release
    seat.moveStart();
    loop.advance(1000);
    seat.movePause(true);
    loop.advance(3000);
    // Were the hold to restart here, the first 3 s of it would count and the next check would read
    // 56.
    seat.movePause(true);  // second hold keeps the first start
    loop.advance(3000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 59);
    seat.movePause(false);
    loop.advance(2000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 57);
    // A hold still on at the turn's end does not count, and does not leak into the next turn.
    seat.movePause(true);
    loop.advance(10'000);
    seat.moveComplete();
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 57);
    EXPECT_FALSE(seat.timeIsPaused());
    seat.moveStart();
    loop.advance(1000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 56);
}

// Taking the whole 35 s hold off a 5 s turn would leave 90 s, more than the seat began with.
TEST_F(Clock, AHoldTakenBetweenTurnsCountsFromTheTurnsStart) {
    seat.setTimeSecondsRemain(60);
    seat.movePause(true);
    loop.advance(30'000);
    seat.moveStart();  // still held: the clock neither runs nor gains
    loop.advance(5'000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 60);
    seat.movePause(false);
    loop.advance(2'000);
    EXPECT_EQ(seat.timeSecondsRemainsInt(), 58);
}

TEST_F(Clock, ASaveOfARunningClockReadsBackStopped) {
    seat.setTimeSecondsRemain(300);
    seat.setAiDifficult(0.25);
    seat.pvpName = "Ann";
    seat.place = 1;
    seat.isPlayerAlive = false;
    seat.isPVPRoomCreator = true;
    seat.pvpIsOnline = false;
    seat.moveStart();
    loop.advance(10'600);
    const Json saved = seat.serailizeForSharedObject();
    // 300 - 10.6 is 289.4, saved as whole seconds.
    EXPECT_EQ(saved["t"], 289);

    // Built with the opposite isAI and isMe, so the checks below show that the record carries
    // those two, but neither the creator nor the online flag.
    PlayerInfo read(0, true, false);
    ASSERT_TRUE(read.deSerailizeFromSharedObject(saved));
    EXPECT_EQ(read.serailizeForSharedObject(), saved);
    EXPECT_FALSE(read.timeIsMoving());
    loop.advance(5000);
    EXPECT_EQ(read.timeSecondsRemainsInt(), 289);
    EXPECT_TRUE(read.isMe);
    EXPECT_FALSE(read.isAI());
    EXPECT_FALSE(read.isPVPRoomCreator);
    EXPECT_TRUE(read.pvpIsOnline);
}

TEST_F(Clock, AMalformedSeatRecordIsRefusedWhole) {
    const Json good = seat.serailizeForSharedObject();
    const std::pair<const char*, Json> faults[] = {
        {"c", 3},    {"c", 0},   {"c", "1"},  {"p", 5},   {"p", -1}, {"t", -2},   {"t", 1e12},
        {"ad", 1.5}, {"cn", 12}, {"cr", 1e9}, {"m", "x"}, {"al", 2}, {"er", 0.5},
    };
    for (const auto& [key, value] : faults) {
        // One fault in an otherwise good record: white must not replace black when a different key
        // is bad, so nothing may be written until everything is checked.
        Json bad = good;
        bad[key] = value;
        PlayerInfo read(ChessCodes::COLOR_BLACK, true, false);
        read.pvpName = "kept";
        EXPECT_FALSE(read.deSerailizeFromSharedObject(bad)) << key << " = " << value;
        EXPECT_EQ(read.color, ChessCodes::COLOR_BLACK);
        EXPECT_EQ(read.pvpName, "kept");
    }
    PlayerInfo read(0, false, false);
    EXPECT_FALSE(read.deSerailizeFromSharedObject(Json::array()));
}

TEST_F(Clock, TheShortFormMakesTheCreator) {
    EXPECT_EQ(PlayerInfo::createItemFromServerDataShort(Json()), nullptr);
    EXPECT_EQ(PlayerInfo::createItemFromServerDataShort({{"cr", "high"}}), nullptr);
    const auto creator = PlayerInfo::createItemFromServerDataShort(
        {{"cr", "1520"}, {"cu", "http://x/p.png"}, {"cp", "an"}, {"cd", "77"}, {"cn", "Bob"}});
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->isPVPRoomCreator);
    EXPECT_FALSE(creator->isAI() || creator->isMe);
    EXPECT_EQ(creator->color, 0);
    EXPECT_EQ(creator->aiDifficult(), 0);
    EXPECT_EQ(creator->pvpRating, 1520);
    Json fields;
    creator->addToObjectServerFields(&fields);
    EXPECT_EQ(
        fields,
        (Json{{"cr", 1520}, {"cu", "http://x/p.png"}, {"cp", "an"}, {"cd", "77"}, {"cn", "Bob"}}));
}

}  // namespace
}  // namespace trivok
