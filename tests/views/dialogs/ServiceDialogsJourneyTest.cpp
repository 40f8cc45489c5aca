// The statistics, the leaderboards and the local game service, reached by taps from the main
// screen of the running program.

#include <gtest/gtest.h>

#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/service/RateService.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/highscore/HighscoreManager.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/dialogs/BaseChessDialog.hpp"
#include "views/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/dialogs/profile/DialogGameProfile.hpp"
#include "views/dialogs/settings/DialogSettings.hpp"
#include "views/dialogs/statistics/DialogLeaderBoards.hpp"
#include "views/dialogs/statistics/DialogStatistics.hpp"
#include "views/dialogs/statistics/StatisticsProgressesBar.hpp"
#include "views/globalMap/PanelBottomCircleButtons.hpp"
#include "views/globalMap/PanelMainMenu.hpp"
#include "views/globalMap/ViewGlobalMap.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// Null when the game model is absent or of another type. The tests use the result unchecked, so
// call it after startUp has succeeded.
std::shared_ptr<MainGameModel> model() {
    return std::dynamic_pointer_cast<MainGameModel>(SystemManager::instance()->gameModel());
}

// Null both when no dialog is open and when the open one is not a T, so one check of the result
// covers both cases.
template <class T>
std::shared_ptr<T> current() {
    return std::dynamic_pointer_cast<T>(DialogsManager::instance()->currentDialog());
}

// A missing field gives a text no test expects, so the comparison fails with a readable message
// instead of a null pointer being followed.
std::string textOf(const BaseDialogEx& dialog, const std::string& name) {
    const auto field = dialog.getUIText(name);
    return field ? field->text() : std::string("<none>");
}

// GoogleTest builds a new fixture for each test, so each one starts its own AppDriver, and the
// statistics and sign-in checks below count on beginning from nothing.
class Journey : public ::testing::Test {
  protected:
    // The launch options go in through the constructor because the driver is a member: a derived
    // fixture has to choose its language before the program starts.
    explicit Journey(AppLaunch launch = {}) : app(launch) {}
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // program that did not start.
        ASSERT_TRUE(app.startUp());
        app.advance(3000);  // the first appearance has settled
    }
    // Taps the middle of the named view of the main screen or the open dialogs, through the real
    // hit testing, and lets the dialogs fly in.
    void tap(const std::string& name) {
        // A failed ASSERT leaves this helper but not the test that called it. That is why the
        // tests check the dialog they expect after a tap.
        ASSERT_TRUE(app.tapVisible(name)) << name;
        app.advance(1200);
    }
    AppDriver app;
};

// Filled by position, so the order of the fields matters to callers. The digit is the game index:
// 0 feeds the chess2 bar and 1 the trivok bar. Time, moves and captures are entered under game 0
// alone.
struct SeededCounts {
    int win0, draw0, lose0, win1, draw1, lose1, time, moves, captures, play0, play1;
};

void seed(const SeededCounts& c) {
    const auto m = model();
    const std::array<std::tuple<int, const char*, int>, 11> counters{{{0, "win", c.win0},
                                                                      {0, "draw", c.draw0},
                                                                      {0, "lose", c.lose0},
                                                                      {1, "win", c.win1},
                                                                      {1, "draw", c.draw1},
                                                                      {1, "lose", c.lose1},
                                                                      {0, "time", c.time},
                                                                      {0, "moves", c.moves},
                                                                      {0, "figeat", c.captures},
                                                                      {0, "play", c.play0},
                                                                      {1, "play", c.play1}}};
    // The values are added to what the save already holds, so they equal the shown totals just
    // when the save was empty before.
    for (const auto& [game, name, value] : counters)
        m->gameStatisticChange(game, name, value);
}

