/*
 * Checks how dialogs are queued, shown, animated, answered and dropped, and how their views are
 * built from a layout. Requests go through the one DialogsManager, which shows a dialog at once,
 * puts it on top or keeps it waiting until the open ones have gone. Most queue tests use a dialog
 * without motion, so that opening and closing are finished when the call returns; the others move
 * the app's clock by hand. The later tests cover buttons, text fields with their raised copies and
 * the layout builder on a small layout of its own. The last test saves pictures in two languages.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/dialogs/DialogMessageBox.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/GUIConstructor.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/ButtonText.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

// A dialog with the message box's frame, its title and a close button, flying in and out.
class SampleDialog : public BaseChessDialog {
  public:
    using BaseChessDialog::BaseChessDialog;
    static inline std::string JSON_NAME = "SampleDialog";
    // The layout entry is looked up by this name, so the class borrows the message box's frame
    // while its JSON_NAME stays its own.
    [[nodiscard]] std::string jsonName() const override { return "DialogMessageBox"; }
    int shown = 0;

  protected:
    void initGraphics() override {
        // The base builds the items from the layout, so the lookups by name below find nothing
        // before it has run.
        BaseChessDialog::initGraphics();
        // The cast throws std::bad_any_cast unless the data holds exactly a std::string, so each
        // request for this class needs parameters made by titled().
        setDialogTitle(std::any_cast<std::string>(params.data));
        initCloseButton();
        if (const auto yes = getUIItem("cmdYes")) yes->setVisible(false);
        if (const auto message = getUIText("txtMessage")) {
            message->setAlign(HAlign::Center, VAlign::Center);
            textFieldSetText(*message, LANG("ratebox_msg"));
            // The raised copy is made after the text and alignment are set, so it is created from
            // the finished field.
            textFieldCreateBevel(*message, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
        }
        // The box's "no" button is the close button here.
        if (auto no = std::dynamic_pointer_cast<ButtonCircleDialogClose>(getUIItem("cmdNo"))) {
            cmdCloseDialog = no;
            no->onClickedCallback =
                Callback<>(std::static_pointer_cast<SampleDialog>(shared_from_this()),
                           [](SampleDialog& dialog) { dialog.onCloseDialogButtonClicked(); });
        }
    }
    // Counts how often the show has ended, which lets a test tell a show that was cut short but
    // completed from one that ended twice.
    void onAnimateShowCompleted() override {
        ++shown;
        BaseChessDialog::onAnimateShowCompleted();
    }
};

// The same without motion.
class StillDialog : public SampleDialog {
  public:
    // With the animation off, a close has taken full effect by the time nativeClose() returns, so
    // the tests can check the next dialog without moving the clock.
    explicit StillDialog(ViewParams p) : SampleDialog(std::move(p)) { noAnimation = true; }
    static inline std::string JSON_NAME = "StillDialog";
};

// A dialog whose entry the layout file lacks.
class UnlaidDialog : public BaseChessDialog {
  public:
    using BaseChessDialog::BaseChessDialog;
    static inline std::string JSON_NAME = "UnlaidDialog";
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
};

ViewParams titled(const std::string& title) {
    ViewParams params;
    // The data is a std::any and keeps the type it is given. The string must go in as a
    // std::string, because a plain character pointer would fail the cast in initGraphics().
    params.data = title;
    return params;
}

class Dialogs : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.startUp()); }

    DialogsManager& manager() { return *DialogsManager::instance(); }
    [[nodiscard]] std::string currentTitle() {
        const auto& dialog = manager().currentDialog();
        auto* chess = dynamic_cast<BaseChessDialog*>(dialog.get());
        // An empty title stands for no dialog, a dialog of another kind or one without a title
        // field. The cast of a null pointer gives null, so no separate check is needed.
        return chess && chess->title() ? chess->title()->text() : "";
    }
    void open(const std::string& title, bool onTop = false) {
        manager().showDialog(DialogClass::of<StillDialog>(), titled(title), onTop);
    }
    void closeCurrent() {
        auto* dialog = dynamic_cast<BaseChessDialog*>(manager().currentDialog().get());
        // A failed assertion here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_NE(dialog, nullptr);
        dialog->nativeClose();
    }
    // A tap through hit testing at the middle of `node` on the stage.
    void tap(const Node& node, Point offset = {}) {
        // The touch is sent to the stage and has to find its target by hit testing, so a node that
        // is covered or not touchable won't get it.
        const Rect r = node.bounds(nullptr);
        const Point at{r.x + r.width / 2 + offset.x, r.y + r.height / 2 + offset.y};
        app.display->touches().press(1, at);
        app.display->touches().release(1, at);
    }

    AppDriver app;
};

TEST_F(Dialogs, OneAtATimeFirstInFirstOutAndOnTopOnRequest) {
    open("A");
    EXPECT_EQ(currentTitle(), "A");
    open("B");
    open("C");
    EXPECT_EQ(currentTitle(), "A");
    // Only B and C are counted: A is open and no longer a waiting request.
    EXPECT_EQ(manager().waiting(), 2u);

    // On top means past the queue as well: D shows before B and C, which asked earlier. Closing D
    // uncovers A and starts none of the waiting ones.
    open("D", true);  // over A at once
    EXPECT_EQ(currentTitle(), "D");
    EXPECT_EQ(manager().openDialogs().size(), 2u);
    closeCurrent();
    EXPECT_EQ(currentTitle(), "A");  // the waiting ones only once A has gone too
    closeCurrent();
    EXPECT_EQ(currentTitle(), "B");
    closeCurrent();
    EXPECT_EQ(currentTitle(), "C");
    closeCurrent();
    EXPECT_EQ(manager().currentDialog(), nullptr);
    EXPECT_TRUE(manager().openDialogs().empty());
}

TEST_F(Dialogs, CloseAllDropsSilentlyAndKeepsWhatItIsTold) {
    int allClosed = 0;
    const auto listener = std::make_shared<int>(0);
    // The signal belongs to the class while the counter is a local, so the callback is given an
    // owner that ends with this test.
    DialogsManager::allClosed().add(Callback<>(listener, [&allClosed] { ++allClosed; }));
    open("W");
    open("B", true);
    const auto top = manager().currentDialog();
    open("queued");
    // W goes and the top dialog stays. As one dialog is still open, the queued request doesn't
    // move up and the signal stays silent.
    manager().closeAllDialogs({}, {top});
    EXPECT_EQ(manager().currentDialog(), top);  // kept, still current
    EXPECT_EQ(manager().openDialogs().size(), 1u);
    EXPECT_EQ(allClosed, 0);

    manager().closeAllDialogs();  // the last one gone: the oldest waiting request shows
    EXPECT_EQ(currentTitle(), "queued");
    EXPECT_EQ(allClosed, 0) << "a dialog is open again";

    open("later");
    // Closing alone would bring "later" up next. With the queue emptied first nothing follows the
    // last dialog, and the signal fires for the first time.
    manager().clearStack();
    manager().closeAllDialogs();
    EXPECT_EQ(manager().currentDialog(), nullptr);
    EXPECT_TRUE(manager().openDialogs().empty());
    EXPECT_EQ(allClosed, 1) << "the background's hold waits for this";

    // A message box dropped this way never answers.
    int answers = 0;
    const auto anchor = std::make_shared<int>(0);
    DialogMessageBox::show("m", "t", Callback<bool>(anchor, [&answers](bool) { ++answers; }));
    // The first list names classes to keep. The open box is not a StillDialog, so it is dropped,
    // and its callback stays silent because being dropped is not an answer.
    manager().closeAllDialogs({DialogClass::of<StillDialog>()});
    EXPECT_TRUE(manager().openDialogs().empty());
    EXPECT_EQ(answers, 0);
}

TEST_F(Dialogs, ADialogWithoutAnEntryFailsWithoutBlockingTheQueue) {
    // For an ordinary request the build runs inside showDialog, so the caller gets the exception.
    // The manager must have let go of the failed dialog by then, or the next request would wait
    // behind it for good.
    EXPECT_THROW(manager().showDialog(DialogClass::of<UnlaidDialog>()), std::runtime_error);
    EXPECT_EQ(manager().currentDialog(), nullptr);
    EXPECT_TRUE(manager().openDialogs().empty());
    open("next");
    EXPECT_EQ(currentTitle(), "next");
}

TEST_F(Dialogs, AHeavyDialogIsMadeBehindTheLockOnLaterTurns) {
    std::vector<std::string> steps;
    const auto anchor = std::make_shared<int>(0);
    manager().showDialog(DialogClass::of<SampleDialog>(), titled("heavy"), false, true,
                         Callback<>(anchor, [&steps] { steps.push_back("lock"); }),
                         Callback<>(anchor, [&steps] { steps.push_back("unlock"); }));
    // When the call returns only the lock callback has run and no dialog exists yet. The first
    // turn of the clock makes the dialog and the second one unlocks.
    EXPECT_EQ(steps, std::vector<std::string>{"lock"});
    EXPECT_EQ(manager().currentDialog(), nullptr);
    app.advance(1);
    ASSERT_NE(manager().currentDialog(), nullptr);
    app.advance(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"lock", "unlock"}));
    app.advance(20);
    EXPECT_EQ(currentTitle(), "heavy");

    // Behind an open dialog a heavy request waits and is later shown the ordinary way.
    manager().showDialog(DialogClass::of<StillDialog>(), titled("after"), false, true,
                         Callback<>(anchor, [&steps] { steps.push_back("lock again"); }));
    // The count stays at 2 because a queued heavy request doesn't run its lock callback while it
    // waits.
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(manager().waiting(), 1u);
}

TEST_F(Dialogs, AHeavyDialogIsBuiltBeforeTheUnlockAndDroppedWhenItsBuildFails) {
    std::vector<std::string> steps;
    const auto anchor = std::make_shared<int>(0);
    manager().showDialog(DialogClass::of<SampleDialog>(), titled("heavy"), false, true, {},
                         Callback<>(anchor, [&] {
                             // By the unlock the dialog stands built, its title set.
                             steps.push_back("unlock " + currentTitle());
                         }));
    // Two separate turns are needed, since making the dialog and unlocking happen on different
    // ones.
    app.advance(1);
    app.advance(1);
    EXPECT_EQ(steps, std::vector<std::string>{"unlock heavy"});
    closeCurrent();
    // This dialog has motion, so the close needs time to fly out before the next request can find
    // an empty screen.
    app.advance(1000);

    // A dialog whose build throws leaves nothing behind to swallow the touches.
    manager().showDialog(DialogClass::of<UnlaidDialog>(), {}, false, true, {},
                         Callback<>(anchor, [&] { steps.push_back("unlock"); }));
    open("waiting");  // queued behind the heavy one
    app.advance(1);
    app.advance(1);
    // The unlock has to come even when the build fails, or the lock would never be lifted. The
    // last entry was "unlock heavy" before, so a plain "unlock" can only be the new one.
    EXPECT_EQ(steps.back(), "unlock");
    EXPECT_EQ(manager().openDialogs().size(), 1u);
    EXPECT_EQ(currentTitle(), "waiting");
}

TEST_F(Dialogs, DroppingTheCurrentDialogMakesTheTopmostKeptOneCurrent) {
    open("kept");
    const auto kept = manager().currentDialog();
    open("dropped", true);
    // The dropped dialog was the current one, so the manager has to pick a new current from those
    // kept. Otherwise "kept" would be on screen with nothing to close it.
    manager().closeAllDialogs({}, {kept});
    EXPECT_EQ(manager().currentDialog(), kept);
    closeCurrent();  // the back key reaches it
    EXPECT_TRUE(manager().openDialogs().empty());
}

TEST_F(Dialogs, ADialogDestroysTheControlsBelowIt) {
    open("with a control");
    const auto dialog = manager().currentDialog();
    // The two sprites are nested, so the check covers children of children. The local pointers
    // keep both alive after the close, which is what allows them to be asked at all.
    auto holder = std::make_shared<SpriteEx>();
    auto control = std::make_shared<SpriteEx>();
    holder->addChild(control);
    dialog->body()->addChild(holder);
    closeCurrent();
    EXPECT_TRUE(holder->isDestroyed());
    EXPECT_TRUE(control->isDestroyed());
}

TEST_F(Dialogs, TheMessageBoxFitsALongMessageInsideItsBox) {
    // The text is one word of 400 wide letters without a space, so wrapping between words can't
    // make it fit.
    const std::string longText(400, 'W');
    DialogMessageBox::show(longText, "Title", {});
    auto* box = dynamic_cast<DialogMessageBox*>(manager().currentDialog().get());
    ASSERT_NE(box, nullptr);
    const auto message = box->getUIText("txtMessage");
    ASSERT_NE(message, nullptr);
    const Rect laid = message->textBounds();
    EXPECT_LE(laid.height, message->boxHeight());
    EXPECT_LE(laid.width, message->boxWidth());
    box->nativeClose();
}

// A notice asks nothing: its one button stands under the middle of the message and closes it.
TEST_F(Dialogs, ANoticeHasOneButtonUnderTheMiddleOfItsMessage) {
    DialogMessageBox::showNotice("Gone", "Title");
    auto* box = dynamic_cast<DialogMessageBox*>(manager().currentDialog().get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(app.visibleNamed("cmdNo"), nullptr);
    const auto ok = app.visibleNamed("cmdYes");
    const auto message = box->getUIText("txtMessage");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(message, nullptr);
    // The button's x is compared with the middle of the message's box: its left edge plus half its
    // width.
    EXPECT_DOUBLE_EQ(ok->x(), message->x() + message->boxWidth() / 2);
    EXPECT_TRUE(app.tapVisible("cmdYes"));
    EXPECT_TRUE(app.advanceUntil([&] { return manager().currentDialog() == nullptr; }));
}

TEST_F(Dialogs, TheFlyInOvershootsSettlesAndABackKeyClosesOnce) {
    manager().showDialog(DialogClass::of<SampleDialog>(), titled("moving"));
    auto dialog = std::dynamic_pointer_cast<SampleDialog>(manager().currentDialog());
    ASSERT_NE(dialog, nullptr);
    const Rect& screen = GUIConstructor::screenBounds();
    app.advance(100);
    // The expected figures agree with a "back" ease-out over 500 ms. With u = t/500 - 1, the curve
    // 1 + 2.70158u³ + 1.70158u² gives 0.7058 at 100 ms (u = -0.8) and 1.0877 at 250 ms (u = -0.5).
    // Above 1 the dialog has gone beyond its resting place.
    EXPECT_NEAR(dialog->appearing(), 0.7058, 0.02);
    app.advance(150);
    EXPECT_NEAR(dialog->appearing(), 1.0877, 0.02);
    EXPECT_GT(dialog->body()->x(), screen.width / 2);  // past its place
    // This brings the total to 550 ms, enough for the overshoot to settle, so the place and scale
    // can be compared exactly.
    app.advance(300);
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_DOUBLE_EQ(dialog->body()->x(), screen.width / 2);
    EXPECT_DOUBLE_EQ(dialog->body()->y(), screen.height / 2);
    EXPECT_DOUBLE_EQ(dialog->body()->scaleX(), 0.5);

    dialog->nativeClose();
    // The second call stands for a back key pressed again during the fly-out. It must neither cut
    // the motion short nor start another close.
    dialog->nativeClose();
    app.advance(250);
    EXPECT_EQ(manager().currentDialog(), dialog);  // still flying out
    app.advance(300);
    EXPECT_EQ(manager().currentDialog(), nullptr);
    EXPECT_GT(dialog->body() ? dialog->body()->x() : screen.width, screen.width);

    // Closed during its fly-in: the show completes first, then it leaves.
    manager().showDialog(DialogClass::of<SampleDialog>(), titled("again"));
    dialog = std::dynamic_pointer_cast<SampleDialog>(manager().currentDialog());
    app.advance(100);
    dialog->nativeClose();
    // No time passes between the close and this check, so the show was completed inside
    // nativeClose(). Code that waits for the show to end therefore still runs once for a dialog
    // closed early.
    EXPECT_EQ(dialog->shown, 1);
    app.advance(600);
    EXPECT_EQ(manager().currentDialog(), nullptr);
}

TEST_F(Dialogs, TheCloseButtonClosesThroughARealTap) {
    open("tapped");
    auto dialog = std::dynamic_pointer_cast<StillDialog>(manager().currentDialog());
    ASSERT_NE(dialog->closeButton(), nullptr);
    // Moved and saved places come back; a name never saved is left alone.
    const auto close = dialog->closeButton();
    const Point place{close->x(), close->y()};
    dialog->positionSave({close->name()});
    close->setPosition(0, 0);
    // Places are kept by name. The unknown name comes along to show that it neither throws nor
    // stops the close button from going back.
    dialog->positionResote({close->name(), "txtNeverSaved"});
    EXPECT_EQ((Point{close->x(), close->y()}), place);

    // The tap aims at the inner button and not at the whole control, since the inner one is what
    // takes the touch.
    tap(*dialog->closeButton()->button);
    EXPECT_EQ(manager().currentDialog(), nullptr);
}

TEST_F(Dialogs, TheMessageBoxAnswersWithTheChoiceAfterItHasGone) {
    struct Case {
        const char* how;
        bool want;
    };
    for (const Case c : {Case{"yes", true}, Case{"no", false}, Case{"back", false}}) {
        open("menu");  // the box goes over it, and it is current again afterwards
        // A list rather than a flag, so that a second answer from the same box would show as well.
        std::vector<bool> answers;
        bool boxGoneWhenAnswered = false;
        const auto anchor = std::make_shared<int>(0);
        DialogMessageBox::show(
            "Take the move back?", "Undo", Callback<bool>(anchor, [&](bool choice) {
                answers.push_back(choice);
                // When the callback runs, the current dialog is the menu again, so the cast gives
                // null and the flag turns true. An answer sent before the box had gone would find
                // the box here.
                boxGoneWhenAnswered =
                    !dynamic_cast<DialogMessageBox*>(manager().currentDialog().get());
            }));
        auto box = std::dynamic_pointer_cast<DialogMessageBox>(manager().currentDialog());
        ASSERT_NE(box, nullptr) << c.how;
        EXPECT_EQ(box->title()->text(), "Undo");
        EXPECT_EQ(box->getUIText("txtMessage")->text(), "Take the move back?");
        const auto shadow = box->getUIText("txtMessage_bevel");
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->color(), Color(0x7A4C20));
        EXPECT_EQ(shadow->text(), "Take the move back?");
        const std::string how = c.how;
        if (how == "back") {
            // Leaving by the back key counts as "no", so the caller gets an answer in each of the
            // three ways out.
            box->nativeClose();
        } else {
            tap(*box->getUIItem(how == "yes" ? "cmdYes" : "cmdNo"));
        }
        EXPECT_EQ(answers, std::vector<bool>{c.want}) << c.how;
        EXPECT_TRUE(boxGoneWhenAnswered) << c.how;
        EXPECT_EQ(currentTitle(), "menu") << c.how;
        // The menu has to go as well, or the next round would put its own menu in the queue behind
        // it.
        closeCurrent();
    }
}

TEST_F(Dialogs, TheDesktopsNativeYesNoDialogIsTheMessageBox) {
    std::vector<std::string> heard;
    const auto anchor = std::make_shared<int>(0);
    for (const char* button : {"cmdYes", "cmdNo"}) {
        // The yes/no choice arrives here as two separate callbacks, and only the one for the
        // tapped button may run. After both rounds the list therefore holds one "yes" and one
        // "no", in that order.
        ASSERT_TRUE(
            MobieUtils::showDialogYesNow("Leave", "Leave the game?", "Yes", "No",
                                         Callback<>(anchor, [&heard] { heard.push_back("yes"); }),
                                         Callback<>(anchor, [&heard] { heard.push_back("no"); })));
        auto box = std::dynamic_pointer_cast<DialogMessageBox>(manager().currentDialog());
        ASSERT_NE(box, nullptr);
        tap(*box->getUIItem(button));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(Dialogs, AButtonFiresOnReleaseInsideItselfOnlyWhileEnabled) {
    auto button = SpriteEx::create<ButtonCircleHint>(ViewParams{});
    button->setPosition(200, 200);
    DisplayRoot::instance()->addChild(button);
    int clicks = 0;
    const auto anchor = std::make_shared<int>(0);
    button->onClickedCallback = Callback<>(anchor, [&clicks] { ++clicks; });
    TouchAdapter& touches = app.display->touches();
    const Rect r = button->bounds(nullptr);
    const Point middle{r.x + r.width / 2, r.y + r.height / 2};

    // The press only changes the look; the click is decided by where the finger is at the release.
    // Forty units beyond the right edge is outside, while five units off the middle is still
    // inside.
    touches.press(1, middle);
    EXPECT_TRUE(button->button->pressed());
    touches.move(1, {r.right() + 40, middle.y});
    EXPECT_FALSE(button->button->pressed());  // slid off: it rises again
    touches.release(1, {r.right() + 40, middle.y});
    EXPECT_EQ(clicks, 0);

    touches.press(1, middle);
    touches.release(1, {middle.x + 5, middle.y + 5});
    EXPECT_EQ(clicks, 1);

    button->setEnabled(false);
    EXPECT_EQ(button->button->alpha(), BaseDialogButtonEx::FADED_ALPHA);
    touches.press(1, middle);
    touches.release(1, middle);
    EXPECT_EQ(clicks, 1);
    button->setEnabled(true);
    touches.press(1, middle);
    touches.release(1, middle);
    EXPECT_EQ(clicks, 2);

    auto replay = SpriteEx::create<ButtonCircleDialogReplay>(ViewParams{});
    replay->setEnabled(false);
    // The replay button has its own disabled look: it keeps full opacity and is greyed by a
    // filter. Its face stops being touchable, unlike the hint button's look checked above by its
    // alpha.
    EXPECT_EQ(replay->button->alpha(), 1);
    EXPECT_TRUE(replay->button->filter().has_value());
    EXPECT_FALSE(replay->button->touchable());
    button->removeFromParent();
}

TEST_F(Dialogs, ALongerCaptionRefitsInsideTheFirstBox) {
    auto button = SpriteEx::create<ButtonText>(ViewParams{});
    button->setText("Play");
    const auto front = button->captionField();
    // The box of the first caption is the measure for all later ones. A longer text shrinks its
    // letters to fit it, so the caption can't grow over the button's edge.
    const double box = front->boxWidth();
    const double first = front->realFontSize();
    button->setText("Play the computer again");
    EXPECT_EQ(button->captionField(), front);
    EXPECT_EQ(front->boxWidth(), box);
    EXPECT_LT(front->realFontSize(), first);
    // The copy takes the size the front text was really drawn with, not the size asked for.
    // Otherwise a shrunk caption would have a larger shadow behind it.
    EXPECT_EQ(button->captionBevel()->fontSize(), front->realFontSize());
    EXPECT_EQ(button->captionBevel()->y(), front->y() + ButtonText::BEVEL_DY);
    button->setText(std::nullopt);
    EXPECT_EQ(button->captionField(), nullptr);
}

TEST(TextOperations, KeepTheRaisedCopyInStep) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    const auto parent = std::make_shared<Node>();
    auto clock = std::make_shared<TextField>(100, 50, "", "Roboto", 60, WHITE);
    clock->setName("txtClock");
    clock->setAutoScale(true);
    parent->addChild(clock);
    // The copy goes under the text in the same parent, so the field needs a parent before this
    // call. Asking twice gives back the same copy, as a second one would no longer be kept in
    // step.
    const auto bevel = BaseChessDialog::textFieldCreateBevel(*clock, 3, Color(0x7A4C20));
    EXPECT_EQ(BaseChessDialog::textFieldCreateBevel(*clock), bevel);  // one copy only
    EXPECT_EQ(parent->numChildren(), 2);
    EXPECT_EQ(parent->childAt(1), clock);  // the text over its copy

    // The size is chosen once from the sample texts and automatic scaling is switched off. A clock
    // going from "0:00:00" to "10:00:00" therefore keeps its letter size instead of jumping as the
    // digits change.
    BaseChessDialog::textFieldFixSize(*clock, "0:00:00", "-:--:--");
    EXPECT_FALSE(clock->autoScale());
    const double fixed = clock->fontSize();
    EXPECT_LT(fixed, 60);
    BaseChessDialog::textFieldSetText(*clock, "10:00:00");
    EXPECT_EQ(clock->fontSize(), fixed);
    EXPECT_EQ(bevel->text(), "10:00:00");
    EXPECT_EQ(bevel->fontSize(), fixed);

    // The text and its copy get a value each, 40 and 43 here, which keeps the copy three units
    // lower.
    BaseChessDialog::textFieldSetProperty(*clock, BaseChessDialog::TextProperty::Y, 40, 43);
    EXPECT_EQ(bevel->y(), 43);

    auto box = std::make_shared<TextField>(100, 50, "x", "Roboto", 20, WHITE);
    box->setPosition(10, 20);
    // The box starts at y 20 with height 50. The top rises by 0.4 of 50, from 20 to 0, and the
    // bottom drops by 0.2 of 50, from 70 to 80, which makes the height 80. The x and the width
    // stay.
    BaseChessDialog::textFieldSizeExpandBounds(*box, 0, 0, 0.4, -0.2);
    EXPECT_EQ((Rect{box->x(), box->y(), box->boxWidth(), box->boxHeight()}),
              (Rect{10, 0, 100, 80}));

    auto html = std::make_shared<TextField>(100, 50, "<font color='#FF0000'>1</font> 2", "", 20);
    html->setHtml(true);
    html->setName("txtHtml");
    parent->addChild(html);
    const auto shade = BaseChessDialog::textFieldCreateBevel(*html, 3, Color(0x7A4C20));
    // Colours inside the markup are replaced too; a copy that kept the red tag would show a red
    // digit in the shadow.
    EXPECT_EQ(shade->text(), "<font color='#7A4C20'>1</font> 2");
}

// A small layout of our own: two frames, repeated pictures, an empty area, a registered button,
// a class nobody registered and two text fields (one bold and italic).
constexpr const char* SMALL_LAYOUT = R"({
  "ButtonCircleDialogClose": {"childs": [[
    {"name": "img_CircButton_Close_201_210", "class": "Sprite", "x": -100.5, "y": -105,
     "w": 201, "h": 210, "sx": 1, "sy": 1, "b": "0,0,201,210"}]]},
  "Small": {"center": {"x": 584.8, "y": 477.85}, "childs": [[
    {"name": "img_BucketEmpty__1", "class": "Sprite", "x": 181.8, "y": 76, "w": 100, "h": 60},
    {"name": "img_BucketEmpty__2", "class": "Sprite", "x": 300, "y": 76, "w": 100, "h": 60},
    {"name": "spContainerBuckets", "class": "Sprite", "x": 10, "y": 20, "w": 655.7,
     "h": 241.95, "sx": 0.9535, "sy": 0.9535},
    {"name": "cmdCloseDialog", "class": "ButtonCircleDialogClose", "x": 900, "y": 100,
     "w": 153, "h": 160, "sx": 0.7612, "sy": 0.7612},
    {"name": "spUnknown", "class": "NobodyMadeMe", "x": 0, "y": 0, "w": 200, "h": 100,
     "sx": 2, "sy": 2, "b": "-5,-7,100,50"},
    {"name": "txtBold", "class": "TextField", "x": 0, "y": 0, "w": 300, "h": 80, "sx": 1,
     "sy": 1, "text": "bold", "font": "Roboto", "f_size": 40, "f_color": 9459236,
     "f_bold": "1", "f_italic": "1", "f_align": "center"},
    {"name": "txtPlain", "class": "TextField", "x": 0, "y": 0, "w": 300, "h": 80, "sx": 1,
     "sy": 1, "text": "plain", "font": "Roboto", "f_size": 40, "f_color": 16777215,
     "f_bold": "0", "f_italic": "0", "f_align": "left"}],
    [{"name": "txtSecondFrame", "class": "TextField", "x": 0, "y": 0, "w": 10, "h": 10}]]},
  "Flat": {"childs": [[{"name": "spInside", "class": "Sprite", "x": 5, "y": 6, "w": 1, "h": 1}]]}
})";

class SmallView : public BaseDialogEx {
  public:
    // One flag sets both switches: a flat view has neither a body nor an overlay, so its items
    // hang straight on the view.
    explicit SmallView(std::string entry, bool flat) : _entry(std::move(entry)) {
        noBody = flat;
        noOverlay = flat;
    }
    [[nodiscard]] std::string jsonName() const override { return _entry; }
    // Makes the protected building step callable, so the tests can build a view without showing it
    // through the manager.
    void build() { initGraphics(); }

  private:
    std::string _entry;
};

TEST(LayoutBuilder, BuildsTheFirstFrameOfASmallLayout) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    GUIConstructor::init(SMALL_LAYOUT);
    // The fill colours of missing items are handed out in turn, so the sequence is started again
    // to make the first one the red expected below.
    MissingItem::resetColors();
    auto view = std::make_shared<SmallView>("Small", false);
    view->build();
    ASSERT_NE(view->body(), nullptr);
    EXPECT_EQ(view->body()->scaleX(), 0.5);
    EXPECT_EQ(view->childAt(0)->name(), BaseDialogEx::OVERLAY);  // the view's, under the body
    // The second frame has a text field of this name, so finding none shows that only the first
    // frame was built.
    EXPECT_EQ(view->getUIText("txtSecondFrame"), nullptr);

    const auto first = view->getUIImage("img_BucketEmpty__1");
    const auto second = view->getUIImage("img_BucketEmpty__2");
    ASSERT_TRUE(first && second);
    // The names differ only in the number after the double underscore, and both items share one
    // texture.
    EXPECT_EQ(first->texture(), second->texture());
    // Positions become relative to the entry's centre: 181.8 - 584.8 = -403 across and 76 - 477.85
    // = -401.85 down.
    EXPECT_NEAR(first->x(), 181.8 - 584.8, 1e-9);
    EXPECT_NEAR(first->y(), 76 - 477.85, 1e-9);
    EXPECT_DOUBLE_EQ(first->width(), 100);

    const auto area = view->getUIContainer("spContainerBuckets");
    ASSERT_NE(area, nullptr);
    // An empty area drops the layout's scale of 0.9535 and keeps the laid-out size as its bounds,
    // so that what is put inside isn't shrunk. The close button below does keep its scale.
    EXPECT_EQ(area->scaleX(), 1);
    EXPECT_EQ(area->containerBounds, (Rect{0, 0, 655.7, 241.95}));

    const auto close =
        std::dynamic_pointer_cast<ButtonCircleDialogClose>(view->getUIItem("cmdCloseDialog"));
    ASSERT_NE(close, nullptr);
    EXPECT_DOUBLE_EQ(close->scaleX(), 0.7612);
    EXPECT_NEAR(close->x(), 900 - 584.8, 1e-9);

    const auto missing = std::dynamic_pointer_cast<MissingItem>(view->getUIItem("spUnknown"));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->color(), Color(0xFF0000));
    // The placeholder starts where the item's own box "b" starts: 0 - 5 - 584.8 = -589.8. The -5
    // is added as it stands, although the item is scaled by 2.
    EXPECT_NEAR(missing->x(), -5 - 584.8, 1e-9);
    EXPECT_EQ(missing->scaleX(), 2);
    EXPECT_EQ(view->getUIText("spUnknown"), nullptr);

    // The layout gives these flags as the strings "1" and "0", so "0" must be read as false and
    // not as a text that is present.
    EXPECT_TRUE(view->getUIText("txtBold")->bold());
    EXPECT_FALSE(view->getUIText("txtPlain")->bold());
    EXPECT_TRUE(view->getUIText("txtBold")->italic());
    EXPECT_FALSE(view->getUIText("txtPlain")->italic());
    // The layout stores colours as decimal numbers: 9459236 is 0x905624.
    EXPECT_EQ(view->getUIText("txtBold")->color(), Color(0x905624));
    EXPECT_EQ(view->getUIText("txtPlain")->hAlign(), HAlign::Left);

    auto flat = std::make_shared<SmallView>("Flat", true);
    flat->build();
    EXPECT_EQ(flat->body(), nullptr);
    ASSERT_NE(flat->getUIItem("spInside"), nullptr);
    EXPECT_EQ(flat->getUIItem("spInside")->parentNode(), flat.get());
    // This entry has no centre and the view no body, so the 5 from the layout arrives unchanged.
    EXPECT_EQ(flat->getUIItem("spInside")->x(), 5);

    auto nameless = std::make_shared<SmallView>("", true);
    // An empty entry name and one the layout lacks both stop the build with an exception instead
    // of leaving an empty view.
    EXPECT_THROW(nameless->build(), std::runtime_error);
    auto absent = std::make_shared<SmallView>("Absent", true);
    EXPECT_THROW(absent->build(), std::runtime_error);
}

// Pictures for a person: the message box, a dialog with its title and close button, and the
// buttons in their states, in both languages.
class DialogsLook : public ::testing::TestWithParam<const char*> {};

TEST_P(DialogsLook, Screenshots) {
    const std::string lang = GetParam();
    AppDriver app(AppLaunch{.size = {720, 1280}, .language = lang});
    ASSERT_TRUE(app.startUp());
    LanguageManager::setUserLanguage(lang);  // the language texts are the run's, not the process's
    app.advance(1000);
    DialogMessageBox::show(LanguageManager::get("ratebox_msg"),
                           LanguageManager::get("ratebox_title"));
    app.screenshot("gui-messagebox-" + lang);
    DialogsManager::instance()->closeAllDialogs();

    DialogsManager::instance()->showDialog(DialogClass::of<SampleDialog>(),
                                           titled(LanguageManager::get("ratebox_now")));
    // A tenth of a second into the fly-in the dialog is still on its way; the 600 ms after it let
    // the motion end before the next picture.
    app.advance(100);
    app.screenshot("gui-dialog-flying-" + lang);
    app.advance(600);
    app.screenshot("gui-dialog-" + lang);
    DialogsManager::instance()->closeAllDialogs();

    // A row of buttons: normal, pressed, disabled, the replay button greyed, two captions.
    const auto row = std::make_shared<Node>();
    const auto view = DisplayRoot::instance()->gameView();
    view->addChild(row);
    const auto place = [&](const std::shared_ptr<SpriteEx>& b, double x, double y) {
        b->setScale(0.5);
        b->setPosition(x, y);
        row->addChild(b);
    };
    auto normal = SpriteEx::create<ButtonCircleHint>(ViewParams{});
    auto pressed = SpriteEx::create<ButtonCircleHint>(ViewParams{});
    auto disabled = SpriteEx::create<ButtonCircleHint>(ViewParams{});
    auto replay = SpriteEx::create<ButtonCircleDialogReplay>(ViewParams{});
    auto ok = SpriteEx::create<ButtonCircleDialogOK>(ViewParams{});
    place(normal, 100, 200);
    place(pressed, 220, 200);
    place(disabled, 340, 200);
    place(replay, 460, 200);
    place(ok, 310, 330);
    disabled->setEnabled(false);
    replay->setEnabled(false);
    auto wood = SpriteEx::create<ButtonText>(ViewParams{});
    auto green = SpriteEx::create<ButtonTextGreen>(ViewParams{});
    place(wood, 130, 430);
    place(green, 130, 520);
    // place() has set every button to half scale; the two text buttons are put back to full size.
    wood->setScale(1);
    green->setScale(1);
    wood->setText(LanguageManager::get("ratebox_later"));
    green->setText(LanguageManager::get("ratebox_now"));
    const Rect r = pressed->bounds(nullptr);
    // The finger stays down while the picture is taken, so that this button shows its pressed
    // face. The release at the corner is away from the button and so makes no click.
    app.display->touches().press(7, {r.x + r.width / 2, r.y + r.height / 2});
    app.screenshot("gui-buttons-" + lang);
    app.display->touches().release(7, {0, 0});
    row->removeFromParent();
}

// The picture names end with the language, so the two runs don't overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Languages, DialogsLook, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace trivok
