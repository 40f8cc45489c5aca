/*
 * Shows a message with a yes or no answer, or with a single button as a notice. The static
 * functions pack title, text and callback into the view params and hand them to the DialogsManager
 * with the class; the constructor unpacks them, initGraphics puts them on the layout's items, and
 * the buttons record a choice before closing. The answer goes out from animateHide.
 */
#include "views/dialogs/DialogMessageBox.hpp"

#include "framework/shared/GamePallete.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {

namespace {
constexpr double MESSAGE_SIZE = 72;
}

void DialogMessageBox::show(const std::string& message, const std::string& title,
                            Callback<bool> callback) {
    ViewParams params;
    params.data = Params{title, message, std::move(callback)};
    DialogsManager::instance()->showDialog(DialogClass::of<DialogMessageBox>(), std::move(params),
                                           true);
}

void DialogMessageBox::showNotice(const std::string& message, const std::string& title) {
    ViewParams params;
    params.data = Params{title, message, {}, true};
    DialogsManager::instance()->showDialog(DialogClass::of<DialogMessageBox>(), std::move(params),
                                           true);
}

DialogMessageBox::DialogMessageBox(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {
    noAnimation = true;
    // The pointer form of any_cast gives null when data holds another type, and the fields then
    // keep their defaults.
    if (const auto* given = std::any_cast<Params>(&params.data)) {
        _title = given->title;
        _message = given->message;
        _callback = given->callback;
        _notice = given->notice;
    }
}

void DialogMessageBox::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(_title);
    txtMessage = getUIText("txtMessage");
    if (txtMessage) {
        txtMessage->setAlign(txtMessage->hAlign(), VAlign::Center);
        txtMessage->setFontSize(MESSAGE_SIZE);
        // Fitted on its own text: a long message shrinks to the box instead of overflowing it.
        textFieldFixSize(*txtMessage, _message, _message);
        textFieldCreateBevel(*txtMessage, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    const auto self = std::static_pointer_cast<DialogMessageBox>(shared_from_this());
    // The cast gives null when the item is missing or of another class, and that button is then
    // left unconnected.
    cmdNo = std::dynamic_pointer_cast<ButtonCircleDialogClose>(getUIItem("cmdNo"));
    cmdYes = std::dynamic_pointer_cast<ButtonCircleDialogOK>(getUIItem("cmdYes"));
    if (cmdNo) cmdNo->onClickedCallback = Callback<>(self, &DialogMessageBox::onNo);
    if (cmdYes) cmdYes->onClickedCallback = Callback<>(self, &DialogMessageBox::onYes);
    // With cmdNo at 100 and cmdYes at 300, cmdYes moves to 200.
    if (_notice && cmdNo && cmdYes) {
        // The one button stands where the two would meet, under the middle of the message.
        cmdYes->setX((cmdNo->x() + cmdYes->x()) / 2);
        cmdNo->setVisible(false);
        cmdNo->setTouchable(false);
    }
}

void DialogMessageBox::onNo() {
    // Set before close(), as animateHide reads it when it sends the answer.
    _choice = false;
    close();
}

void DialogMessageBox::onYes() {
    _choice = true;
    close();
}

void DialogMessageBox::animateHide() {
    // Without motion the manager has dropped the box when this returns; it answers after that.
    const auto keep = shared_from_this();
    BaseChessDialog::animateHide();
    // Taken out of the member before the call, so a second hide, even one started from inside the
    // callback, does not send the answer again.
    const Callback<bool> answer = std::exchange(_callback, {});
    answer(_choice);
}

}  // namespace trivok
