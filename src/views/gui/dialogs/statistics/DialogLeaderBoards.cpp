/*
 * Offers two buttons and opens the matching screen only once the dialog is going away. A click
 * just records its number in _choice and closes; animateHide then reads that number and calls
 * HighscoreManager. Closing any other way leaves _choice at 0, so nothing opens.
 */
#include "views/gui/dialogs/statistics/DialogLeaderBoards.hpp"

#include <array>

#include "model/highscore/HighscoreManager.hpp"
#include "views/gui/buttons/ButtonText.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

namespace {
constexpr double BUTTON_SCALE = 0.9;
}

void DialogLeaderBoards::show() {
    DialogsManager::instance()->showDialog(DialogClass::of<DialogLeaderBoards>(), {}, true);
}

DialogLeaderBoards::DialogLeaderBoards(ViewParams viewParams)
    : BaseChessDialog(std::move(viewParams)) {
    noAnimation = true;
}

void DialogLeaderBoards::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_leader_title"));
    initCloseButton(0.5, -0.5);
    const auto self = std::static_pointer_cast<DialogLeaderBoards>(shared_from_this());
    const std::array<std::pair<const char*, const char*>, 2> buttons{
        {{"cmdButton1", "dlg_leader_leader"}, {"cmdButton2", "dlg_leader_achiev"}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto button = std::dynamic_pointer_cast<ButtonText>(getUIItem(buttons[i].first));
        if (!button) continue;
        button->setScaleX(button->scaleX() * BUTTON_SCALE);
        button->setScaleY(button->scaleY() * BUTTON_SCALE);
        button->setText(LANG(buttons[i].second));
        // Numbered from 1, because 0 stands for no choice: cmdButton1 gives 1 and cmdButton2 gives
        // 2, the values animateHide compares with.
        const int choice = int(i) + 1;
        button->onClickedCallback = Callback<>(self, [choice](DialogLeaderBoards& dialog) {
            // A further click while the dialog is closing is ignored, so the first choice stands
            // and close is not called twice.
            if (dialog.closing()) return;
            dialog._choice = choice;
            dialog.close();
        });
    }
}

void DialogLeaderBoards::animateHide() {
    // Without motion the manager has dropped the chooser when this returns; then the screens.
    const auto keep = shared_from_this();
    // The base call can release the dialog, and _choice is still read after it, which is why the
    // reference above is held.
    BaseChessDialog::animateHide();
    if (_choice == 1) HighscoreManager::showLeaderboardsList();
    if (_choice == 2) HighscoreManager::showAchievementsList();
}

}  // namespace trivok
