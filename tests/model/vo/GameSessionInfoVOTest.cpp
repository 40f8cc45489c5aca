/*
 * Checks how a game session is turned into JSON and rebuilt from it: the local save record, the
 * fields sent for a room, and the rooms list entries and connect results that are read. Room
 * settings travel as five parts split by semicolons: computer strength, time limit, random-colour
 * flag, computer colour bits and creator colour. A refused record must leave the session as it
 * was. The remaining tests cover vacant seats, room names and the rating preview.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;
constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;
constexpr Colour RED = ChessCodes::COLOR_RED;

class Session : public ::testing::Test {
  protected:
    // The loop member is already built when this body runs, and it is installed before a test
    // creates its first session, which takes its creation time on construction.
    Session() { Loop::installMain(&loop); }
    VirtualLoop loop;

    // One row of the rooms list. The room id and the fast flag are text, 42 and 1, and the reader
    // must turn them into a number and a bool.
    static Json listEntry(int game, int playersNum, int playersMax, const std::string& settings) {
        return {{"cr", 1600},       {"cn", "Host"},       {"cd", "u1"},       {"gi", game},
                {"ri", "42"},       {"rc", "Trivok.abc"}, {"p", ""},          {"f", "1"},
                {"ct", 1767225000}, {"pm", playersMax},   {"pn", playersNum}, {"g", settings}};
    }
};

TEST_F(Session, ASaveRecordKeepsSeatsAndFlagsAndComesBackLocal) {
    GameSessionInfoVO game;
    EXPECT_EQ(game.createObjectUnixTime, 1'767'225'600);
    game.gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    game.timeLimit = 2;
    game.isRandomColor = 1;
    game.aiDifficult = 0.4;
    game.gameEndHasCheated = true;
    game.gameEndNeedUpdateRating = true;
    game.isHumanMadeAMove = true;
    game.isPvP = true;
    game.pvpRoomID = 9;
    game.pvpRoomCirrusID = "room";
    game.addPlayer(WHITE, false, true)->pvpName = "Me";
    game.addPlayer(RED, true, false)->setAiDifficult(0.4);
    game.addPlayer(BLACK, false, false)->place = 2;
    const Json saved = game.serailizeForSharedObject();
    EXPECT_EQ(saved["rc"], 1);  // the random-colour flag here, the room name in room fields

    GameSessionInfoVO read;
    ASSERT_TRUE(read.deSerailizeFromSharedObject(saved));
    // Writing the read session out again compares the whole record at once. The room fields set
    // above do not survive the trip and must come back at their defaults.
    EXPECT_EQ(read.serailizeForSharedObject(), saved);
    ASSERT_EQ(read.players.size(), 3u);
    EXPECT_EQ(read.players[1]->color, RED);
    EXPECT_TRUE(read.players[1]->isAI());
    EXPECT_EQ(read.players[2]->place, 2);
    EXPECT_TRUE(read.gameEndHasCheated && read.gameEndNeedUpdateRating && read.isHumanMadeAMove);
    EXPECT_FALSE(read.isPvP);
    EXPECT_EQ(read.pvpRoomID, 0);
    EXPECT_FALSE(read.pvpRoomCirrusID.has_value());
}

TEST_F(Session, AMalformedSaveRecordIsRefusedAndChangesNothing) {
    GameSessionInfoVO game;
    game.addPlayer(WHITE, false, true);
    game.addPlayer(BLACK, true, false);
    // A valid game of white and black; the faults below start from copies of it. It keeps the
    // default game index, chess for two, where red has no seat.
    const Json good = game.serailizeForSharedObject();
    Json redInChess2 = good;
    redInChess2["players"][1]["c"] = RED;
    Json twice = good;
    twice["players"][1]["c"] = WHITE;
    Json four = good;
    four["gi"] = 1;
    for (int i = 0; i < 2; ++i)
        four["players"].push_back(good["players"][i]);
    const Json faults[] = {
        redInChess2,
        twice,
        four,
        Json::array(),
        [&] {
            Json j = good;
            j["gi"] = 2;
            return j;
        }(),
        [&] {
            Json j = good;
            j["tl"] = 4;
            return j;
        }(),
        [&] {
            Json j = good;
            j["rc"] = 2;
            return j;
        }(),
        [&] {
            Json j = good;
            j["ad"] = -0.1;
            return j;
        }(),
        [&] {
            Json j = good;
            j["utime"] = -5;
            return j;
        }(),
        [&] {
            Json j = good;
            j["players"] = "none";
            return j;
        }(),
        [&] {
            Json j = good;
            j["players"][0]["t"] = "10";
            return j;
        }(),
    };
    for (const Json& bad : faults) {
        GameSessionInfoVO read;
        // A marker that must survive: a reader that stored fields before it met the bad one could
        // overwrite this 3.
        read.timeLimit = 3;
        EXPECT_FALSE(read.deSerailizeFromSharedObject(bad)) << bad.dump();
        EXPECT_EQ(read.timeLimit, 3);
        EXPECT_TRUE(read.players.empty());
    }
}

TEST_F(Session, RoomFieldsCarryTheNameAndTheSettingsText) {
    GameSessionInfoVO room;
    room.gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    room.timeLimit = 1;
    room.aiDifficult = 0.5;
    room.pvpRoomCirrusID = "Trivok.0123";
    room.pvpPassword = "";
    room.pvpPlayersMax = 2;
    room.pvpPlayersNum = 1;
    const auto me = room.addPlayer(WHITE, false, true);
    me->isPVPRoomCreator = true;
    me->pvpRating = 1400;
    room.addPlayer(RED, true, false);
    Json fields = {{"act", "pvpcreateroom"}};
    room.addToObjectServerFields(&fields);
    EXPECT_EQ(fields["rc"], "Trivok.0123");
    // Strength 0.5, time limit 1, no random colour, a computer in red (bit 4) and the creator in
    // white (1).
    EXPECT_EQ(fields["g"], "0.5;1;0;4;1");
    EXPECT_EQ(fields["f"], "0");
    EXPECT_EQ(fields["cr"], 1400);
    EXPECT_EQ(fields["act"], "pvpcreateroom");
    room.addToObjectServerFields(nullptr);

    // Two decimals, with a half rounded up and trailing zeros dropped. 0.125 is exact in binary,
    // so rounding halves to even would give 0.12 instead of 0.13.
    const std::pair<double, const char*> strengths[] = {
        {0.125, "0.13"}, {1, "1"}, {0, "0"}, {0.333, "0.33"}};
    for (const auto& [strength, text] : strengths) {
        room.aiDifficult = strength;
        EXPECT_EQ(room.serverGameSettings().substr(0, room.serverGameSettings().find(';')), text);
    }
}

TEST_F(Session, ARoomsListEntryBuildsTheCreatorComputersAndVacantSeats) {
    // Bits 6 = 2 + 4 give black and red to computers. With the creator in white all three seats
    // are filled, in the order white, red, black.
    const auto room = GameSessionInfoVO::fromPvPListResult(listEntry(1, 1, 1, "0.5;1;0;6;1"));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isPvP);
    EXPECT_FALSE(room->isPVPCreatedByMe);
    EXPECT_TRUE(room->pvpIsFast);
    EXPECT_EQ(room->pvpRoomID, 42);
    EXPECT_EQ(room->aiDifficult, 0.5);
    EXPECT_EQ(room->timeLimit, 1);
    EXPECT_EQ(room->isRandomColor, 0);
    ASSERT_EQ(room->players.size(), 3u);
    EXPECT_TRUE(room->players[0]->isPVPRoomCreator);
    EXPECT_EQ(room->players[0]->color, WHITE);
    EXPECT_EQ(room->players[0]->pvpName, "Host");
    EXPECT_TRUE(room->players[1]->isAI());
    EXPECT_EQ(room->players[1]->color, RED);
    EXPECT_EQ(room->players[2]->color, BLACK);

    // The second person is only counted, with no colour in the entry, so it takes red, the seat
    // after white, and black stays vacant.
    const auto two = GameSessionInfoVO::fromPvPListResult(listEntry(1, 2, 3, "0.5;0;0;0;1"));
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->players.size(), 2u);
    EXPECT_FALSE(two->players[1]->isAI());
    EXPECT_EQ(two->players[1]->color, RED);
    EXPECT_EQ(two->getFirstVacantHumanColor(), BLACK);
}

TEST_F(Session, AMalformedRoomsListEntryIsSkipped) {
    // Some entries read well but clash with the game: red is bit 4, for which chess for two has no
    // seat. Others are out of range: 9 = 8 + 1 sets a bit above red.
    const Json faults[] = {
        listEntry(0, 1, 2, "0.5;1;0;4;1"),   // a computer red in chess for two
        listEntry(0, 1, 2, "0.5;1;0;0;4"),   // a red creator in chess for two
        listEntry(1, 1, 3, "0.5;1;0;0;0"),   // no creator colour
        listEntry(1, 1, 3, "0.5;1;0;0"),     // four parts
        listEntry(1, 1, 3, "0.5;9;0;0;1"),   // no such time control
        listEntry(1, 1, 3, "1.5;1;0;0;1"),   // strength above 1
        listEntry(1, 1, 3, "0.5;1;0;9;1"),   // colour bits beyond red
        listEntry(1, 1, 3, "0.5;1x;0;0;1"),  // not a number
        listEntry(1, 1, 3, "NaN;1;0;4;1"),   // a computer seat with no strength
        listEntry(0, 3, 2, "0.5;1;0;0;1"),   // more persons than chess for two seats
        listEntry(2, 1, 3, "0.5;1;0;0;1"),   // no such game
        [] {
            Json j = listEntry(1, 1, 3, "0.5;1;0;0;1");
            j.erase("g");
            return j;
        }(),
        [] {
            Json j = listEntry(1, 1, 3, "0.5;1;0;0;1");
            j["cn"] = 5;
            return j;
        }(),
        [] {
            Json j = listEntry(1, 1, 3, "0.5;1;0;0;1");
            j["ri"] = -1;
            return j;
        }(),
        Json("room"),
    };
    for (const Json& bad : faults)
        EXPECT_EQ(GameSessionInfoVO::fromPvPListResult(bad), nullptr) << bad.dump();
    // A room of people only carries no strength at all, and stays readable.
    EXPECT_NE(GameSessionInfoVO::fromPvPListResult(listEntry(1, 1, 3, "NaN;1;0;0;1")), nullptr);
}

TEST_F(Session, AConnectResultFillsTheRoomAndAJoinerReadsTheSettings) {
    // For a joiner the settings mean time limit 2, a computer in red (4) and a creator in black
    // (2). Both seats are added after its own white one.
    const Json result = {{"gameIndex", 1}, {"roomCirrusID", "Trivok.f00"},
                         {"roomID", 17},   {"password", ""},
                         {"isFast", "0"},  {"gameSettings", "0.25;2;1;4;2"}};
    GameSessionInfoVO mine;
    mine.addPlayer(WHITE, false, true);
    ASSERT_TRUE(mine.updateFromPvPConnectResult(result, true));
    EXPECT_TRUE(mine.isPvP && mine.isPVPCreatedByMe);
    EXPECT_EQ(mine.pvpRoomID, 17);
    EXPECT_EQ(mine.players.size(), 1u);  // the host's own settings are not read back

    GameSessionInfoVO joiner;
    joiner.addPlayer(WHITE, false, true);
    ASSERT_TRUE(joiner.updateFromPvPConnectResult(result, false));
    EXPECT_FALSE(joiner.isPVPCreatedByMe);
    EXPECT_EQ(joiner.timeLimit, 2);
    ASSERT_EQ(joiner.players.size(), 3u);
    EXPECT_EQ(joiner.players[1]->color, BLACK);
    EXPECT_TRUE(joiner.players[1]->isPVPRoomCreator);
    EXPECT_EQ(joiner.players[2]->color, RED);
    EXPECT_TRUE(joiner.players[2]->isAI());

    // The good result is copied back between the two attempts, so each has a single fault. The
    // missing settings are tried as a joiner, since the host does not read its own back.
    GameSessionInfoVO refused;
    Json bad = result;
    bad.erase("gameSettings");
    EXPECT_FALSE(refused.updateFromPvPConnectResult(bad, false));
    bad = result;
    bad["roomID"] = "x";
    EXPECT_FALSE(refused.updateFromPvPConnectResult(bad, true));
    EXPECT_FALSE(refused.isPvP);
    EXPECT_TRUE(refused.players.empty());
}

TEST_F(Session, VacantColoursAndTheRoomName) {
    GameSessionInfoVO game;
    game.addPlayer(WHITE, false, true);
    EXPECT_EQ(game.getFirstVacantHumanColor(), BLACK);
    game.addPlayer(BLACK, false, false);
    EXPECT_EQ(game.getFirstVacantHumanColor(), 0);
    game.gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    EXPECT_EQ(game.getFirstVacantHumanColor(), RED);

    const std::string name = game.generateRoomCirrusID();
    // A prefix of 7 characters and 23 hexadecimal digits. The search below starts at 7 to skip the
    // prefix, whose letters are not all hexadecimal.
    EXPECT_EQ(name.size(), 30u);
    EXPECT_EQ(name.rfind("Trivok.", 0), 0u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 7), std::string::npos);
    EXPECT_EQ(game.pvpRoomCirrusID, name);
    // Each call also stores the name it makes, so the stored one is compared before this second
    // call.
    EXPECT_NE(game.generateRoomCirrusID(), name);
}

// The first argument is the assumed result against those still playing: -1 a loss, 0 a draw, 1 a
// win. Steps are chained, so the second starts from the rating the first one left.
TEST_F(Session, TheRatingPreviewChainsEloStepsOverTheOtherSeats) {
    GameSessionInfoVO game;
    game.gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    game.gameEndNeedUpdateRating = true;
    for (const Colour colour : {WHITE, RED, BLACK})
        game.addPlayer(colour, colour != WHITE, colour == WHITE)->pvpRating = 100;
    EXPECT_EQ(game.getPlayerRatingDeltaIf(-1, WHITE), 0);  // local, nobody has moved yet

    game.isHumanMadeAMove = true;
    // Both others still in: giving up loses to each, 100 -> 93 -> 86.
    EXPECT_EQ(game.getPlayerRatingDeltaIf(-1, WHITE), -14);
    // The second win brings 7, not 8, because at 108 the player is already above the opponent's
    // 100 and Elo pays less for beating a lower rating.
    EXPECT_EQ(game.getPlayerRatingDeltaIf(1, WHITE), 15);  // 100 -> 108 -> 115
    EXPECT_EQ(game.getPlayerRatingDeltaIf(0, WHITE), 0);   // a shared first place: two draws

    // Black is out (place 2), red still plays: a loss to red, then a win over black from 93.
    game.getPlayerByColor(BLACK)->place = 2;
    EXPECT_EQ(game.getPlayerRatingDeltaIf(-1, WHITE), 1);  // 100 -> 93 -> 101
}

}  // namespace
}  // namespace trivok
