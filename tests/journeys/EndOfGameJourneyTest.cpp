// Whole games played as a player would, from the start to the end-of-game dialog and on.

#include <gmock/gmock.h>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "journeys/Journey.hpp"
#include "views/gameViews/panels/PanelInGameTop.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/endGame/DialogEndGame.hpp"
#include "views/gui/dialogs/inGame/DialogInGameMenu.hpp"

namespace trivok {
namespace {

using journey::Player;
using journey::SeatSpec;

constexpr Colour W = ChessCodes::COLOR_WHITE, B = ChessCodes::COLOR_BLACK,
                 R = ChessCodes::COLOR_RED;

// A player at the running program, with what the end of a game shows.
struct EndOfGame {
    std::shared_ptr<DialogEndGame> waitForEndDialog() {
        EXPECT_TRUE(me.runUntil([] { return Player::dialogAs<DialogEndGame>() != nullptr; }));
        const auto end = Player::dialogAs<DialogEndGame>();
        // Let its fly-in finish, so a tap lands where the button is drawn.
        me.app.advance(700);
        return end;
    }
    static std::string text(DialogEndGame& end, const std::string& name) {
        const auto field = end.getUIText(name);
        return field && field->visible() ? field->text() : std::string();
    }
    static std::string label(DialogEndGame& end, std::size_t bucket) {
        Node* found =
            Player::find(*end.bucketViews().at(bucket), "label_" + std::to_string(bucket));
        const auto* field = dynamic_cast<TextField*>(found);
        return field ? field->text() : std::string();
    }
    void tapButton(DialogEndGame& end, const char* name) { me.tap(*end.getUIItem(name)); }

