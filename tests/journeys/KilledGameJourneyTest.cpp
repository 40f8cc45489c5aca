// A game whose program is killed outright is offered again at the next start.

#include <sys/wait.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "journeys/Journey.hpp"
#include "model/GameSettingsController.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "model/vo/UnfinishedGame.hpp"
#include "support/ChildProcess.hpp"
#include "views/dialogs/restore/DialogRestoreGame.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"

namespace trivok {
namespace {

using journey::Player;

// What the killed program last showed: the moves on its board and its two clocks.
struct Shown {
    // Empty if the child never reported its moves.
    std::string moves;
    // Both clocks stay at -1 when no clocks line was read, so a caller can tell a missing report
    // from a clock that has run down to 0.
    int whiteSeconds = -1;
    int blackSeconds = -1;
};

// Plays the moves in a program of its own on `folder`, each answered by the computer, then kills
// it without warning the moment it has shown the last reply; answers what it showed.
Shown playAndKillShown(const std::filesystem::path& folder, std::vector<std::string> moves) {
    // The child takes the folder as its first argument and treats everything after it as moves, so
    // the order here matters.
    std::vector<std::string> args = {TRIVOK_KILLED_GAME_PLAYER, folder.string()};
    args.insert(args.end(), moves.begin(), moves.end());
    fakes::ChildProcess child(args);
    EXPECT_TRUE(child.started());
    // The child prints this line only after its last move has been answered and the turn is back
    // with the person. The kill therefore lands after the reply has been shown, never while the
    // computer is thinking.
    const auto line = child.readLine(60000);
    const auto clocks = child.readLine(5000);
    ::kill(child.pid(), SIGKILL);
    // A non-fatal check, since the fatal gtest ones cannot be used in a function that returns a
    // value. The caller must check the moves it gets back.
    EXPECT_TRUE(line && line->starts_with("moved ")) << line.value_or("(nothing)");
    Shown shown;
    // Drops the six characters of "moved " and keeps the bare move list, in the form
    // getMovesListString() gives.
    if (line) shown.moves = line->substr(6);
    if (clocks)
        std::sscanf(clocks->c_str(), "clocks %d %d", &shown.whiteSeconds, &shown.blackSeconds);
    return shown;
}

std::string playAndKill(const std::filesystem::path& folder, std::vector<std::string> moves) {
    return playAndKillShown(folder, std::move(moves)).moves;
}

// Whether any stored file still holds an unfinished game.
bool recordOnDisk(const std::filesystem::path& folder) {
    // Searches nested objects at any depth but does not look inside arrays. A null under the key
    // counts as no game, so a record that was cleared but kept its key is not reported.
    const std::function<bool(const nlohmann::json&)> holds = [&](const nlohmann::json& j) {
        if (!j.is_object()) return false;
        for (const auto& [key, value] : j.items()) {
            if (key == UnfinishedGame::SAVE_KEY && !value.is_null()) return true;
            if (holds(value)) return true;
        }
        return false;
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that is not JSON parses to a discarded value. That is
        // not an object, so the file simply counts as holding no game.
        if (holds(nlohmann::json::parse(in, nullptr, false))) return true;
    }
    return false;
}

// Three runs share one folder: the first killed game is accepted here, a second child accepts it
// again, adds a move and is killed, and the last offer is declined. Each stage relies on what the
// one before left on disk.
TEST(Journey, AKilledTimedGameIsOfferedAgainAndGoesOnOrIsScoredWhenDeclined) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("trivok-killed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string played = playAndKill(folder, {"e2-e4", "d2-d4"});
    ASSERT_EQ(std::count(played.begin(), played.end(), ';'), 3) << played;  // two moves each
    ASSERT_TRUE(recordOnDisk(folder));

    fakes::AppLaunch launch;
    launch.dataFolder = folder;
    {
        Player me(launch);
        ASSERT_TRUE(me.startUp());
        ASSERT_TRUE(me.app.advanceUntil(
            [] { return Player::dialogAs<DialogRestoreGame>() != nullptr; }, 5000));
        me.app.advance(700);
        const auto offer = Player::dialogAs<DialogRestoreGame>();
        EXPECT_FALSE(me.app.screenshot("journey_restore_after_kill").empty());
        ASSERT_NE(offer->field2(), nullptr);
        // Cells count from a8 along the rows, as in play2: d4 is (8 - 4) * 8 + 3 = 35.
        EXPECT_NE(offer->field2()->cellView(35)->cellData(), 0);  // the pawn on d4
        EXPECT_NE(offer->getUIText("txtMessage")->text().find("a few minutes ago"),
                  std::string::npos);
        // Read before OK is tapped, so the clocks compared below are those of the offer and not of
        // the game already going on.
        const auto stored = UnfinishedGame::restore(Player::mainModel()->unfinishedGameRecord());
        ASSERT_NE(stored, nullptr);
        me.tap(*offer->getUIItem("cmdOK"));
        ASSERT_TRUE(me.runUntil([] { return Player::session() && Player::waitingForPerson(); }));
        EXPECT_EQ(Player::mainModel()->currentGameModel->engine()->getMovesListString(), played);
        for (const Colour c : {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK}) {
            EXPECT_EQ(Player::session()->getPlayerByColor(c)->timeSecondsRemainsInt(),
                      stored->getPlayerByColor(c)->timeSecondsRemainsInt());
        }
        // The person thought before each move: the stored clock is not the fresh one.
        EXPECT_LT(stored->getPlayerByColor(ChessCodes::COLOR_WHITE)->timeSecondsRemainsInt(), 300);
    }

    // The Player above has been destroyed by now, so the child has the folder to itself. It finds
    // the offered game, accepts it and plays this move in it.
    playAndKill(folder, {"g1-f3"});
    {
        Player me(launch);
        ASSERT_TRUE(me.startUp());
        ASSERT_TRUE(me.app.advanceUntil(
            [] { return Player::dialogAs<DialogRestoreGame>() != nullptr; }, 5000));
        me.app.advance(700);
        const int rating = Player::mainModel()->userRating();
        // The child set and saved 1500 before its first game, so this also shows that the rating
        // outlived both kills and that no unfinished game has been scored yet.
        ASSERT_EQ(rating, 1500);
        // The offer stays open a minute: no game of this run has played, so the declined game
        // adds no playing time.
        const int timePlayed = Player::mainModel()->gameStatistic(0, "time");
        me.app.advance(60000);
        // Counting starts just before the tap, which leaves out updates sent during start-up.
        int menuUpdates = 0;
        const auto owner = std::make_shared<int>();
        EVENTS::instance().listen(EVENTS::ev_USER_MODEL_CAHNGED, owner,
                                  [&menuUpdates](int&) { ++menuUpdates; });
        me.tap(*Player::dialogAs<DialogRestoreGame>()->getUIItem("cmdNo"));
        me.app.advance(550);
        // Declining scores the game against the player, so the rating must drop.
        EXPECT_LT(Player::mainModel()->userRating(), rating);
        EXPECT_EQ(Player::mainModel()->gameStatistic(0, "time"), timePlayed);
        me.app.advance(50);
        EXPECT_EQ(menuUpdates, 1);
    }
    // Checked once the Player is gone. A record still on disk would bring the declined game back
    // at the next start.
    EXPECT_FALSE(recordOnDisk(folder));
    // A failed run keeps its folder, so the stored files can be looked at.
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

TEST(Journey, AKillRightAfterTheComputersReplyRestoresThatReplyAndItsClock) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trivok-killed-reply-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const Shown shown = playAndKillShown(folder, {"e2-e4", "g1-f3"});
    ASSERT_EQ(std::count(shown.moves.begin(), shown.moves.end(), ';'), 3) << shown.moves;
    // Fails here if the clocks line never came, before -1 is compared with a stored clock.
    ASSERT_GE(shown.blackSeconds, 0);

    fakes::AppLaunch launch;
    launch.dataFolder = folder;
    Player me(launch);
    ASSERT_TRUE(me.startUp());
    ASSERT_TRUE(
        me.app.advanceUntil([] { return Player::dialogAs<DialogRestoreGame>() != nullptr; }, 5000));
    // The stored game is the board as it was last seen: the computer's reply included.
    const nlohmann::json record = Player::mainModel()->unfinishedGameRecord();
    // A record without "moves" yields null, which fails the comparison instead of throwing.
    EXPECT_EQ(record.value("moves", nlohmann::json()), shown.moves);
    const auto stored = UnfinishedGame::restore(record);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getPlayerByColor(ChessCodes::COLOR_BLACK)->timeSecondsRemainsInt(),
              shown.blackSeconds);
    EXPECT_EQ(stored->getPlayerByColor(ChessCodes::COLOR_WHITE)->timeSecondsRemainsInt(),
              shown.whiteSeconds);
    me.app.advance(700);
    me.tap(*Player::dialogAs<DialogRestoreGame>()->getUIItem("cmdOK"));
    // The person's turn comes at once: the computer does not move again.
    ASSERT_TRUE(me.runUntil([] { return Player::session() && Player::waitingForPerson(); }));
    // The whole list must match: a lost reply or an extra computer move would both show up here.
    EXPECT_EQ(Player::mainModel()->currentGameModel->engine()->getMovesListString(), shown.moves);
    EXPECT_EQ(Player::session()->getPlayerByColor(ChessCodes::COLOR_BLACK)->timeSecondsRemainsInt(),
              shown.blackSeconds);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

TEST(Journey, SettingsConfirmedWithOkAndTheSignInSurviveAKill) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("trivok-killed-sett-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // "--settings" stands where the first move would, and the child prints "set" only after
        // the dialog has closed and the language button has been tapped.
        fakes::ChildProcess child({TRIVOK_KILLED_GAME_PLAYER, folder.string(), "--settings"});
        ASSERT_TRUE(child.started());
        const auto line = child.readLine(60000);
        ASSERT_EQ(line.value_or("(nothing)"), "set");
        ::kill(child.pid(), SIGKILL);
    }
    fakes::AppLaunch launch;
    launch.dataFolder = folder;
    Player me(launch);
    ASSERT_TRUE(me.startUp());
    const GameSettingsController settings;
    // The child taps the board arrow once and the figures arrow twice, hence 1 here and 2 below.
    EXPECT_EQ(settings.cellsColorIndex(), 1);
    EXPECT_EQ(settings.figuresSkinIndex(), 2);
    EXPECT_EQ(GameLanguage::instance()->getGameLanguage(), GameLanguage::RU);
    EXPECT_TRUE(SharedObjectModel::getFlag(SharedObjectModel::FILE_UINFO, "gs_autologin"));
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trivok