TEST_F(Journey, StatisticsShowTheSeededSave) {
    // Game 0 gets 3 wins, 1 draw and no loss; game 1 gets one of each. The played counts, 5 and 3,
    // are kept apart from the results: they add up to 8 while the results add up to 7.
    seed({3, 1, 0, 1, 1, 1, 3725, 40, 7, 5, 3});
    tap("cmdStatistics");
    const auto dialog = current<DialogStatistics>();
    ASSERT_TRUE(dialog);
    const auto two =
        std::dynamic_pointer_cast<StatisticsProgressesBar>(dialog->getUIItem("prgChess2"));
    const auto three =
        std::dynamic_pointer_cast<StatisticsProgressesBar>(dialog->getUIItem("prgTrivok"));
    const auto all =
        std::dynamic_pointer_cast<StatisticsProgressesBar>(dialog->getUIItem("prgChessAll"));
    ASSERT_TRUE(two && three && all);
    // Shares are taken of the games with a result, not of the 5 played: 3 of 4 is 75%.
    EXPECT_EQ(textOf(*two, "txtWins"), "3 wins\n(75%)");
    EXPECT_EQ(textOf(*two, "txtDraws"), "1 draw\n(25%)");
    EXPECT_EQ(textOf(*two, "txtLoses"), "0 losses\n(0%)");
    // Wins cover the left three quarters, losses nothing; the draws show on the right.
    EXPECT_FALSE(two->emptyTrack()->visible());
    ASSERT_TRUE(two->visiblePart(0));
    // The full bar is 900 wide, so the wins take 675. Part 0 is the wins, 1 the draws and 2 the
    // losses; a part with no share gives an empty result.
    EXPECT_NEAR(two->visiblePart(0)->width, 900 * 0.75, 1e-9);
    EXPECT_FALSE(two->visiblePart(2));
    EXPECT_TRUE(two->visiblePart(1));
    // One each: a third each, the losses on the right.
    EXPECT_EQ(textOf(*three, "txtWins"), "1 win\n(33%)");
    ASSERT_TRUE(three->visiblePart(2));
    // The edge follows the rounded percentage: a third shows as 33%, so the losses begin at 67% of
    // 900, which is 603 and not 600.
    EXPECT_NEAR(three->visiblePart(2)->x, 900 * 0.67, 1e-9);
    // Both games together: 3 + 1 wins of 4 + 3 results, 4 of 7, rounded to 57%.
    EXPECT_EQ(textOf(*all, "txtWins"), "4 wins\n(57%)");
    // 3725 seconds are 3600 + 2 * 60 + 5; the hour has no leading zero.
    EXPECT_EQ(textOf(*dialog, "txtTimeSpent"), "1:02:05");
    EXPECT_EQ(textOf(*dialog, "txtMovesMade"), "40");
    EXPECT_EQ(textOf(*dialog, "txtFiguresEated"), "7");
    // Games between two people here count as played without a result.
    EXPECT_EQ(textOf(*dialog, "txtGamesPlayed"), "8");
    app.screenshot("statistics_en");
    tap("cmdCloseDialog");
    EXPECT_FALSE(DialogsManager::instance()->currentDialog());
}

TEST_F(Journey, StatisticsTimesAndAnEmptySave) {
    tap("cmdStatistics");
    auto dialog = current<DialogStatistics>();
    ASSERT_TRUE(dialog);
    const auto bar =
        std::dynamic_pointer_cast<StatisticsProgressesBar>(dialog->getUIItem("prgChessAll"));
    // With no results the total is zero, and the share must still read 0% rather than come from a
    // division by zero.
    EXPECT_EQ(textOf(*bar, "txtWins"), "0 wins\n(0%)");
    // No games: an empty bar, not one that reads as all draws.
    for (const int part : {0, 1, 2})
        EXPECT_FALSE(bar->visiblePart(part)) << part;
    ASSERT_TRUE(bar->emptyTrack());
    EXPECT_TRUE(bar->emptyTrack()->visible());
    app.screenshot("statistics_empty_en");
    EXPECT_EQ(textOf(*dialog, "txtTimeSpent"), "00:00");
    tap("cmdCloseDialog");
    // Each step is the difference to the total before it, because the counter adds up: 59, then
    // 248 more makes 307, then 3418 more makes 3725. The hours appear only in the last; the
    // shorter times keep two digits for the minutes.
    for (const auto& [seconds, shown] :
         {std::pair{59, "00:59"}, std::pair{307 - 59, "05:07"}, std::pair{3725 - 307, "1:02:05"}}) {
        model()->gameStatisticChange(0, "time", seconds);
        tap("cmdStatistics");
        // The dialog is opened again for each total, so the pointer must be fetched anew; the old
        // one still refers to the closed dialog.
        dialog = current<DialogStatistics>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(textOf(*dialog, "txtTimeSpent"), shown);
        tap("cmdCloseDialog");
    }
}

