/*
 * Checks the toast, the lock screen and the styled text field inside a started application,
 * stepping time with app.advance and pressing through the touch adapter. Toster::instance() gives
 * the shared toast object even after hiding, while Toster::current() is null when nothing is
 * shown, so the tests use the second to ask about visibility. A language change takes two steps in
 * order: the language is set in LanguageManager, then ev_LANGUAGE_CHANGED tells the views to
 * rewrite their texts.
 */
#include <gtest/gtest.h>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/MainGameView.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

class ToastAndLock : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(app.startUp()); }
    [[nodiscard]] std::shared_ptr<MainGameView> view() const {
        return std::dynamic_pointer_cast<MainGameView>(DisplayRoot::instance()->gameView());
    }
    // Gives an empty string when no toast is shown. current() has to be asked first, because
    // instance() answers in that case too.
    [[nodiscard]] std::string toastText() const {
        return Toster::current() ? Toster::instance()->message()->text() : "";
    }
    AppDriver app;
};

TEST_F(ToastAndLock, ANewToastReplacesTheOldAndRisesAgain) {
    Toster::info("first", 1000);
    app.advance(100);
    Toster::info("second", 1000);
    const auto toster = Toster::instance();
    EXPECT_EQ(toster->showingProcess(), 0);  // from the bottom again
    EXPECT_EQ(toastText(), "second");
    app.advance(Toster::RISE_MS + 20);
    EXPECT_EQ(toster->showingProcess(), 1);
    EXPECT_EQ(toster->body()->scaleX(), 1);
    // Its own time after its own rise, not the first toast's.
    app.advance(1000 - 40);
    // Counted from the second call, the time is now RISE_MS + 980, still within the 1000 ms that
    // follow the second rise. The first toast began 100 ms earlier and would have ended at RISE_MS
    // + 900, so a timer left over from it would show here. The next 60 ms lead to RISE_MS + 1040,
    // past the end.
    EXPECT_EQ(toastText(), "second");
    app.advance(60);
    EXPECT_EQ(Toster::current(), nullptr);
}

TEST_F(ToastAndLock, HidingStopsTheRiseAndTheTimer) {
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);  // nothing shown: nothing changes
    EXPECT_EQ(Toster::current(), nullptr);

    Toster::hint("rising", 3000);
    app.advance(100);
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    EXPECT_EQ(Toster::current(), nullptr);
    // Remembers how far the rise had come when it was hidden. A whole RISE_MS later the value must
    // be the same, which shows that the animation has stopped and not merely become invisible.
    const double process = Toster::instance()->showingProcess();
    app.advance(Toster::RISE_MS);
    EXPECT_EQ(Toster::instance()->showingProcess(), process);  // the rise never finished

    // A duration of zero still lets the toast rise in full; only the waiting time afterwards is
    // nil.
    Toster::error("no time", 0);
    app.advance(Toster::RISE_MS + 20);
    EXPECT_EQ(Toster::current(), nullptr);  // gone on the first tick after its rise

    // A finger going down on the plate hides it at once.
    Toster::error("tap me");
    app.advance(Toster::RISE_MS + 20);
    // The bounds are read after the rise, when the plate has reached its full scale and its final
    // place, so their middle is a point on the plate.
    const Rect plate = Toster::instance()->body()->bounds(nullptr);
    app.display->touches().press(1, {plate.x + plate.width / 2, plate.y + plate.height / 2});
    EXPECT_EQ(Toster::current(), nullptr);
    app.display->touches().release(1, {plate.x + 1, plate.y + 1});
}

// Locks are not counted: after two calls of lock, a single unlock hides the screen. Code that
// nests locks cannot rely on the outer one still holding after the inner one is released.
TEST_F(ToastAndLock, OneUnlockEndsAnyNumberOfLocksAndTouchesStopAtTheScreen) {
    const auto screen = view()->lockScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->visible());
    LockScreen::lock();
    LockScreen::lock();
    EXPECT_TRUE(screen->visible());

    // Nothing beneath hears a touch: the whole window ends at the lock screen.
    const Point middle{app.display->stage()->width() / 2, app.display->stage()->height() / 2};
    const NodePtr hit = app.display->stage()->hitTest(middle);
    ASSERT_NE(hit, nullptr);
    // The hit may be a part within the lock screen, so the test asks whether the screen contains
    // it instead of comparing pointers.
    EXPECT_TRUE(screen->contains(*hit));
    // A point near the window's corner shows that the cover reaches beyond the middle, where the
    // text stands.
    const Point corner{5, 5};
    EXPECT_TRUE(screen->contains(*app.display->stage()->hitTest(corner)));

    LockScreen::unlock();
    EXPECT_FALSE(screen->visible());
}

