/*
 * Asks through the game's message box and turns its boolean answer back into the label the caller
 * gave for that button.
 */
#include "views/gui/dialogs/WindowYesNoDialogs.hpp"

#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

bool WindowYesNoDialogs::show(const std::string& title, const std::string& message,
                              const std::string& yesLabel, const std::string& noLabel,
                              Callback<std::string> pressed) {
    // No box is made on this path, and `pressed` is not called.
    if (!DialogsManager::instance()->stage()) return false;
    DialogMessageBox::show(
        message, title, Callback<bool>(shared_from_this(), [pressed, yesLabel, noLabel](bool yes) {
            pressed(yes ? yesLabel : noLabel);
        }));
    return true;
}

}  // namespace trivok
