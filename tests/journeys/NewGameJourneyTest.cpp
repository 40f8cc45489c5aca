/*
 * Plays the running program as a person would, through taps on named nodes, and checks what comes
 * of it in the dialog, the game session and the text on screen. Player owns the AppDriver, so each
 * Player is one run of the program, and its helpers turn a node into a touch at its centre and
 * then move the clock on. The tests share one path: main screen, PLAY, the dialog's first screen
 * for game and mode, cmdOK, then its second screen for time and sides. A second cmdOK there starts
 * the game. Every step needs the one before it to have settled, which is why taps and waits
 * alternate.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/gameViews/ViewGame02Chess2.hpp"
#include "views/gameViews/ViewGame03Trivok.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/StartGameBucketItem.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// A player at the running program: taps what is on screen by name, through hit testing.
class Player {
  public:
    // With no argument the run takes AppLaunch's defaults; a test that needs two runs over the
    // same storage passes its own data folder.
    explicit Player(AppLaunch launch = {}) : app(launch) {}

    // Starts the program and waits for the main screen to settle.
    void startToMainScreen() {
        ASSERT_TRUE(app.startUp());
        app.advance(3000);
    }
    [[nodiscard]] NodePtr find(const std::string& name) const {
        return SpritesUtil::getDescendantByName(app.display->stage().get(), name);
    }
    // A tap in the middle of the visible node of that name.
    void tap(const std::string& name) {
        const NodePtr node = find(name);
        // ASSERT returns from this void helper only. It keeps the null node from being
        // dereferenced below, while the calling test carries on with its next line.
        ASSERT_NE(node, nullptr) << name;
        tap(*node);
    }
    void tap(const Node& node) {
        // The bounds are read at the moment of the tap, so a node still flying in would be hit
        // where it is now, not where it will rest. A node at x 100 and 60 wide is touched at x
        // 130.
        const Rect r = node.bounds(nullptr);
        const Point at{r.x + r.width / 2, r.y + r.height / 2};
        // Press and release share touch id 1 and the same point, which makes them one tap and not
        // a drag.
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
        app.advance(50);
    }
    // Advances a frame at a time, letting the computer's worker answer, until `done`.
    bool runUntil(const std::function<bool()>& done, Millis limit = 20000) {
        return app.runUntil(done, limit);
    }
    void run(Millis ms) {
        const Millis end = app.loop.now() + ms;
        // The limit is 100 ms longer than the wait, so the condition ends it and not the limit:
        // run(1000) called at 5000 stops once the clock reads 6000.
        runUntil([&] { return app.loop.now() >= end; }, ms + 100);
    }
    [[nodiscard]] std::shared_ptr<DialogStartGame> newGameDialog() const {
        // The cast gives null both when no dialog is open and when another kind is, so openNewGame
        // can poll this until the right one appears.
        return std::dynamic_pointer_cast<DialogStartGame>(
            DialogsManager::instance()->currentDialog());
    }
    // PLAY, then the dialog's fly-in.
    void openNewGame() {
        tap("cmdPlay");
        ASSERT_TRUE(app.advanceUntil([this] { return newGameDialog() != nullptr; }, 1000));
        // Waits out the flight so that the next tap finds the controls at their final places.
        app.advance(800);
    }
    // A side chooser's option: 0 you, 1 another person, 2 the computer.
    void chooseSide(const std::string& panel, int option) {
        const auto rival = std::dynamic_pointer_cast<ColorRivalPanel>(find(panel));
        ASSERT_NE(rival, nullptr) << panel;
        // The option is reached through its own panel and tapped as a node, which keeps the
        // options of the three panels apart.
        tap(*rival->radType[option]);
    }
    [[nodiscard]] std::shared_ptr<MainGameModel> model() const {
        return std::dynamic_pointer_cast<MainGameModel>(DisplayRoot::instance()->gameModel());
    }
    [[nodiscard]] std::shared_ptr<GameSessionInfoVO> game() const {
        const auto m = model();
        // Null until a game is current, so callers assert on the result before they read the
        // session.
        return m && m->currentGameModel ? m->currentGameModel->gameSessionInfo : nullptr;
    }
    // Whether a text field on screen shows exactly `text`.
    [[nodiscard]] bool showsText(const std::string& text) const {
        // Goes from false to true at the first match and is never reset; one matching field
        // anywhere on the visible stage is enough.
        bool found = false;
        walk(*app.display->stage(), [&](const Node& node) {
            const auto* field = dynamic_cast<const TextField*>(&node);
            if (field && field->text() == text && field->visible()) found = true;
        });
        return found;
    }

    AppDriver app;

  private:
    static void walk(const Node& node, const std::function<void(const Node&)>& visit) {
        // A hidden node cuts off its whole subtree, so text inside a hidden panel does not count
        // even if the field's own flag says visible.
        if (!node.visible()) return;
        visit(node);
        for (const NodePtr& child : node.children())
            walk(*child, visit);
    }
};

// The cell index of a square such as "e2" on the two-player board (0 is a8).
int cell(std::string_view square) {
    // Rows run from rank 8 down, eight cells each: "e2" gives (8 - 2) * 8 + 4 = 52 and "h1" gives
    // 63. Nothing is range-checked, so pass a lower-case file and a rank from 1 to 8.
    return (8 - (square[1] - '0')) * 8 + (square[0] - 'a');
}

TEST(Journey, ThreePlayersYouAgainstTwoComputersAtFiveMinutes) {
    Player player;
    player.startToMainScreen();
    player.app.screenshot("journey_main_screen");
    player.openNewGame();
    const auto dialog = player.newGameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->screen(), 0);
    player.app.screenshot("journey_new_game_screen0");
    player.tap("spGameTrivok");
    player.tap("spModeSingle");
    player.tap("cmdOK");
    // The same dialog object carries both screens, so the pointer taken before cmdOK stays good
    // for the checks that follow.
    EXPECT_EQ(dialog->screen(), 1);
    // The first choices ever in chess for three here: a person and two computers.
    EXPECT_EQ(dialog->rivals[0]->selected(), DialogStartGame::PLAYER_HUMAN);
    EXPECT_EQ(dialog->rivals[1]->selected(), DialogStartGame::PLAYER_AI);
    EXPECT_EQ(dialog->rivals[2]->selected(), DialogStartGame::PLAYER_AI);
    // The box's number becomes the session's timeLimit, checked below as 1, which gives every seat
    // 300 seconds, shown as 05:00.
    player.tap("chkTime1");
    player.app.screenshot("journey_new_game_trivok");
    player.tap("cmdOK");
    // The shared pointer held here keeps the dialog readable while it closes.
    EXPECT_TRUE(dialog->closing());
    ASSERT_TRUE(player.runUntil(
        [&] {
            return SpritesUtil::getRecursiveChildByType<ViewGame03Trivok>(
                       player.app.display->stage().get()) != nullptr;
        },
        3000));
    player.run(1000);
    const auto game = player.game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameIndex, 1);
    EXPECT_EQ(game->timeLimit, 1);
    ASSERT_EQ(game->players.size(), 3u);
    // Expected seats in playing order: colour, whether the computer plays it, whether it is this
    // player, and its name.
    const std::tuple<Colour, bool, bool, const char*> seats[] = {
        {ChessCodes::COLOR_WHITE, false, true, "You"},
        {ChessCodes::COLOR_RED, true, false, "Computer Red"},
        {ChessCodes::COLOR_BLACK, true, false, "Computer Black"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [colour, ai, me, name] = seats[i];
        const auto& seat = *game->players[i];
        EXPECT_EQ(seat.color, colour) << i;
        EXPECT_EQ(seat.isAI(), ai) << i;
        EXPECT_EQ(seat.isMe, me) << i;
        EXPECT_EQ(seat.pvpName, name) << i;
        // The game has already run for a while, so a clock may have started: 298 still passes, 297
        // does not.
        EXPECT_NEAR(seat.timeSecondsRemainsInt(), 300, 2) << i;
    }
    EXPECT_TRUE(player.showsText("You"));  // longer names end in an ellipsis on their plates
    EXPECT_TRUE(player.showsText("05:00"));
    player.app.screenshot("journey_trivok_game");
}

TEST(Journey, TwoPeopleHerePlayFoolsMateByTaps) {
    Player player;
    player.startToMainScreen();
    player.openNewGame();
    player.tap("spGameChess2");
    player.tap("spModeSingle");
    player.tap("cmdOK");
    // White a person, black the computer at first: black becomes a person too.
    player.chooseSide("spRivalBlack", DialogStartGame::PLAYER_HUMAN);
    player.tap("cmdOK");
    ASSERT_TRUE(player.runUntil(
        [&] {
            return SpritesUtil::getRecursiveChildByType<Game02Field>(
                       player.app.display->stage().get()) != nullptr;
        },
        3000));
    player.run(1000);
    const auto game = player.game();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->players.size(), 2u);
    // With no computer in either seat nothing answers by itself, and the test must make the moves
    // of both sides.
    EXPECT_FALSE(game->players[0]->isAI());
    EXPECT_FALSE(game->players[1]->isAI());
    const auto board =
        SpritesUtil::getRecursiveChildByType<Game02Field>(player.app.display->stage().get());
    // Squares come in pairs, from and to: f3, e5, g4 and then the queen to h4, which mates. The
    // first pair is cells 53 and 45.
    for (const char* move : {"f2", "f3", "e7", "e5", "g2", "g4", "d8", "h4"}) {
        player.tap(*board->cellView(cell(move)));
        // Lets the program take in each tap, and carry out a move after every second one, before
        // the next square is touched.
        player.run(400);
    }
    player.run(1000);
    EXPECT_TRUE(player.showsText("Game over! Black won")) << "no mate announced";
    player.app.screenshot("journey_fools_mate");
}

// The computer's strength means something only while a side is the computer's: with people
// alone the slider is off, and a drag on it changes nothing.
TEST(Journey, TheStrengthSliderIsOffWithNoComputerSeat) {
    Player me;
    me.startToMainScreen();
    me.openNewGame();
    me.tap("spGameTrivok");
    me.tap("spModeSingle");
    me.tap("cmdOK");
    const auto dialog = me.newGameDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->sliderAI, nullptr);
    const auto strengthLabel = dialog->getUIText("txtLabelAIDifficulty");
    // The sides hold chooseSide's option numbers; `on` is whether the slider should then be
    // enabled.
    struct Row {
        int white, red, black;
        bool on;
    };
    // The rows alternate between one computer and none, so the slider is seen to come back on as
    // well as go off, with the computer first as black and then as white.
    for (const Row row :
         {Row{1, 1, 2, true}, Row{1, 1, 1, false}, Row{2, 1, 1, true}, Row{1, 1, 1, false}}) {
        me.chooseSide("spRivalWhite", row.white);
        me.chooseSide("spRivalRed", row.red);
        me.chooseSide("spRivalBlack", row.black);
        const std::array<int, 3> shown{dialog->rivals[0]->selected(), dialog->rivals[1]->selected(),
                                       dialog->rivals[2]->selected()};
        // Proves the taps landed before the slider is judged; otherwise a missed tap would look
        // like a slider error.
        ASSERT_EQ(shown, (std::array<int, 3>{row.white, row.red, row.black}));
        EXPECT_EQ(dialog->sliderAI->enabled(), row.on) << row.white << row.red << row.black;
        EXPECT_EQ(strengthLabel->color(),
                  row.on ? GamePallete::FONT_WHITE : GamePallete::FONT_WHITE_DISABLED);
    }
    // People only: a drag along the slider leaves the strength where it was.
    const double before = dialog->sliderAI->value();
    const Rect r = dialog->sliderAI->bounds(nullptr);
    // Both ends lie 2 units inside the bounds, so the drag starts on the slider and crosses nearly
    // its whole width.
    me.app.display->touches().press(1, {r.x + 2, r.y + r.height / 2});
    me.app.display->touches().move(1, {r.right() - 2, r.y + r.height / 2});
    me.app.display->touches().release(1, {r.right() - 2, r.y + r.height / 2});
    EXPECT_DOUBLE_EQ(dialog->sliderAI->value(), before);
    EXPECT_FALSE(me.app.screenshot("newgame_people_only_slider_off").empty());
    // In chess for two red's hidden chooser does not count.
    me.tap("cmdBack");
    me.tap("spGameChess2");
    me.tap("cmdOK");
    // Only black is set here, so the check below also relies on white already being a person.
    me.chooseSide("spRivalBlack", 1);
    EXPECT_FALSE(dialog->sliderAI->enabled());
}

TEST(Journey, ASecondRunOpensTheDialogOnTheLastChoices) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // storage.
    const auto folder =
        std::filesystem::temp_directory_path() / ("trivok-journey-" + std::to_string(::getpid()));
    // Leftovers would give the first run stored choices of its own.
    std::filesystem::remove_all(folder);
    {
        // The inner block ends this run before the second is built, so the two never overlap on
        // the folder.
        Player first(AppLaunch{.dataFolder = folder});
        first.startToMainScreen();
        first.openNewGame();
        first.tap("spGameTrivok");
        first.tap("cmdOK");
        first.tap("chkTime3");
        first.chooseSide("spRivalRed", DialogStartGame::PLAYER_HUMAN);
        // Closed without starting a game: the choices must be remembered all the same.
        first.tap("cmdCloseDialog");
        first.app.advance(800);
        first.app.display->closeRequested().emit();  // the window closes: storage is written
    }
    Player second(AppLaunch{.dataFolder = folder});
    second.startToMainScreen();
    second.openNewGame();
    const auto dialog = second.newGameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->spGameTrivok->radioButton->selected());
    EXPECT_FALSE(dialog->spGameChess2->radioButton->selected());
    // Game form is checked on the first screen; time and sides can be checked only after moving on
    // to the second.
    second.tap("cmdOK");
    EXPECT_TRUE(dialog->chkTime[3]->selected());
    EXPECT_EQ(dialog->rivals[1]->selected(), DialogStartGame::PLAYER_HUMAN);
    // Black was never touched in the first run, so it must still be the computer, while red keeps
    // its change.
    EXPECT_EQ(dialog->rivals[2]->selected(), DialogStartGame::PLAYER_AI);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trivok