    Player me;
};

TEST(Journey, AComputerGameOnEachBoardEndsInTheDialogThenReplaysAndGoesHome) {
    EndOfGame s;
    ASSERT_TRUE(s.me.startUp());
    for (const int form : {GameSessionInfoVO::GAME_CHESS2, GameSessionInfoVO::GAME_TRIVOK}) {
        SCOPED_TRACE(form);
        const int playsBefore = s.me.mainModel()->gameStatistic(form, "play");
        s.me.mainModel()->setUserRating(1500);
        s.me.app.advance(3000);  // the main screen settles before PLAY
        s.me.startFromMenu(form);
        const int ratingBefore = s.me.mainModel()->userRating();
        // The person lets the clock run out: the game is lost on time.
        s.me.runOutOfTime();
        auto end = s.waitForEndDialog();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(s.me.mainModel()->state, GameStates::ENDING_GAME);
        EXPECT_EQ(s.me.mainModel()->gameStatistic(form, "play"), playsBefore + 1);
        if (form == GameSessionInfoVO::GAME_CHESS2) {
            EXPECT_EQ(end->title()->text(), "You lost");
            const int after = s.me.mainModel()->userRating();
            EXPECT_LT(after, ratingBefore);
            EXPECT_EQ(
                EndOfGame::text(*end, "txtRatingChange"),
                std::to_string(ratingBefore) + " - " + std::to_string(ratingBefore - after) + ":");
            EXPECT_EQ(EndOfGame::text(*end, "txtRatingTotal"), std::to_string(after));
            // The session clock starts a moment before the first turn's.
            EXPECT_THAT(EndOfGame::text(*end, "txtTime"), ::testing::AnyOf("04:59", "05:00"));
            EXPECT_EQ(EndOfGame::label(*end, 0), "Winner");
        } else {
            // No person is left: the computers' game ends there, shared between them.
            EXPECT_EQ(end->title()->text(), "Game over");
            EXPECT_TRUE(end->session()->gameEndIsDraw);
        }

        s.tapButton(*end, "cmdReplay");
        ASSERT_TRUE(s.me.runUntil([] { return Player::waitingForPerson(); }));
        EXPECT_EQ(Player::dialog(), nullptr);
        EXPECT_FALSE(s.me.session()->gameOver);
        EXPECT_EQ(s.me.mainModel()->state, GameStates::IN_GAME);

        s.me.runOutOfTime();
        end = s.waitForEndDialog();
        ASSERT_NE(end, nullptr);
        s.tapButton(*end, "cmdHome");
        ASSERT_TRUE(
            s.me.runUntil([] { return Player::mainModel()->state == GameStates::GLOBAL_MAP; }));
        EXPECT_EQ(s.me.mainModel()->currentGameModel, nullptr);
    }
}

TEST(Journey, TwoPeopleAtThisDevicePlayToTheUnratedEnd) {
    EndOfGame s;
    ASSERT_TRUE(s.me.startUp());
    s.me.app.advance(3000);
    s.me.startFromMenu(GameSessionInfoVO::GAME_CHESS2, {"spRivalBlack"});
    const int rating = s.me.mainModel()->userRating();
    s.me.play2("f2-f3 e7-e5 g2-g4 d8-h4");
    ASSERT_TRUE(s.me.runUntil([] { return !Player::bottomMessage().empty(); }));
    EXPECT_EQ(Player::bottomMessage(), "Game over! Black won");
    EXPECT_EQ(Player::dialog(), nullptr);
    s.me.tapContinue();
    const auto end = s.waitForEndDialog();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->title()->text(), "Game over");
    EXPECT_EQ(EndOfGame::text(*end, "txtRatingChange"),
              "A game between people at one device does not change the rating");
    EXPECT_EQ(EndOfGame::text(*end, "txtRatingTotal"), "");
    EXPECT_FALSE(end->session()->gameEndIsDraw);
    EXPECT_EQ(s.me.mainModel()->userRating(), rating);
    // The back key only closes it: the finished board stays.
    s.me.app.display->backKey().emit();
    s.me.app.advance(700);
    EXPECT_EQ(Player::dialog(), nullptr);
    EXPECT_EQ(s.me.mainModel()->state, GameStates::ENDING_GAME);
    EXPECT_NE(MainGameController::ingameView(), nullptr);
}

TEST(Journey, AThreePlayerGameWithAnEliminationEndsOnItsPodium) {
    EndOfGame s;
    ASSERT_TRUE(s.me.startUp());
    s.me.app.advance(3000);
    s.me.startFromMenu(GameSessionInfoVO::GAME_TRIVOK, {"spRivalRed", "spRivalBlack"});
    // White runs out of time first, then red: black is left alone.
    s.me.runOutOfTime();
    // White is shown as out at a glance: a grey, crossed portrait and no clock; the others not.
    ASSERT_TRUE(s.me.runUntil(&Player::waitingForPerson));
    const auto top = MainGameController::ingameView()->pnlTopPanel();
    EXPECT_TRUE(top->isShownOut(W));
    EXPECT_FALSE(top->timePlate(W)->visible());
    EXPECT_TRUE(top->portrait(W)->filter().has_value());
    for (const Colour c : {R, B}) {
        EXPECT_FALSE(top->isShownOut(c)) << c;
        EXPECT_TRUE(top->timePlate(c)->visible()) << c;
    }
    EXPECT_FALSE(s.me.app.screenshot("journey_trivok_after_elimination").empty());
    s.me.runOutOfTime();
    const auto end = s.waitForEndDialog();
    ASSERT_NE(end, nullptr);
    const auto& game = *end->session();
    EXPECT_EQ(game.getPlayerByColor(B)->place, 0);
    EXPECT_EQ(game.getPlayerByColor(R)->place, 1);
    EXPECT_EQ(game.getPlayerByColor(W)->place, 2);
    ASSERT_EQ(end->bucketViews().size(), 3u);
    EXPECT_EQ(EndOfGame::label(*end, 0), "Winner");
    EXPECT_EQ(EndOfGame::label(*end, 1), "Second");
    EXPECT_EQ(EndOfGame::label(*end, 2), "Third");
    EXPECT_EQ(end->title()->text(), "Game over");
    EXPECT_FALSE(s.me.app.screenshot("journey_trivok_podium").empty());
}

// Leaving a rated game from the menu quotes what it really costs: no more than the rating, and
// at 0 no points at all, though the game still counts as lost.
TEST(Journey, TheLeavingWarningQuotesNoMoreThanTheRatingAndAtZeroNoLoss) {
    for (const int rating : {0, 3}) {
        Player me;
        ASSERT_TRUE(me.startUp());
        Player::mainModel()->setUserRating(rating);
        me.startGame(GameSessionInfoVO::GAME_CHESS2, {SeatSpec{W}, SeatSpec{B, true}});
        me.play2("e2-e4");
        ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
        // An opponent as low as the player, as a new player online meets: the Elo loss is 7.
        Player::session()->getPlayerByColor(B)->pvpRating = rating;
        const int raw = Player::session()->getPlayerRatingDeltaIf(-1, W);
        ASSERT_LT(raw, -rating) << "the Elo loss must exceed the rating for this to show anything";
        MainGameController::ingameView()->onMenuClicked();
        ASSERT_TRUE(
            me.app.advanceUntil([] { return Player::dialogAs<DialogInGameMenu>() != nullptr; }));
        me.app.advance(700);
        ASSERT_TRUE(me.app.tapVisible("cmdHome"));
        ASSERT_TRUE(
            me.app.advanceUntil([] { return Player::dialogAs<DialogMessageBox>() != nullptr; }));
        me.app.advance(700);
        const auto box = Player::dialogAs<DialogMessageBox>();
        const std::string message = box->getUIText("txtMessage")->text();
        if (rating == 0) {
            EXPECT_EQ(message, "The game counts as lost; your rating stays at 0. Go on?");
            EXPECT_FALSE(me.app.screenshot("journey_leave_at_rating_0").empty());
        } else {
            EXPECT_EQ(message, "The game counts as lost: you will lose 3 points of rating. Go on?");
        }
        me.tap(*box->getUIItem("cmdYes"));
        ASSERT_TRUE(me.runUntil([] { return !Player::session() && !Player::dialog(); }, 10000));
        EXPECT_EQ(Player::mainModel()->userRating(), 0);
    }
}

// The game screen stands on the table at the shapes of a tablet and of a tall phone.
TEST(GameScreenPictures, BothBoardsOnTheTableFromThreeByFourToNineByTwenty) {
    for (const Size size : {Size{1536, 2048}, Size{1080, 2400}}) {
        for (const int form : {GameSessionInfoVO::GAME_CHESS2, GameSessionInfoVO::GAME_TRIVOK}) {
            fakes::AppLaunch launch;
            launch.size = size;
            Player me(launch);
            ASSERT_TRUE(me.startUp());
            if (form == GameSessionInfoVO::GAME_CHESS2) {
                me.startGame(form, {SeatSpec{W}, SeatSpec{B, true}});
                me.play2("e2-e4");
            } else {
                me.startGame(form, {SeatSpec{W}, SeatSpec{R, true}, SeatSpec{B, true}});
            }
            ASSERT_TRUE(me.runUntil(&Player::waitingForPerson));
            const std::string name = std::string(form == 0 ? "game_chess2_" : "game_trivok_") +
                                     std::to_string(int(size.width)) + "x" +
                                     std::to_string(int(size.height));
            EXPECT_FALSE(me.app.screenshot(name).empty());
        }
    }
}

}  // namespace
}  // namespace trivok
