/*
 * Tests the end-of-game dialog and the offer to resume an unfinished game in three ways: static
 * helpers fed with small hand-made records or engines, live dialogs driven by simulated taps and
 * the back key, and screenshots taken once per language. The records come from `finished`, which
 * needs a main loop installed first, either by RecordClock or by a started AppDriver. Dialogs open
 * through static `show` calls and are found again through the DialogsManager singleton. Time moves
 * only when a test advances the app, so what happens at a tap can be told apart from what happens
 * after the hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/worker/GameEngines.hpp"
#include "engine/base/GameEngine.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/gameViews/game02Items/Chess2CellView.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/endGame/DialogEndGame.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

constexpr Colour W = ChessCodes::COLOR_WHITE, B = ChessCodes::COLOR_BLACK,
                 R = ChessCodes::COLOR_RED;

// The member order matters, because the tests fill seats by position: {W, false, true, 1, 1500,
// -12} is a human white seat, marked as me, that finished second and lost 12 points. `place`
// counts from zero, and seats that share a place repeat the number.
struct SeatResult {
    Colour colour;
    bool ai = false;
    bool me = false;
    int place = 0;
    int rating = 1500;
    int delta = 0;
};

// A finished game's record as the game flow leaves it for the dialog.
std::shared_ptr<GameSessionInfoVO> finished(int form, std::vector<SeatResult> seats, bool draw,
                                            bool cheated = false, int seconds = 754) {
    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = form;
    for (const SeatResult& s : seats) {
        const auto seat = game->addPlayer(s.colour, s.ai, s.me);
        seat->place = s.place;
        seat->pvpRating = s.rating;
        seat->gameEndRatingDelta = s.delta;
        // The rating after the game is derived here so that it can't disagree with the delta: 1500
        // and -12 give 1488.
        seat->gameEndRating = s.rating + s.delta;
    }
    game->gameOver = true;
    game->gameEndIsDraw = draw;
    game->gameEndHasCheated = cheated;
    // Has to follow the loop, since it asks about the seats just added. The rating is marked for
    // update only if no second human is found.
    game->gameEndNeedUpdateRating = !game->getHumanEnemy(1);
    game->gameEndTimeSecondsSpent = seconds;
    return game;
}

// The records stamp themselves with the loop's clock.
struct RecordClock {
    // The constructor body runs after the members are built, so the loop is already alive when its
    // address is installed, even though it is declared last.
    RecordClock() { Loop::installMain(&loop); }
    // Uninstalls before the member is destroyed, so no pointer to a dead loop stays behind. It
    // sets null and doesn't bring back a loop that was installed earlier.
    ~RecordClock() { Loop::installMain(nullptr); }
    VirtualLoop loop;
};

// In a game with a winner the buckets run from best place to worst, and in two-player chess the
// loser gets none. In a three-player draw the middle bucket goes to W, the seat marked as me, even
// when its place is 2; the others follow by place.
TEST(EndGamePodium, BucketsFollowTheFormTheDrawAndTheSharedFirstPlace) {
    const RecordClock clock;
    constexpr int C2 = GameSessionInfoVO::GAME_CHESS2, C3 = GameSessionInfoVO::GAME_TRIVOK;
    struct Expected {
        // A fraction such as 0.52 that positions the bucket, not the finishing rank that
        // SeatResult calls place.
        double place, size;
        const char* label;
        Colour seat;
    };
    struct Case {
        const char* name;
        std::shared_ptr<GameSessionInfoVO> game;
        std::vector<Expected> buckets;
    };
    const std::vector<Case> cases = {
        {"two, won",
         finished(C2, {{W, false, true, 0}, {B, true, false, 1}}, false),
         {{0.5, 0.8, "dlg_end_winner", W}}},
        {"two, draw",
         finished(C2, {{W, false, true, 0}, {B, true, false, 0}}, true),
         {{0.33, 0.7, "dlg_end_draw", W}, {0.66, 0.7, "dlg_end_draw", B}}},
        {"three, places 0 1 2",
         finished(C3, {{W, false, true, 1}, {R, true, false, 0}, {B, true, false, 2}}, false),
         {{0.52, 0.8, "dlg_end_winner", R},
          {0.22, 0.7, "dlg_end_1", W},
          {0.79, 0.55, "dlg_end_2", B}}},
        {"three, first place shared",
         finished(C3, {{W, false, true, 2}, {R, true, false, 0}, {B, true, false, 0}}, false),
         {{0.52, 0.8025, "dlg_end_draw", R},
          {0.22, 0.8025, "dlg_end_draw", B},
          {0.79, 0.495, "dlg_end_2", W}}},
        {"three, draw with places 0 1 2",
         finished(C3, {{W, false, true, 2}, {R, true, false, 0}, {B, true, false, 1}}, true),
         {{0.5, 0.7, "dlg_end_draw", W}, {0.23, 0.7, "", R}, {0.77, 0.7, "", B}}},
        {"three, draw with first place shared",
         finished(C3, {{W, false, true, 0}, {R, true, false, 2}, {B, true, false, 0}}, true),
         {{0.5, 0.749, "dlg_end_draw", W}, {0.23, 0.749, "dlg_end_draw", B}, {0.77, 0.63, "", R}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto buckets = DialogEndGame::buckets(*c.game);
        // Fatal on purpose: the loop below indexes both lists with one counter, so unequal lengths
        // would read past the end of the shorter.
        ASSERT_EQ(buckets.size(), c.buckets.size());
        for (std::size_t i = 0; i < buckets.size(); ++i) {
            EXPECT_DOUBLE_EQ(buckets[i].place, c.buckets[i].place) << i;
            // Compared with a tolerance, so a size reached by multiplication, with its rounding,
            // still matches the literal.
            EXPECT_NEAR(buckets[i].size, c.buckets[i].size, 1e-9) << i;
            EXPECT_EQ(buckets[i].label, c.buckets[i].label) << i;
            // Stops the test before the next line dereferences a null seat.
            ASSERT_NE(buckets[i].seat, nullptr) << i;
            EXPECT_EQ(buckets[i].seat->color, c.buckets[i].seat) << i;
        }
    }
}

// A win title needs sole first place. Sharing first gives the neutral title, as do a draw and a
// game between two people, while second of three already counts as lost. The change text puts the
// sign between the numbers, so 1500 and -12 read "1500 - 12:", and a zero delta reads "still".
TEST(EndGameTexts, TitleAndRatingRowByOutcome) {
    constexpr int C2 = GameSessionInfoVO::GAME_CHESS2, C3 = GameSessionInfoVO::GAME_TRIVOK;
    using Note = DialogEndGame::RatingNote;
    struct Case {
        const char* name;
        std::shared_ptr<GameSessionInfoVO> game;
        const char* title;
        Note note;
        const char* change;
    };
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    // Built after startUp, because this test has no RecordClock and the records take their time
    // stamp from the main loop.
    const std::vector<Case> cases = {
        {"won", finished(C2, {{W, false, true, 0, 1500, 12}, {B, true, false, 1}}, false),
         "dlg_end_title_win", Note::Shown, "1500 + 12:"},
        {"lost", finished(C2, {{W, false, true, 1, 1500, -12}, {B, true, false, 0}}, false),
         "dlg_end_title_lose", Note::Shown, "1500 - 12:"},
        {"draw", finished(C2, {{W, false, true, 0}, {B, true, false, 0}}, true), "dlg_end_title",
         Note::Shown, "still"},
        {"two people here", finished(C2, {{W, false, true, 1}, {B, false, false, 0}}, false),
         "dlg_end_title", Note::Unrated, "still"},
        {"won after a hint", finished(C2, {{W, false, true, 0}, {B, true, false, 1}}, false, true),
         "dlg_end_title_win", Note::Cheated, "still"},
        {"three, first shared by me",
         finished(C3, {{W, false, true, 0}, {R, true, false, 2}, {B, true, false, 0}}, false),
         "dlg_end_title", Note::Shown, "still"},
        {"three, last while two share first",
         finished(C3, {{W, false, true, 2}, {R, true, false, 0}, {B, true, false, 0}}, false),
         "dlg_end_title_lose", Note::Shown, "still"},
        {"three, second",
         finished(C3, {{W, false, true, 1}, {R, true, false, 0}, {B, true, false, 2}}, false),
         "dlg_end_title_lose", Note::Shown, "still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DialogEndGame::titleKey(*c.game), c.title);
        EXPECT_EQ(DialogEndGame::ratingNote(*c.game), c.note);
        EXPECT_EQ(DialogEndGame::ratingChangeText(*c.game), c.change);
    }
}

class EndAndRestoreDialogs : public ::testing::Test {
  protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on a
    // running app.
    void SetUp() override { ASSERT_TRUE(app.startUp()); }

    // Call after `show`. Yields null when no dialog is open or the current one is of another type,
    // which is why callers check the result before using it.
    template <class T>
    std::shared_ptr<T> open() {
        app.advance(700);  // past the fly-in
        return std::dynamic_pointer_cast<T>(DialogsManager::instance()->currentDialog());
    }
    // Presses and releases at the centre of the node with the same touch id, so the two count as
    // one tap. The node must have reached its resting position first, which `open` sees to.
    void tap(const Node& node) {
        const Rect r = node.bounds(nullptr);
        const Point at{r.x + r.width / 2, r.y + r.height / 2};
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }
    // The lambdas capture the fixture while EVENTS is a singleton that outlives it, so they must
    // not run once the fixture is gone; `owner` is the token they are registered under.
    void countEndEvents() {
        EVENTS::instance().listen(EVENTS::ev_ENDGAME_CLOSED, owner, [this](int&) { ++home; });
        EVENTS::instance().listen(EVENTS::ev_ENDGAME_CLOSED_RESTART, owner,
                                  [this](int&) { ++replay; });
    }

    // Declared first and therefore destroyed last, so `owner` is released while the app still
    // exists.
    AppDriver app;
    std::shared_ptr<int> owner = std::make_shared<int>();
    int home = 0, replay = 0;
};

TEST_F(EndAndRestoreDialogs, EachEndButtonActsOnceAfterTheDialogHasGoneAndTheBackKeyNever) {
    countEndEvents();
    const auto game = [] {
        return finished(GameSessionInfoVO::GAME_CHESS2, {{W, false, true, 0}, {B, true, false, 1}},
                        false, false, 3599);
    };
    struct Case {
        const char* control;
        int home, replay;
    };
    // Home and close both report the same event, replay reports the other, and the back key closes
    // the dialog without reporting either.
    for (const Case c : {Case{"cmdHome", 1, 0}, Case{"cmdCloseDialog", 1, 0},
                         Case{"cmdReplay", 0, 1}, Case{"back", 0, 0}}) {
        SCOPED_TRACE(c.control);
        // The listeners stay registered for the whole test, so the counts must start from zero on
        // each pass.
        home = replay = 0;
        DialogEndGame::show(game());
        const auto end = open<DialogEndGame>();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getUIText("txtTime")->text(), "59:59");
        if (std::string(c.control) == "back") {
            app.display->backKey().emit();
        } else {
            tap(*end->getUIItem(c.control));
        }
        EXPECT_EQ(home + replay, 0);  // nothing until the hide has run
        app.advance(600);
        EXPECT_EQ(DialogsManager::instance()->currentDialog(), nullptr);
        // An exact count, so an event sent twice fails just like one that is missing.
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(replay, c.replay);
    }
    // From one hour on, the text gains an hours part: 3605 seconds is 1 hour, 0 minutes and 5
    // seconds, with minutes and seconds padded to two digits.
    DialogEndGame::show(finished(GameSessionInfoVO::GAME_CHESS2,
                                 {{W, false, true, 0}, {B, true, false, 1}}, false, false, 3605));
    EXPECT_EQ(open<DialogEndGame>()->getUIText("txtTime")->text(), "1:00:05");
}

TEST_F(EndAndRestoreDialogs, TheRestoreOfferQuotesThePointsAndMarksTheLastMoves) {
    // Zero points drops the second sentence, -1 takes the singular, and larger losses the plural.
    // The number is shown without its sign.
    EXPECT_EQ(DialogRestoreGame::message("a few minutes ago", 0),
              "You have a game that was not finished. It was started a few minutes ago.");
    EXPECT_EQ(DialogRestoreGame::message("x", -1),
              "You have a game that was not finished. It was started x.\n"
              "Leaving it costs 1 point of rating.");
    EXPECT_TRUE(
        DialogRestoreGame::message("x", -12).ends_with("\nLeaving it costs 12 points of rating."));

    auto two = makeGameEngine(GameTypes::CHESS2, nullptr, EngineParams{0});
    two->reset();
    // Cells are counted row by row from a8 = 0, so e2 is 6 * 8 + 4 = 52 and f3 is 5 * 8 + 5 = 45.
    two->applyPosition("52-36;12-28;62-45");  // e2-e4 e7-e5 g1-f3
    // Pairs of from and to, newest move first, one for each player. 52-36 is left out because the
    // same side has since played 62-45.
    EXPECT_EQ(DialogRestoreGame::previousMoves(*two, true), (std::vector<int>{62, 45, 12, 28}));

    std::vector<bool> answers;
    for (const char* control : {"cmdOK", "cmdNo", "back"}) {
        SCOPED_TRACE(control);
        auto session = std::make_shared<GameSessionInfoVO>();
        session->gameIndex = GameSessionInfoVO::GAME_CHESS2;
        // Ownership of the engine passes to the dialog, so `two` is empty until it is refilled
        // below. Only the first pass gets the engine with the moves played, so "cmdOK", which
        // checks the board, has to stay first in the list.
        DialogRestoreGame::show(
            {session, std::shared_ptr<GameEngine>(std::move(two)), -12, "x",
             Callback<bool>::unowned([&](bool yes) { answers.push_back(yes); })});
        two = makeGameEngine(GameTypes::CHESS2, nullptr, EngineParams{0});
        const auto offer = open<DialogRestoreGame>();
        ASSERT_NE(offer, nullptr);
        if (std::string(control) == "cmdOK") {
            ASSERT_NE(offer->field2(), nullptr);
            EXPECT_NE(offer->field2()->cellView(45)->cellData(), 0);  // the knight on f3
            EXPECT_EQ(offer->field2()->cellView(62)->cellData(), 0);
        }
        if (std::string(control) == "back") {
            app.display->backKey().emit();
        } else {
            tap(*offer->getUIItem(control));
        }
        // Read after the tap and before time moves. An answer given at once would already be
        // counted here and fail the check below, so this proves that it waits for the hide.
        const std::size_t before = answers.size();
        app.advance(600);
        EXPECT_EQ(answers.size(), before + 1) << control;
    }
    // The back key answers no, the same as the refusal button; it doesn't leave the caller without
    // an answer.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

TEST(RestorePreview, ThreePlayersMarkOneMoveOfEachPlayerStillIn) {
    const RecordClock clock;
    auto three = makeGameEngine(GameTypes::TRIVOK, nullptr, EngineParams{0});
    three->reset();
    EXPECT_TRUE(DialogRestoreGame::previousMoves(*three, false).empty());
    three->applyPosition("122-110;13-25;67-91;138-115");
    // The expected list holds one move per living player, so its length is only right with three
    // of them.
    ASSERT_EQ(three->playersAliveCount(), 3);
    // The fourth move, 138-115, is the first player's second turn and replaces 122-110. The rest
    // follow backwards in time: 67-91, then 13-25.
    EXPECT_EQ(DialogRestoreGame::previousMoves(*three, false),
              (std::vector<int>{138, 115, 67, 91, 13, 25}));
}

// One language a run, so that both go side by side.
class EndAndRestorePictures : public ::testing::TestWithParam<std::string> {};

TEST_P(EndAndRestorePictures, EveryEndCaseAndTheOffer) {
    // The records below are built before the app exists, so this supplies their clock. Being
    // declared first, it also outlives the app.
    const RecordClock clock;
    constexpr int C2 = GameSessionInfoVO::GAME_CHESS2, C3 = GameSessionInfoVO::GAME_TRIVOK;
    struct Shot {
        const char* name;
        std::shared_ptr<GameSessionInfoVO> game;
    };
    const std::vector<Shot> shots = {
        {"won", finished(C2, {{W, false, true, 0, 1500, 12}, {B, true, false, 1}}, false)},
        {"lost", finished(C2, {{W, false, true, 1, 1500, -12}, {B, true, false, 0}}, false)},
        {"draw", finished(C2, {{W, false, true, 0}, {B, true, false, 0}}, true)},
        {"two_people", finished(C2, {{W, false, true, 1}, {B, false, false, 0}}, false)},
        {"won_after_hint", finished(C2, {{W, false, true, 0}, {B, true, false, 1}}, false, true)},
        {"three_places",
         finished(C3, {{W, false, true, 0, 1500, 14}, {R, true, false, 1}, {B, true, false, 2}},
                  false, false, 3605)},
        {"three_second",
         finished(C3, {{W, false, true, 1, 1500, -3}, {R, true, false, 0}, {B, true, false, 2}},
                  false)},
        {"three_draw_shared",
         finished(C3, {{W, false, true, 0}, {R, true, false, 2}, {B, true, false, 0}}, true)},
        {"three_draw_places",
         finished(C3, {{W, false, true, 2}, {R, true, false, 0}, {B, true, false, 1}}, true)},
        {"three_shared_first",
         finished(C3, {{W, false, true, 2, 1500, -16}, {R, true, false, 0}, {B, true, false, 0}},
                  false)},
    };
    const std::string& language = GetParam();
    fakes::AppLaunch launch;
    launch.language = language;
    AppDriver app(launch);
    ASSERT_TRUE(app.startUp());
    GameLanguage::instance()->setGameLanguage(language);
    for (const Shot& shot : shots) {
        DialogEndGame::show(shot.game);
        app.advance(700);
        // Only checks that a picture was produced, not what it shows. The language in the name, as
        // in "end_won_en", keeps the two runs from writing to the same name.
        EXPECT_FALSE(app.screenshot("end_" + std::string(shot.name) + "_" + language).empty());
        // Clears the dialog so that the next shot starts with none open.
        DialogsManager::instance()->closeAllDialogs();
    }
    for (const int form : {C2, C3}) {
        auto session = std::make_shared<GameSessionInfoVO>();
        session->gameIndex = form;
        auto engine = std::shared_ptr<GameEngine>(makeGameEngine(
            form == C2 ? GameTypes::CHESS2 : GameTypes::TRIVOK, nullptr, EngineParams{0}));
        engine->reset();
        // The three-player offer stays at the starting position, so it shows the case with no last
        // moves and, with 0 points below, no cost sentence.
        if (form == C2) engine->applyPosition("52-36;12-28;62-45;1-18");
        // The "ago_6" text is looked up at this moment, so the language must be set before. The
        // answer callback is left empty because no button is tapped here.
        DialogRestoreGame::show(
            {session, engine, form == C2 ? -12 : 0, LanguageManager::get("ago_6"), {}});
        app.advance(700);
        EXPECT_FALSE(
            app.screenshot("restore_" + std::string(form == C2 ? "chess2_" : "trivok_") + language)
                .empty());
        DialogsManager::instance()->closeAllDialogs();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EndAndRestorePictures, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& entry) {
                             // The value becomes part of the test name, where the framework
                             // accepts only letters, digits and underscores; a code with a hyphen
                             // would need converting.
                             return entry.param;
                         });

}  // namespace
}  // namespace trivok