class JourneyRussian : public Journey {
  protected:
    // Designated initialisers leave the other launch options at their defaults.
    JourneyRussian() : Journey(AppLaunch{.language = "ru"}) {}
};

TEST_F(JourneyRussian, StatisticsSayRussianPlurals) {
    GameLanguage::instance()->setGameLanguage("ru");
    // Russian picks the form by the last digits: 1 and 21 share one form, 2 has a second and 5 a
    // third. The 21 catches a rule that merely tests for one.
    const std::array<std::pair<int, const char*>, 4> cases{
        {{1, "1 победа"}, {2, "2 победы"}, {5, "5 побед"}, {21, "21 победа"}}};
    int before = 0;
    for (const auto& [wins, text] : cases) {
        // Adds the difference so that the total is the number in the table: 1, then 1, 3 and 16
        // more. With wins alone the share stays at 100%.
        model()->gameStatisticChange(0, "win", wins - before);
        before = wins;
        tap("cmdStatistics");
        const auto dialog = current<DialogStatistics>();
        ASSERT_TRUE(dialog);
        const auto bar =
            std::dynamic_pointer_cast<StatisticsProgressesBar>(dialog->getUIItem("prgChess2"));
        EXPECT_EQ(textOf(*bar, "txtWins"), std::string(text) + "\n(100%)");
        if (wins == 21) {
            model()->gameStatisticChange(0, "lose", 0);
            app.screenshot("statistics_ru");
        }
        tap("cmdCloseDialog");
    }
}

TEST_F(Journey, TrophySignsInAndOpensTheLocalLeaderboards) {
    const auto service = SystemManager::instance()->mobile()->gameService();
    // Must be signed out at this point, or the check after the tap would prove nothing about the
    // trophy.
    ASSERT_FALSE(service->authenticated());
    tap("cmdCircleLeaderBoard");
    // The sign-in of this computer always ends; the chooser then opens by itself.
    ASSERT_TRUE(service->authenticated());
    ASSERT_TRUE(current<DialogLeaderBoards>());
    app.screenshot("leaderboards_chooser_en");
    // A won game reaches the profile through the high-score manager.
    HighscoreManager::updateTotalRating(1520, 20);
    HighscoreManager::updateTotalGamesPlayedAndWon(1, 1, 1, 1);
    tap("cmdButton1");
    // Gives the dialog opened from the chooser more time, on top of the wait already inside tap.
    app.advance(1200);
    const auto boards = current<DialogGameProfile>();
    ASSERT_TRUE(boards);
    // Leaderboards and achievements are pages of the same dialog class, so the cast cannot tell
    // them apart; the number of rows does, 3 here against 11 below.
    ASSERT_EQ(boards->shownRows().size(), 3u);
    EXPECT_EQ(boards->shownRows()[0].value, "best 1520, latest 1520");
    EXPECT_EQ(boards->shownRows()[2].value, "best 1, latest 1");
    EXPECT_EQ(textOf(*boards, "txtNote"), "Kept on this computer only");
    app.screenshot("leaderboards_local_en");
    tap("cmdCloseDialog");
    // Already signed in by now, the trophy leads to the chooser again without a sign-in.
    tap("cmdCircleLeaderBoard");
    tap("cmdButton2");
    app.advance(1200);
    const auto achievements = current<DialogGameProfile>();
    ASSERT_TRUE(achievements);
    ASSERT_EQ(achievements->shownRows().size(), 11u);
    // The rating of 1520 lies between the two thresholds, so one row is reached and the next is
    // not.
    EXPECT_TRUE(achievements->shownRows()[2].reached);   // rating 1500
    EXPECT_FALSE(achievements->shownRows()[3].reached);  // rating 2000
    // The single won game reported above is the one step counted.
    EXPECT_EQ(achievements->shownRows()[5].value, "1 of 100");
    app.screenshot("achievements_local_en");
}

