/*
 * Builds the in-game menu from a table of buttons and captions and turns each click into an event,
 * another dialog or a close. One handler serves the five buttons and tells them apart by layout
 * name. Home and replay don't close the menu here: they send out an operation that does, and
 * whoever handles the event decides when to run it. However the menu is closed, the end of hiding
 * is announced to the game.
 */
#include "views/gui/dialogs/inGame/DialogInGameMenu.hpp"

#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/gui/dialogs/settings/DialogSettings.hpp"

namespace trivok {

void DialogInGameMenu::show(const GameMenuParams& given) {
    ViewParams params;
    params.data = given;
    DialogsManager::instance()->showDialog(DialogClass::of<DialogInGameMenu>(), std::move(params));
}

DialogInGameMenu::DialogInGameMenu(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {
    noAnimation = true;
    // The pointer form of any_cast gives null when the data holds another type, so both flags then
    // stay false, as they do for values left unset.
    if (const auto* given = std::any_cast<GameMenuParams>(&params.data)) {
        isPause = given->isPause.value_or(false);
        isPvP = given->isPvP.value_or(false);
    }
}

std::shared_ptr<BaseDialogButtonEx> DialogInGameMenu::button(const std::string& name) const {
    return std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem(name));
}

void DialogInGameMenu::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG(isPause ? "dlg_menu_title_paused" : "dlg_menu_title"));
    // shared_from_this() needs a shared owner, which doesn't exist yet in the constructor, so the
    // callbacks are bound here.
    const auto self = std::static_pointer_cast<DialogInGameMenu>(shared_from_this());
    for (const Entry& entry : ENTRIES) {
        if (const auto cmd = button(entry.button)) {
            cmd->onClickedCallback =
                Callback<>(self, [name = std::string(entry.button)](DialogInGameMenu& menu) {
                    menu.onButtonClick(name);
                });
        }
        // Button and caption are looked up separately, so a layout that lacks one still gets the
        // other.
        const auto label = getUIText(entry.label);
        if (!label) continue;
        label->setTouchable(false);
        label->setAlign(label->hAlign(), VAlign::Top);
        label->setColor(GamePallete::FONT_WHITE_DISABLED);
        label->setAutoScale(true);
        textFieldFixSize(*label, LANG(entry.key));
        textFieldCreateBevel(*label, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    if (isPvP) {
        if (const auto replay = button("cmdReplay")) replay->setEnabled(false);
    }
}

Callback<> DialogInGameMenu::closeOperation() {
    return Callback<>(std::static_pointer_cast<DialogInGameMenu>(shared_from_this()),
                      [](DialogInGameMenu& menu) { menu.close(); });
}

void DialogInGameMenu::onButtonClick(const std::string& name) {
    // A click that arrives while the menu is already closing must not send a second quit or
    // restart.
    if (closing()) return;
    if (name == "cmdHome") {
        EVENTS::instance().dispatch(EVENTS::ev_QUIT_CLICKED, MenuAction{closeOperation()});
    } else if (name == "cmdReplay") {
        EVENTS::instance().dispatch(EVENTS::ev_RESTART_CLICKED, MenuAction{closeOperation()});
    } else if (name == "cmdSettings") {
        DialogSettings::show(true);
    } else if (name == "cmdHowTo") {
        DialogHowToPlay::show(true);
    } else if (name == "cmdPlay") {
        close();
    }
}

void DialogInGameMenu::onAnimateHideCompleted() {
    // Holds the menu until this method returns, even if the base call gives up the last other
    // reference.
    const auto keep = shared_from_this();
    BaseChessDialog::onAnimateHideCompleted();
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_CLOSED);
}

}  // namespace trivok
