/*
 * Starts the whole program and checks the main screen: its first appearance, the round buttons,
 * sign-in, opening dialogs and the menu's place on several screen sizes. Screens are changed as
 * the program does it, by writing the state into the root view's model and sending the mode event,
 * after which the root view replaces its child view. Taps go through real touch input, while
 * sign-in, dialog openers and the in-game view are replaced by test functions. Those replacements
 * are shared by the whole process, so the fixture resets them around each of its tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gameViews/ViewGameXXBase.hpp"
#include "views/globalMap/GMBackGround.hpp"
#include "views/globalMap/MainScreenActions.hpp"
#include "views/globalMap/PanelBottomCircleButtons.hpp"
#include "views/globalMap/PanelMainMenu.hpp"
#include "views/globalMap/ViewGlobalMap.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// Counts an event. The fixture keeps it in a shared pointer, as the event list takes an owner
// together with the method to call.
struct Counter {
    int count = 0;
    void hear() { ++count; }
};

std::shared_ptr<MainGameView> rootView() {
    return std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
}

// Taps the middle of a node through the real hit testing.
void tap(AppDriver& app, const Node& node) {
    // Bounds taken against no parent serve as screen coordinates. Pressing and releasing the same
    // touch at one point makes a tap, so a covered or hidden button would not get it.
    const Rect r = node.bounds(nullptr);
    const Point p{r.x + r.width / 2, r.y + r.height / 2};
    app.display->touches().press(1, p);
    app.display->touches().release(1, p);
}

void switchTo(const std::string& state, std::shared_ptr<GameSessionInfoVO> game = nullptr) {
    // The event carries the game but not the state, so the state has to be in the model before the
    // event goes out.
    rootView()->model()->state = state;
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MODE_CHANGE, game);
}

// An in-game view that only notes what the root view asks of it.
class SpyGameView final : public ViewGameXXBase {
  public:
    // Has no model, and none of the overrides calls the in-game base: destroy() goes straight to
    // SpriteEx. The text in steps therefore shows the calls and their order, such as "init show
    // destroy".
    SpyGameView() : ViewGameXXBase(nullptr) {}
    void init() override { steps += "init"; }
    void show() override { steps += " show"; }
    void destroy() override {
        steps += " destroy";
        SpriteEx::destroy();
    }
    std::string steps;
};

class MainScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears openers and sign-in functions left by an earlier test before the program starts
        // and builds its first screen.
        MainScreenActions::reset();
        ASSERT_TRUE(app.startUp());
        EVENTS::instance().listen(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE, counter, &Counter::hear);
    }
    void TearDown() override {
        MainScreenActions::reset();
        // A test's factory may refer to its own locals, so it must not stay in the shared table
        // after the test. The copy was taken when the fixture was built.
        MainGameView::gameViewClasses() = saved;
    }
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    std::array<MainGameView::GameViewFactory, 2> saved = MainGameView::gameViewClasses();
    AppDriver app;
};

TEST_F(MainScreen, FirstAppearanceEndsOnceAndLaterScreensAppearAtOnce) {
    auto screen = rootView()->globalMapView();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->childByName("GMFakePreloader"), nullptr);
    EXPECT_EQ(screen->bottomButtons()->appearAnimation(), 0);
    // The appearance is still running after 1650 ms and has to end within the next 300.
    app.advance(1650);
    EXPECT_EQ(counter->count, 0);
    app.advanceUntil([&] { return counter->count > 0; }, 300);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(screen->childByName("GMFakePreloader"), nullptr);
    const Rect final = screen->rcPanelMainPosition();
    EXPECT_NEAR(screen->panelMainMenu()->y(), final.y, 1e-9);
    EXPECT_NEAR(screen->bottomButtons()->cmdCircleSettings->width(),
                screen->bottomButtons()->buttonWidth(), 1e-9);
    EXPECT_NEAR(screen->bottomButtons()->cmdCircleSettings->rotation(), 0, 1e-9);

    // A game and back: a fresh main screen with neither the bar's copy nor a second event.
    int built = 0;
    const auto spy = std::make_shared<SpyGameView>();
    // Entry 1 of the table serves the game for three, whose index is set below. Returning the same
    // spy keeps its notes readable after the root view has dropped it.
    MainGameView::gameViewClasses()[1] = [&](const std::shared_ptr<ModelGameXXBase>&) {
        ++built;
        return spy;
    };
    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = GameSessionInfoVO::GAME_TRIVOK;
    switchTo("in_game", game);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(spy->steps, "init show");
    EXPECT_EQ(rootView()->globalMapView(), nullptr);
    ASSERT_NE(rootView()->getIngameView(), nullptr);
    switchTo("game_ending");  // the ended game stays under its dialog
    EXPECT_NE(rootView()->getIngameView(), nullptr);
    switchTo("global_map");
    EXPECT_EQ(rootView()->getIngameView(), nullptr);
    EXPECT_EQ(spy->steps, "init show destroy");
    screen = rootView()->globalMapView();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->childByName("GMFakePreloader"), nullptr);
    EXPECT_NEAR(screen->panelMainMenu()->y(), screen->rcPanelMainPosition().y, 1e-9);
    // Longer than the whole first sequence, so a second run of it would have shown up as a second
    // event.
    app.advance(3000);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(MainScreen, TheSequenceEndsEvenWhenTheScreenIsReplacedDuringIt) {
    // The sequence is about halfway at 800 ms. The new screen starts without the preloader's copy,
    // yet the end event must still come, and once, or whatever waits for it would wait for ever.
    app.advance(800);
    switchTo("global_map");
    EXPECT_EQ(rootView()->globalMapView()->childByName("GMFakePreloader"), nullptr);
    app.advance(1500);
    EXPECT_EQ(counter->count, 1);
    EXPECT_GE(ViewGlobalMap::flagAppearCompletedCount(), ViewGlobalMap::APPEAR_TWEENS);
}

TEST_F(MainScreen, TheRowKeepsItsGapsAndTheLanguageButtonSwitches) {
    // The three functions tell whether a sign-in is running, whether the player is signed in, and
    // start one. The row is already built, so the screen is switched to get one that starts out
    // signed in.
    MainScreenActions::setSignIn({[] { return false; }, [] { return true; }, {}});
    switchTo("global_map");
    const auto row = rootView()->globalMapView()->bottomButtons();
    const double w = row->buttonWidth(), full = GConfig::config->fullWidth();
    EXPECT_NEAR(w, full / PanelBottomCircleButtons::WIDTH_IN_BUTTONS, 1e-9);
    EXPECT_FALSE(row->cmdCircleGooglePlus->visible());
    // The first button of each side is centred 0.6 of a button from the edge and the second 1.65.
    // With buttons 100 wide that is 60 and 165 from the left, and the same from the right.
    EXPECT_NEAR(row->cmdCircleLeaderBoard->x(), 0.6 * w, 1e-9);
    EXPECT_NEAR(row->cmdCircleRate->x(), 1.1 * w + 0.55 * w, 1e-9);
    EXPECT_NEAR(row->cmdCircleSettings->x(), full - 0.6 * w, 1e-9);
    EXPECT_NEAR(row->cmdCircleEN->x(), full - 1.1 * w - 0.55 * w, 1e-9);
    EXPECT_GE(w, 44);

    app.advance(2000);
    int changes = 0;
    const auto anchor = std::make_shared<int>();
    EVENTS::instance().listen(EVENTS::ev_LANGUAGE_CHANGED, anchor, [&changes] { ++changes; });
    ASSERT_TRUE(row->cmdCircleEN->visible());
    // The visible button stands for the current language, and a tap on it goes over to the other
    // one, whose button takes its place.
    tap(app, *row->cmdCircleEN);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GameLanguage::instance()->getGameLanguage(), GameLanguage::RU);
    EXPECT_TRUE(row->cmdCircleRU->visible());
    EXPECT_FALSE(row->cmdCircleEN->visible());
    EXPECT_NEAR(row->cmdCircleRU->x(), full - 1.1 * w - 0.55 * w, 1e-9);
    const auto menu = rootView()->globalMapView()->panelMainMenu();
    EXPECT_EQ(menu->cmdPlay->text(), "ИГРАТЬ");
    EXPECT_EQ(menu->txtDialogTitle->text(), "Меню");
    const auto ribbons = rootView()->globalMapView()->background()->body();
    EXPECT_TRUE(ribbons->childAt(1)->visible());  // the Russian ribbon
    EXPECT_FALSE(ribbons->childAt(2)->visible());
    tap(app, *row->cmdCircleRU);
    EXPECT_EQ(GameLanguage::instance()->getGameLanguage(), GameLanguage::EN);
    // This is the menu object fetched before the second tap, so the texts change in place without
    // a new screen.
    EXPECT_EQ(menu->cmdPlay->text(), "PLAY");
    EXPECT_EQ(changes, 2);
}

TEST_F(MainScreen, SignInWantsTheInternetAndAScreenBuiltDuringOneLearnsItsEnd) {
    bool connecting = false, signedIn = false;
    Callback<bool> pending;
    int opened = 0;
    // The starter just keeps the callback, which lets the test choose when the sign-in ends.
    MainScreenActions::setSignIn({[&] { return connecting; }, [&] { return signedIn; },
                                  [&](Callback<bool> done) { pending = std::move(done); }});
    MainScreenActions::setOpener(MainScreenActions::LEADERBOARDS, [&] { ++opened; });
    app.advance(2000);
    auto row = rootView()->globalMapView()->bottomButtons();
    // Offline: a one-second toast, no lock, no attempt; the wish to see the boards stays.
    tap(app, *row->cmdCircleLeaderBoard);
    EXPECT_TRUE(row->leaderboardWish());
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(rootView()->lockScreen()->visible());
    ASSERT_NE(Toster::current(), nullptr);
    EXPECT_EQ(Toster::instance()->message()->text(), "No internet connection");
    // One second of showing, the toast's own movement, and 50 ms to spare.
    app.advance(1000 + Toster::RISE_MS + 50);
    EXPECT_EQ(Toster::current(), nullptr);
    EXPECT_EQ(opened, 0);

    // A screen built while a sign-in runs keeps the button until it ends, then drops it.
    connecting = true;
    switchTo("global_map");
    row = rootView()->globalMapView()->bottomButtons();
    // The new screen has asked to be told of the end, though the sign-in was begun before it
    // existed.
    ASSERT_FALSE(pending.empty());
    EXPECT_TRUE(row->cmdCircleGooglePlus->visible());
    // Set before the callback, so that the row finds the player signed in if it asks while
    // handling it.
    signedIn = true;
    pending(true);
    EXPECT_FALSE(row->cmdCircleGooglePlus->visible());
    EXPECT_NEAR(row->cmdCircleLeaderBoard->x(), 0.6 * row->buttonWidth(), 1e-9);
    tap(app, *row->cmdCircleLeaderBoard);
    // One opening, from this tap: the wish noted by the replaced row did not open the boards when
    // the sign-in ended.
    EXPECT_EQ(opened, 1);
}

TEST_F(MainScreen, PlayOpensTheNewGameDialog) {
    int opened = 0;
    MainScreenActions::setOpener(MainScreenActions::START_GAME, [&] { ++opened; });
    app.advance(2000);
    tap(app, *rootView()->globalMapView()->panelMainMenu()->cmdPlay);
    EXPECT_EQ(opened, 1);
}

// On a tall screen the menu's board reaches below a dialog's frame, on a wide one the round
// buttons meet the dialog's: both are away while any dialog is open and back once the last one
// has gone.
TEST_F(MainScreen, TheMenuAndTheRowStepAsideWhileADialogIsOpen) {
    app.advance(2000);
    const auto screen = rootView()->globalMapView();
    const auto shown = [&] {
        return std::pair{screen->panelMainMenu()->visible(), screen->bottomButtons()->visible()};
    };
    ASSERT_EQ(shown(), std::pair(true, true));
    DialogMessageBox::show("message", "title");
    DialogMessageBox::show("second", "title");
    app.advance(1000);
    EXPECT_EQ(shown(), std::pair(false, false));
    // Closing one of two must change nothing for the menu and the row; they return when no dialog
    // is left.
    DialogsManager::instance()->currentDialog()->nativeClose();
    app.advance(1000);
    EXPECT_EQ(shown(), std::pair(false, false)) << "one box is still open";
    DialogsManager::instance()->currentDialog()->nativeClose();
    app.advance(1000);
    EXPECT_EQ(DialogsManager::instance()->currentDialog(), nullptr);
    EXPECT_EQ(shown(), std::pair(true, true));
}

// The board's rectangle: 520/1660 to 1390/1660 of the height, or 90 % of a narrow width.
struct PanelCase {
    Size size;
    // True where 90 % of the width limits the board, so that it ends above the lower edge of its
    // band; false where the band's height limits it.
    bool widthBound;
    const char* language;
    const char* picture;
};

class MainScreenSizes : public ::testing::TestWithParam<PanelCase> {};

TEST_P(MainScreenSizes, TheBoardFillsItsBand) {
    AppLaunch launch;
    launch.size = GetParam().size;
    launch.language = GetParam().language;
    AppDriver app(launch);
    ASSERT_TRUE(app.startUp());
    // The language manager is one per process; the run's own language is set through the switch.
    GameLanguage::instance()->setGameLanguage(GetParam().language);
    // Setting the language does not redraw what is already built; the event makes the texts and
    // the ribbon follow before the picture is taken.
    EVENTS::instance().dispatch(EVENTS::ev_LANGUAGE_CHANGED);
    app.advance(2000);
    app.screenshot(GetParam().picture);
    const auto screen = rootView()->globalMapView();
    const double w = GConfig::config->fullWidth(), h = GConfig::config->fullHeight();
    const Rect r = screen->rcPanelMainPosition();
    EXPECT_NEAR(r.y, 520.0 / 1660 * h, 1e-6);
    if (GetParam().widthBound) {
        EXPECT_NEAR(r.width, 0.9 * w, 1e-6);
        EXPECT_NEAR(r.x, 0.05 * w, 1e-6);
        EXPECT_LT(r.bottom(), 1390.0 / 1660 * h);
    } else {
        EXPECT_NEAR(r.bottom(), 1390.0 / 1660 * h, 1e-6);
        // The board is centred on a whole unit: a spare width of 301 gives 150, not 150.5.
        EXPECT_EQ(r.x, std::trunc((w - r.width) / 2));
    }
    // Clear of the title ribbon above it.
    const auto ribbons = screen->background()->body();
    const NodePtr ribbon =
        ribbons->childAt(1)->visible() ? ribbons->childAt(1) : ribbons->childAt(2);
    EXPECT_LE(ribbon->bounds(nullptr).bottom(), screen->panelMainMenu()->bounds(nullptr).y);
    // Clear of the buttons' row below it.
    const auto row = screen->bottomButtons();
    // The row's y is its lower line. Button centres lie 0.6 of a button above it and their tops
    // another half: with buttons 100 high and the row at 1000, the board must end above 890.
    EXPECT_LT(r.bottom(), row->y() - (0.6 + 0.5) * row->cmdCircleSettings->height());
}

// The 9:20 screen is narrow enough for the width to set the board's size; on the other two shapes
// the height does. Each case names its own picture, so none overwrites another.
INSTANTIATE_TEST_SUITE_P(Screens, MainScreenSizes,
                         ::testing::Values(PanelCase{{1200, 1600}, false, "en", "main_3x4_en"},
                                           PanelCase{{1200, 1600}, false, "ru", "main_3x4_ru"},
                                           PanelCase{{1080, 1920}, false, "en", "main_9x16_en"},
                                           PanelCase{{1080, 2400}, true, "en", "main_9x20_en"},
                                           PanelCase{{1080, 2400}, true, "ru", "main_9x20_ru"}));

}  // namespace
}  // namespace trivok
