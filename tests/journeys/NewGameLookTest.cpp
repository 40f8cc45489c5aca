/*
 * Takes pictures of the main screen and the new-game dialog in two languages and two screen
 * shapes, for someone to look through. One parameterised test runs once for each Look, starts the
 * program at that size, switches the language and walks the dialog by taps, saving pictures on the
 * way. The assertions cover only the walk itself, that the controls are found and the dialog ends
 * where it began; how things look is left to the viewer.
 */
#include <gtest/gtest.h>

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/dialogElements/ToolTipWood.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/StartGameBucketItem.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

struct Look {
    const char* language;
    Size size;
    // Only a label for picture and test names; the layout follows from `size`. Test names allow
    // just letters, digits and underscores, hence "3x4".
    const char* shape;
};

// Adds no state; it exists to give TEST_P its parameter type.
class NewGameLook : public ::testing::TestWithParam<Look> {};

// Pictures of the main screen and of both screens of the new-game dialog in both forms and
// modes, with every control enabled and then disabled, for a person to open and judge.
TEST_P(NewGameLook, Screenshots) {
    const Look& look = GetParam();
    AppDriver app(AppLaunch{.size = look.size, .language = look.language});
    ASSERT_TRUE(app.startUp());
    // The language manager is one per process; the run's own language is set through the switch.
    GameLanguage::instance()->setGameLanguage(look.language);
    // The views are already built by now, so they have to be told of the switch.
    EVENTS::instance().dispatch(EVENTS::ev_LANGUAGE_CHANGED);
    app.advance(3000);
    // Such as "en_3x4"; it keeps the pictures of the four runs from overwriting one another.
    const std::string tag = std::string(look.language) + "_" + look.shape;
    app.screenshot("main_screen_" + tag);
    const auto tap = [&](const std::string& name) {
        const NodePtr node = SpritesUtil::getDescendantByName(app.display->stage().get(), name);
        // Returns from the lambda only: a missing control is reported by name and the walk goes
        // on.
        ASSERT_NE(node, nullptr) << name;
        const Rect r = node->bounds(nullptr);
        app.display->touches().press(1, {r.x + r.width / 2, r.y + r.height / 2});
        app.display->touches().release(1, {r.x + r.width / 2, r.y + r.height / 2});
        app.advance(50);
    };
    tap("cmdPlay");
    app.advance(1000);
    const auto dialog =
        std::dynamic_pointer_cast<DialogStartGame>(DialogsManager::instance()->currentDialog());
    ASSERT_NE(dialog, nullptr);
    app.screenshot("new_game_screen0_" + tag);
    // Each pair is a game and a mode, both tapped on the dialog's first screen.
    const std::pair<const char*, const char*> settings[] = {{"spGameChess2", "spModeSingle"},
                                                            {"spGameTrivok", "spModeSingle"},
                                                            {"spGameTrivok", "spModeMulty"}};
    // Every pass starts on the first screen, and cmdBack at its end brings the dialog back there
    // for the next.
    for (const auto& [game, mode] : settings) {
        tap(game);
        tap(mode);
        tap("cmdOK");
        app.screenshot(std::string("new_game_") + game + "_" + mode + "_" + tag);
        // Made into strings so that the text is compared and not the pointers. The branch holds
        // for just one pass, so its pictures are taken once per run.
        if (std::string(mode) == "spModeSingle" && std::string(game) == "spGameTrivok") {
            // The strength's tool tip while the handle is dragged.
            const Rect bar = dialog->sliderAI->spBack->bounds(nullptr);
            // The touch goes down at 30% of the bar and moves to 25%: on a bar 400 wide, from 120
            // to 100. The picture must come before the release, while the drag is still on.
            app.display->touches().press(1, {bar.x + bar.width * 0.3, bar.y + bar.height / 2});
            app.display->touches().move(1, {bar.x + bar.width * 0.25, bar.y + bar.height / 2});
            app.screenshot("new_game_slider_tip_" + tag);
            app.display->touches().release(1, {bar.x + bar.width * 0.25, bar.y + bar.height / 2});
            // Every control disabled.
            for (const auto& rival : dialog->rivals)
                rival->setEnabled(false);
            dialog->chkRandomColors->setEnabled(false);
            dialog->sliderAI->setEnabled(false);
            for (const auto& box : dialog->chkTime)
                box->setEnabled(false);
            dialog->cmdOK->setEnabled(false);
            app.screenshot("new_game_disabled_" + tag);
            for (const auto& rival : dialog->rivals)
                rival->setEnabled(true);
            // All is enabled again before the walk goes on; the next pass needs cmdOK to reach the
            // second screen.
            dialog->chkRandomColors->setEnabled(true);
            dialog->sliderAI->setEnabled(true);
            for (const auto& box : dialog->chkTime)
                box->setEnabled(true);
            dialog->cmdOK->setEnabled(true);
            tap("chkRandomColors");
            app.screenshot("new_game_random_colours_" + tag);
            // The second tap undoes the first, so the random colours do not carry over into the
            // next pass's picture.
            tap("chkRandomColors");
        }
        tap("cmdBack");
    }
    // Shows that each cmdOK in the loop was matched by a cmdBack that worked.
    EXPECT_EQ(dialog->screen(), 0);
}

// Two languages by two shapes make four runs, and the last argument names them, for example
// "ru_9x20".
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, NewGameLook,
    ::testing::Values(Look{"en", {1536, 2048}, "3x4"}, Look{"en", {1080, 2400}, "9x20"},
                      Look{"ru", {1536, 2048}, "3x4"}, Look{"ru", {1080, 2400}, "9x20"}),
    [](const auto& param) { return std::string(param.param.language) + "_" + param.param.shape; });

}  // namespace
}  // namespace trivok