TEST_F(Journey, EveryRoundButtonAndMenuEntryOpensItsDialog) {
    std::vector<std::string> opened;
    // Replaces the real opening of a browser: the address is recorded, and returning true reports
    // success, so no message may appear.
    SystemManager::instance()->mobile()->rateService()->setOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    tap("cmdCircleRate");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with("https://")) << opened[0];
    EXPECT_EQ(Toster::current(), nullptr);
    // A desktop with no browser to open it: the star says so rather than doing nothing.
    SystemManager::instance()->mobile()->rateService()->setOpener(
        [](std::string_view) { return false; });
    tap("cmdCircleRate");
    ASSERT_NE(Toster::current(), nullptr);
    EXPECT_EQ(Toster::instance()->message()->text(), "The store page could not be opened");
    // Cleared away before the dialogs are tried, so that the message does not stay over the
    // screen.
    Toster::instance()->hide();
    // Each button is paired with a check for its own dialog type; the lambdas hide the different
    // template arguments behind one signature, so that a single loop can run them.
    const std::vector<std::pair<std::string, std::function<bool()>>> openers{
        {"cmdHowToPlay", [] { return current<DialogHowToPlay>() != nullptr; }},
        {"cmdStatistics", [] { return current<DialogStatistics>() != nullptr; }},
        {"cmdCircleSettings", [] { return current<DialogSettings>() != nullptr; }},
        {"cmdCircleLeaderBoard", [] { return current<DialogLeaderBoards>() != nullptr; }}};
    for (const auto& [button, isOpen] : openers) {
        tap(button);
        EXPECT_TRUE(isOpen()) << button;
        // Closed through the base class, so the loop need not know how each dialog names its close
        // button. The dialog must be gone before the next tap, which aims at the main screen
        // beneath it.
        DialogsManager::instance()->currentDialog()->nativeClose();
        app.advance(1200);
        EXPECT_FALSE(DialogsManager::instance()->currentDialog()) << button;
    }
    // Signed in by the trophy, the sign-in button has gone.
    EXPECT_FALSE(app.visibleNamed("cmdCircleGooglePlus"));
}

TEST_F(Journey, GamesNotWonAddNoStepToTheWinAchievements) {
    // Signs in by the sign-in button itself, without the trophy and its chooser.
    tap("cmdCircleGooglePlus");
    ASSERT_TRUE(SystemManager::instance()->mobile()->gameService()->authenticated());
    // Reports games with no win among them, followed by a rating that has gone down.
    HighscoreManager::updateTotalGamesPlayedAndWon(3, 0, 1, -1);
    HighscoreManager::updateTotalRating(1480, -20);
    // Builds the rows directly, with no dialog open. Row 5 is the one that reads "1 of 100" after
    // a single win, so "not yet" shows that no step was added.
    const auto rows = DialogGameProfile::rows({DialogGameProfile::Page::Achievements, {}});
    EXPECT_EQ(rows[5].value, "not yet");
    // Row 3 is the rating of 2000, which 1480 does not reach.
    EXPECT_EQ(rows[3].value, "not yet");
}

