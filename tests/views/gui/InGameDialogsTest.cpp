/*
 * Drives the promotion dialog and the in-game menu through a started application, pressing touches
 * at the positions of the real nodes. A dialog is opened by its static show, then picked up as the
 * current dialog of DialogsManager; its outcome reaches the test through a callback or an event
 * listener that stores it in a local vector. The last test takes screenshots of both dialogs in
 * two languages and checks only that each result is not empty.
 */
#include <gtest/gtest.h>

#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "platform/display/Image.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/inGame/DialogInGameMenu.hpp"
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// Googletest builds a new fixture for each test, so each one starts its own AppDriver. A failed
// start-up ends the test in SetUp, before its body runs.
class InGameDialogs : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.startUp()); }

    [[nodiscard]] std::shared_ptr<BaseDialogEx> current() const {
        return DialogsManager::instance()->currentDialog();
    }
    void tap(Point at) {
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }
    // Taps the middle of the node's bounds: a rectangle at x 100 that is 40 wide is pressed at x
    // 120.
    void tap(const Node& node) {
        const Rect r = node.bounds(nullptr);
        tap(Point{r.x + r.width / 2, r.y + r.height / 2});
    }
    // The callback keeps a reference to answers and is given no owner, so the caller's vector has
    // to outlive the dialog. It also checks that the cell passed to show, 3 and 7, comes back
    // unchanged. The result is null when the current dialog is of another type, which is why
    // callers assert on it first.
    std::shared_ptr<DialogTransformPawn> openPawn(Colour color, std::vector<PieceBit>& answers) {
        auto onComplete =
            Callback<PieceBit, CellPoint>::unowned([&answers](PieceBit piece, CellPoint point) {
                EXPECT_EQ(point.x, 3);
                EXPECT_EQ(point.y, 7);
                answers.push_back(piece);
            });
        DialogTransformPawn::show({std::move(onComplete), CellPoint{3, 7}, color});
        return std::dynamic_pointer_cast<DialogTransformPawn>(current());
    }

    AppDriver app;
};

TEST_F(InGameDialogs, APieceChosenByATapComesBackWithItsCodeAfterTheDialogHasGone) {
    struct Case {
        Colour color;
        const char* letter;
    };
    for (const Case c : {Case{ChessCodes::COLOR_WHITE, "w"}, Case{ChessCodes::COLOR_BLACK, "b"},
                         Case{ChessCodes::COLOR_RED, "r"}}) {
        EXPECT_EQ(DialogTransformPawn::colorLetter(c.color), c.letter);
        for (std::size_t i = 0; i < 4; ++i) {
            // A new vector for each piece, so comparing it with a one-element list also shows that
            // the choice was reported exactly once.
            std::vector<PieceBit> answers;
            const auto dialog = openPawn(c.color, answers);
            ASSERT_NE(dialog, nullptr);
            ASSERT_NE(dialog->buckets()[i], nullptr);
            // The lambda works out the bucket's centre before the press is delivered, because the
            // press itself makes the dialog go away.
            app.display->touches().press(1, [&] {
                const Rect r = dialog->buckets()[i]->bounds(nullptr);
                return Point{r.x + r.width / 2, r.y + r.height / 2};
            }());
            // Chosen on the touch going down, not on its release.
            EXPECT_EQ(answers, std::vector<PieceBit>{DialogTransformPawn::FIGURE_CODES[i]});
            EXPECT_EQ(current(), nullptr);
            // Ends touch 1 so that the next round can press with the same id. The position does
            // not matter, as the choice is already made.
            app.display->touches().release(1, Point{});
        }
    }
}

TEST_F(InGameDialogs, ATouchOffTheBucketsOrTheBackKeyClosesWithoutAChoice) {
    std::vector<PieceBit> answers;
    const auto dialog = openPawn(ChessCodes::COLOR_WHITE, answers);
    ASSERT_NE(dialog, nullptr);
    tap(Point{5, 5});       // the dark overlay
    tap(*dialog->title());  // the frame
    // Neither tap closes the dialog: the very same object is still current. It is nativeClose that
    // takes it away, with no answer recorded.
    EXPECT_EQ(current(), dialog);
    dialog->nativeClose();
    EXPECT_EQ(current(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(InGameDialogs, TheMenuHandsItsCloseToTheGameFlowAndSaysWhenItHasClosed) {
    int closed = 0;
    std::vector<MenuAction> quits;
    const auto owner = std::make_shared<int>();
    EVENTS::instance().listen(EVENTS::ev_GAME_MENU_CLOSED, owner, [&closed](int&) { ++closed; });
    // The action is copied into quits so that its callback can be run later, after the menu has
    // been checked to be still open.
    EVENTS::instance().listen(
        EVENTS::ev_QUIT_CLICKED, owner,
        [&quits](int&, std::string_view, MenuAction& a) { quits.push_back(a); });

    DialogInGameMenu::show(GameMenuParams{false, true});
    auto menu = std::dynamic_pointer_cast<DialogInGameMenu>(current());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title()->text(), BaseChessDialog::LANG("dlg_menu_title_paused"));
    tap(*menu->button("cmdHome"));
    ASSERT_EQ(quits.size(), 1U);
    EXPECT_EQ(current(), menu);  // open until the game flow has quit
    // Here the test plays the part of the game flow: running the stored callback closes the menu
    // and raises the closed event once.
    quits[0].eventCallback();
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(closed, 1);

    // These parameters lead to the plain title, where the first menu had the paused one.
    DialogInGameMenu::show(GameMenuParams{true, std::nullopt});
    menu = std::dynamic_pointer_cast<DialogInGameMenu>(current());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title()->text(), BaseChessDialog::LANG("dlg_menu_title"));
    std::vector<MenuAction> restarts;
    EVENTS::instance().listen(
        EVENTS::ev_RESTART_CLICKED, owner,
        [&restarts](int&, std::string_view, MenuAction& a) { restarts.push_back(a); });
    tap(*menu->button("cmdReplay"));  // greyed online
    EXPECT_TRUE(restarts.empty());
    // Play closes the menu without any callback being run by the test. The count is 2 because it
    // carries on from the first menu.
    tap(*menu->button("cmdPlay"));
    EXPECT_EQ(current(), nullptr);
    EXPECT_EQ(closed, 2);
}

TEST(InGameDialogPictures, PromotionForBothColoursAndTheMenuInBothLanguages) {
    for (const char* language : {"en", "ru"}) {
        fakes::AppLaunch launch;
        launch.language = language;
        AppDriver app(launch);
        ASSERT_TRUE(app.startUp());
        // The language manager is one per process; the run's own language is set through the
        // switch.
        GameLanguage::instance()->setGameLanguage(language);
        const std::string lang = language;
        for (const Colour color : {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK}) {
            // The callback is left empty, since no piece is chosen here. The pictures get names
            // such as promotion_w_en.
            DialogTransformPawn::show({{}, CellPoint{0, 0}, color});
            EXPECT_FALSE(
                app.screenshot("promotion_" + DialogTransformPawn::colorLetter(color) + "_" + lang)
                    .empty());
            // Closes the dialog before the next one opens, so that each picture shows a single
            // dialog.
            DialogsManager::instance()->closeAllDialogs();
        }
        DialogInGameMenu::show(GameMenuParams{false, true});
        EXPECT_FALSE(app.screenshot("ingame_menu_" + lang).empty());
        DialogsManager::instance()->closeAllDialogs();
    }
}

}  // namespace
}  // namespace trivok