TEST_F(ToastAndLock, ALanguageChangeRewritesTheLockScreenAtOnce) {
    const auto screen = view()->lockScreen();
    LockScreen::lock();
    EXPECT_EQ(screen->text()->text(), "wait...");
    // The size of the English text is kept as the upper limit for the translated one.
    const double size = screen->text()->fontSize();
    LanguageManager::setUserLanguage("ru");
    EVENTS::instance().dispatch(EVENTS::ev_LANGUAGE_CHANGED);
    EXPECT_EQ(screen->text()->text(), LanguageManager::get("wait"));
    EXPECT_NE(screen->text()->text(), "wait...");
    // The bevel is a second text field with the same words. It has to follow the main text in both
    // wording and size, or the two would no longer match.
    EXPECT_EQ(screen->bevel()->text(), screen->text()->text());
    // No larger than the sample's size, and small enough to stay on the plate in one line.
    EXPECT_LE(screen->text()->fontSize(), size);
    EXPECT_EQ(screen->bevel()->fontSize(), screen->text()->fontSize());
    EXPECT_EQ(screen->text()->numLines(), 1);
    EXPECT_LE(screen->text()->textBounds().width, screen->text()->boxWidth());
    // The language is held outside the fixture, so it is put back for the tests that run after
    // this one.
    LanguageManager::setUserLanguage("en");
}

TEST(StyledText, StylesChooseTheFontAndBoxesTakeWholeUnits) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    const TextFieldEx huge(TextFieldEx::STYLE_HUGE, 120.9, 40.5, "x", std::nullopt);
    EXPECT_EQ(huge.fontName(), TextFieldEx::getFontnameByStyle(TextFieldEx::STYLE_HUGE));
    EXPECT_EQ(huge.styleName(), std::string(TextFieldEx::STYLE_HUGE));
    // The fraction is dropped, not rounded: 120.9 becomes 120, where rounding would give 121.
    EXPECT_EQ(huge.boxWidth(), 120);
    EXPECT_EQ(huge.boxHeight(), 40);
    // With nullopt passed as the fifth argument, an unknown style falls back to the default
    // style's font and leaves no style name. Leaving that argument out, as for plain below, leads
    // to FONT_UNSTYLED instead.
    const TextFieldEx unknown("fancy", 10, 10, "x", std::nullopt);
    EXPECT_EQ(unknown.fontName(), TextFieldEx::getFontnameByStyle(TextFieldEx::STYLE_DEFAULT));
    EXPECT_FALSE(unknown.styleName());
    const TextFieldEx plain("fancy", 10, 10, "x");
    EXPECT_EQ(plain.fontName(), TextFieldEx::FONT_UNSTYLED);

    // The case is picked at random, so the check is repeated and accepts either result. The whole
    // string turns one way, Cyrillic letters included; a mixture of cases fails.
    for (int i = 0; i < 20; ++i) {
        const std::string turned = TextFieldEx::toRandomCase("Ход Белых");
        EXPECT_TRUE(turned == "ХОД БЕЛЫХ" || turned == "ход белых") << turned;
    }
}

TEST(StyledText, ATapCallsBackOnlyWhenItEndsInsideTheField) {
    AppDriver app;
    ASSERT_TRUE(app.startUp());
    auto field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT, 100, 40, "tap",
                                               std::nullopt, 20, 0xFFFFFF);
    field->setPosition(10, 10);
    DisplayRoot::instance()->addChild(field);
    int taps = 0;
    const auto anchor = std::make_shared<int>(0);
    field->setOnClickCallback(Callback<TextFieldEx&>(anchor, [&taps](TextFieldEx&) { ++taps; }));
    TouchAdapter& touches = app.display->touches();
    // The field covers 10 to 110 across and 10 to 50 down. Both presses start inside at 20, 20;
    // the release at 300, 300 is outside and does not count, while the one at 30, 30 does.
    touches.press(1, {20, 20});
    touches.release(1, {300, 300});
    EXPECT_EQ(taps, 0);
    touches.press(1, {20, 20});
    touches.release(1, {30, 30});
    EXPECT_EQ(taps, 1);
    field->removeFromParent();
}

// Pictures for a person to look at: the toast and the lock screen in both languages.
class ToastAndLockLook : public ::testing::TestWithParam<const char*> {};

TEST_P(ToastAndLockLook, Screenshots) {
    AppDriver app(AppLaunch{.size = {720, 1280}, .language = GetParam()});
    ASSERT_TRUE(app.startUp());
    app.advance(1000);
    const std::string lang = GetParam();
    LanguageManager::setUserLanguage(lang);
    EVENTS::instance().dispatch(EVENTS::ev_LANGUAGE_CHANGED);
    Toster::info(lang == "ru" ? "Время вышло! Ход переходит к чёрным"
                              : "Time is up! Black to move");
    app.advance(Toster::RISE_MS + 20);
    app.screenshot("gui-toast-" + lang);
    // Hides the toast first, so that it does not appear in the picture of the lock screen.
    Toster::instance()->hide();
    LockScreen::lock();
    app.screenshot("gui-lock-" + lang);
    LockScreen::unlock();
}

INSTANTIATE_TEST_SUITE_P(Languages, ToastAndLockLook, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace trivok