// One language at one shape a run, so that the four runs go side by side.
struct GalleryShape {
    std::string language;
    Size size;
    // Goes into the picture names and the test names. GoogleTest allows just letters, digits and
    // underscores there, so write 3x4 and not 3:4.
    std::string shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GalleryShape. Without it, failures would print the raw bytes of the struct.
void PrintTo(const GalleryShape& gallery, std::ostream* out) {
    *out << gallery.language << " " << gallery.shape;
}

// Does not build on Journey: the test makes its own AppDriver from the size and language of its
// parameter.
class DialogGallery : public ::testing::TestWithParam<GalleryShape> {};

// Every dialog of these services in both languages at the narrowest and widest shapes, for a
// person to open and judge; no title may show a raw key.
TEST_P(DialogGallery, EveryDialog) {
    const auto& [language, size, shape] = GetParam();
    AppDriver app(AppLaunch{.size = size, .language = language});
    ASSERT_TRUE(app.startUp());
    GameLanguage::instance()->setGameLanguage(language);
    app.advance(3000);
    // A failed ASSERT leaves just the lambda, as in the fixture's tap; the check in shot then
    // stops a picture of nothing.
    const auto tap = [&](const std::string& name) {
        ASSERT_TRUE(app.tapVisible(name)) << name;
        app.advance(1200);
    };
    // Takes the picture and closes the dialog, so each call needs one freshly opened and leaves
    // the main screen free for the next tap. Capturing the names bound from GetParam needs C++20.
    const auto shot = [&](const std::string& what) {
        const auto open =
            std::dynamic_pointer_cast<BaseChessDialog>(DialogsManager::instance()->currentDialog());
        // Cast to the common base, so one lambda serves all these dialogs; it is null when the tap
        // opened none.
        ASSERT_TRUE(open) << what;
        // Text keys are told by their underscore, so a real title must not contain one.
        EXPECT_EQ(open->title()->text().find('_'), std::string::npos) << what;
        app.screenshot("dialog_" + what + "_" + language + "_" + shape);
        open->nativeClose();
        app.advance(1200);
    };
    // Seeded before the first dialog opens, so the pictures show filled bars: 3 wins and 1 draw
    // for game 0, losses alone for game 1.
    model()->gameStatisticChange(0, "win", 3);
    model()->gameStatisticChange(0, "draw", 1);
    model()->gameStatisticChange(1, "lose", 2);
    model()->gameStatisticChange(0, "time", 3725);
    tap("cmdStatistics");
    shot("statistics");
    tap("cmdCircleSettings");
    shot("settings");
    tap("cmdHowToPlay");
    shot("tutorial");
    // The first tap on the trophy also signs in. The later ones need the chooser opened again,
    // because shot closes whatever dialog is current.
    tap("cmdCircleLeaderBoard");
    shot("chooser");
    HighscoreManager::updateTotalRating(1520, 20);
    HighscoreManager::updateTotalGamesPlayedAndWon(4, 1, 1, 1);
    tap("cmdCircleLeaderBoard");
    tap("cmdButton1");
    app.advance(1200);
    shot("leaderboards");
    tap("cmdCircleLeaderBoard");
    tap("cmdButton2");
    app.advance(1200);
    shot("achievements");
}

// The sizes match their labels: 1536 to 2048 is 3 to 4, and 1080 to 2400 is 9 to 20.
INSTANTIATE_TEST_SUITE_P(BothLanguagesAtBothShapes, DialogGallery,
                         ::testing::Values(GalleryShape{"en", {1536, 2048}, "3x4"},
                                           GalleryShape{"ru", {1536, 2048}, "3x4"},
                                           GalleryShape{"en", {1080, 2400}, "9x20"},
                                           GalleryShape{"ru", {1080, 2400}, "9x20"}),
                         [](const ::testing::TestParamInfo<GalleryShape>& entry) {
                             // Gives names such as en_3x4. Both halves are needed, since
                             // GoogleTest requires the names within a suite to be unique.
                             return entry.param.language + "_" + entry.param.shape;
                         });

}  // namespace
}  // namespace trivok
