/*
 * Runs the in-game screens inside the started app and checks how they answer the game's events. A
 * test describes the seats, builds a session and an engine from them, and usually opens a screen
 * over both in the main view. It then sends events on the shared bus, as a running game would, and
 * reads the panels, the marks and the board's turn. The game model does not play by itself:
 * positions come from the tests' own calls, and simulated time moves on through the app driver.
 * The Pictures tests save screenshots and compare nothing.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/chess2/Chess2Engine.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/ModelGame02Chess2.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gameViews/ViewGame02Chess2.hpp"
#include "views/gameViews/ViewGame03Trivok.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
constexpr Colour W = ChessCodes::COLOR_WHITE;
constexpr Colour R = ChessCodes::COLOR_RED;
constexpr Colour B = ChessCodes::COLOR_BLACK;

// A game model over an engine of its own, with no worker and no command queue.
class ShownGame final : public ModelGameXXBase {
  public:
    // The model owns the engine and lends out a plain pointer, which is null until the fixture's
    // model() has filled the member.
    [[nodiscard]] GameEngine* engine() const override { return game.get(); }
    std::unique_ptr<GameEngine> game;
};

// The two-player screen, noting what reaches its board.
class SpyView final : public ViewGame02Chess2 {
  public:
    using ViewGame02Chess2::ViewGame02Chess2;
    // Empty before the first call and also after a call that clears the marks, so a test should
    // see it filled before it checks that it is empty.
    std::optional<std::vector<int>> lastMoves;
    // Starts at -2, which is no turn of a board, so a value left from the start cannot pass for a
    // real one.
    int rotation = -2;

  protected:
    // The list is only lent for the call, so its contents are copied before the call goes on to
    // the real screen.
    void fieldSelectCellLastMove(const std::vector<int>* cells) override {
        lastMoves = cells ? std::optional(*cells) : std::nullopt;
        ViewGame02Chess2::fieldSelectCellLastMove(cells);
    }
    void reDrawField(int r) override {
        rotation = r;
        ViewGame02Chess2::reDrawField(r);
    }
};

// The defaults describe the user as white against the computer on the two-player board; a test
// names only what differs.
struct Seats {
    bool three = false;
    bool pvp = false;
    Colour me = W;
    int humans = 1;  // people at this device, the user included
};

class InGameScreen : public ::testing::Test {
  protected:
    explicit InGameScreen(Size size = {1080, 1920}, std::string language = "en")
        : app(fakes::AppLaunch{.size = size, .language = language}), _language(language) {}
    void SetUp() override {
        ASSERT_TRUE(app.startUp());
        LanguageManager::setUserLanguage(_language);  // one manager for the whole process
    }
    void TearDown() override {
        // Some tests never open a screen. Only the last one opened is remembered here, so a test
        // that opens a second must destroy and remove the first itself.
        if (view) {
            view->destroy();
            view->removeFromParent();
        }
    }

    std::shared_ptr<ShownGame> model(const Seats& s) {
        auto game = std::make_shared<ShownGame>();
        auto gi = std::make_shared<GameSessionInfoVO>();
        gi->gameIndex = s.three ? GameSessionInfoVO::GAME_TRIVOK : GameSessionInfoVO::GAME_CHESS2;
        gi->isPvP = s.pvp;
        int people = s.humans;
        for (Colour c : s.three ? std::vector{W, R, B} : std::vector{W, B}) {
            const bool me = c == s.me;
            // The user's own seat counts as one of the people, and the others fill the remaining
            // seats in colour order until the number is used up. With black as the user and two
            // people, white takes people from 2 to 1 and becomes a person. With one person the
            // count never exceeds 1, so all other seats go to the computer.
            const bool person = me || (people > 1 && (--people, true));
            const auto seat = gi->addPlayer(c, !person, me);
            seat->pvpName = me ? "Me" : person ? "Friend" : "Computer";
            seat->pvpRating = 1200;
            // Ten minutes for each player.
            seat->setTimeSecondsRemain(600);
        }
        game->gameSessionInfo = gi;
        if (s.three) {
            game->game = std::make_unique<TrivokEngine>(nullptr, EngineParams{0});
        } else {
            game->game = std::make_unique<Chess2Engine>(nullptr, EngineParams{0});
        }
        // Puts the starting position on the new engine before a screen reads it.
        game->game->reset();
        return game;
    }

    template <class View = SpyView>
    std::shared_ptr<View> open(const std::shared_ptr<ShownGame>& game) {
        auto screen = std::make_shared<View>(game);
        const auto main =
            std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
        // The home screen's title, bar and views go, as when a game starts; the table stays.
        for (const auto& layer : {main->panelsLayer(), main->screenLayer()})
            for (const auto& other : layer->children())
                other->setVisible(false);
        // The table may be absent; where it exists, its background stays visible and its other
        // items are hidden.
        if (const auto table = main->backLayer()->childByName("mainScreen"))
            for (const auto& item : table->children())
                if (item->name() != "background") item->setVisible(false);
        // Added only after the loop above, which would otherwise hide the new screen along with
        // the old views.
        main->screenLayer()->addChild(screen);
        screen->init();
        screen->show();
        view = screen;
        return screen;
    }

    static EventBus& bus() { return EVENTS::instance(); }

    AppDriver app;
    std::shared_ptr<ViewGameXXBase> view;
    std::string _language;
};

TEST_F(InGameScreen, DefaultRotationFollowsTheUsersSeat) {
    struct Case {
        Seats seats;
        int rotation;
    };
    // The turn is the user's place in the order of colours, so black is 1 on the two-player board
    // and 2 on the three-player one. When several people share the device it stays 0, unless the
    // game is online, as the last row shows.
    const Case cases[] = {
        {{.me = W}, 0},
        {{.me = B}, 1},
        {{.me = B, .humans = 2}, 0},
        {{.three = true, .me = R}, 1},
        {{.three = true, .me = B}, 2},
        {{.three = true, .me = B, .humans = 3}, 0},
        {{.pvp = true, .me = B, .humans = 2}, 1},
    };
    for (const Case& c : cases) {
        const auto game = model(c.seats);
        // The two-player screen serves for the three-player rows as well, since the turn is asked
        // for without opening the screen.
        const auto screen = std::make_shared<ViewGame02Chess2>(game);
        EXPECT_EQ(screen->getDefaultBoardRotation(), c.rotation)
            << c.seats.three << c.seats.me << c.seats.humans;
    }
}

TEST_F(InGameScreen, PanelsFollowTheGameFlowEvents) {
    const auto screen = open(model({}));
    auto& bus = EVENTS::instance();
    int colour = B;
    bus.dispatch(EVENTS::ev_TURN_CNAHGED, colour);
    EXPECT_TRUE(screen->pnlTopPanel()->nowMoving()->visible());
    EXPECT_EQ(screen->pnlTopPanel()->portrait(B)->scaleX(), PanelInGameTop::MOVER_SCALE);
    bus.dispatch(EVENTS::ev_TIME_REDRAW, ClockRedraw{B, "09:58"});
    EXPECT_EQ(screen->pnlTopPanel()->timePlate(B)->timeText(), "09:58");

    int calls = 0;
    bus.dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE,
                 BottomMessageRequest{"Black is out of time", "Continue", 3000,
                                      Callback<>::unowned([&] { ++calls; })});
    const auto& bottom = screen->pnlBottomPanel();
    // After 600 of the 3000 milliseconds 2.4 seconds are left, and the button shows 2.
    app.advance(600);
    EXPECT_EQ(bottom->messageButton()->text(), "Continue (2)");
    // This passes the end of the countdown, at 3600 milliseconds in all, so the callback must have
    // run by itself, and just once.
    app.advance(3000);
    EXPECT_EQ(calls, 1);
    // A message that waits, hidden by the empty record as a press would.
    bus.dispatch(
        EVENTS::ev_SHOW_BOTTOM_MESSAGE,
        BottomMessageRequest{"Checkmate", "Continue", 0, Callback<>::unowned([&] { ++calls; })});
    // A time of 0 means no countdown: ten seconds pass and the callback still waits.
    app.advance(10000);
    EXPECT_EQ(calls, 1);
    bus.dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE, BottomMessageRequest{});
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(bottom->isMessageShown());
}

TEST_F(InGameScreen, LastMoveMarksAndRestart) {
    const auto game = model({.me = B});
    const auto screen = open(game);
    // Moves are written as pairs of cell numbers, row times 8 plus column: 52-36 is e4, 12-28 is
    // e5 and 62-45 is Nf3. White's second move therefore stands alone on the second line of the
    // notation.
    game->game->applyPosition("52-36;12-28;62-45");
    bus().dispatch(EVENTS::ev_FIELD_REDRAW);
    EXPECT_EQ(screen->pnlBottomPanel()->pnlNotation->lineText(1), "2. Nf3");
    bus().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{2});
    ASSERT_TRUE(screen->lastMoves);
    // A mark of 2 covers the last two moves, the newest first, each as its start and end cell.
    EXPECT_EQ(*screen->lastMoves, (std::vector<int>{62, 45, 12, 28}));
    // A count of 0 clears the marks, which reaches the board as a null list.
    bus().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{0});
    EXPECT_FALSE(screen->lastMoves);
    bus().dispatch(EVENTS::ev_RESTART_GAMESESSION);
    EXPECT_EQ(screen->rotation, 1);  // the user's black side back at the bottom
}

TEST_F(InGameScreen, FaceToFaceIsKeptForGamesAtOneDeviceOnly) {
    // The choice is stored before the screen opens, because the screen must pick it up on its own.
    SharedObjectModel::setSetting(ViewGameXXBase::SETTINGS_FILE, ViewGameXXBase::SETTING_FLIPPED,
                                  1);
    auto screen = open(model({.humans = 2}));
    EXPECT_TRUE(screen->pnlBottomPanel()->isFiguresFlipped());
    EXPECT_TRUE(screen->pnlBottomPanel()->cmdSwapFiguresOn->visible());
    screen->destroy();
    screen->removeFromParent();

    // Two people are given here too, so only the online flag separates this game from the one
    // before.
    screen = open(model({.pvp = true, .humans = 2}));
    const auto& bottom = screen->pnlBottomPanel();
    EXPECT_FALSE(bottom->isFiguresFlipped());
    EXPECT_FALSE(bottom->cmdHint->visible());
    EXPECT_FALSE(bottom->cmdUndoMove->visible());
    // The callback is run directly in place of a press. This button belongs to the state in which
    // the figures are not flipped, so it turns the flip on.
    bottom->cmdSwapFiguresOff->onClickedCallback();
    EXPECT_TRUE(bottom->isFiguresFlipped());
    EXPECT_EQ(SharedObjectModel::getSetting(ViewGameXXBase::SETTINGS_FILE,
                                            ViewGameXXBase::SETTING_FLIPPED),
              1);  // an online game leaves the stored choice alone
}

TEST_F(InGameScreen, Pictures) {
    const auto game = model({.me = W});
    const auto screen = open(game);
    // Five moves have been played, so black is next, which matches the colour sent below.
    game->game->applyPosition("52-36;12-28;62-45;1-18;61-25");
    bus().dispatch(EVENTS::ev_FIELD_REDRAW);
    bus().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{1});
    int colour = B;
    bus().dispatch(EVENTS::ev_TURN_CNAHGED, colour);
    std::cout << app.screenshot("ingame_screen_two") << "\n";
    screen->destroy();
    screen->removeFromParent();

    const auto three = open<ViewGame03Trivok>(model({.three = true, .me = R}));
    colour = R;
    bus().dispatch(EVENTS::ev_TURN_CNAHGED, colour);
    bus().dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE,
                   BottomMessageRequest{"White is out of time! Red and Black play on", "Continue",
                                        5000, Callback<>::unowned([] {})});
    // One second of the message's five has passed, so it still shows in the picture.
    app.advance(1000);
    std::cout << app.screenshot("ingame_screen_three") << "\n";
}

// The screen at the narrowest and the widest shapes it runs in, in Russian.
class InGameScreenShapes : public InGameScreen,
                           public ::testing::WithParamInterface<std::pair<Size, const char*>> {
  protected:
    InGameScreenShapes() : InGameScreen(GetParam().first, "ru") {}
};

TEST_P(InGameScreenShapes, Pictures) {
    const auto game = model({.three = true, .me = B});
    // The name is replaced before the screen opens, so the panels are built with the long one.
    game->gameSessionInfo->getPlayerByColor(W)->pvpName = "Александра Константиновна";
    const auto screen = open<ViewGame03Trivok>(game);
    int colour = W;
    bus().dispatch(EVENTS::ev_TURN_CNAHGED, colour);
    std::cout << app.screenshot(std::string("ingame_screen_") + GetParam().second) << "\n";
    const auto two = model({.me = B});
    // The fixture cleans up only the screen opened last, so this one has to go before the next is
    // opened.
    screen->destroy();
    screen->removeFromParent();
    open(two);
    bus().dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE,
                   BottomMessageRequest{"Время чёрных вышло! Белые победили", "Продолжить", 5000,
                                        Callback<>::unowned([] {})});
    app.advance(1000);
    std::cout << app.screenshot(std::string("ingame_screen_two_") + GetParam().second) << "\n";
}

// The sizes have the proportions 3 to 4 and 9 to 20; the text beside each ends up in the names of
// its pictures.
INSTANTIATE_TEST_SUITE_P(Shapes, InGameScreenShapes,
                         ::testing::Values(std::pair{Size{1200, 1600}, "3x4_ru"},
                                           std::pair{Size{1080, 2400}, "9x20_ru"}));

}  // namespace
}  // namespace trivok
