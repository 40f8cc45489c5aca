/*
 * Fills a plate with either a room number or the word for a new room, moving the caption and
 * toggling the cancel button to suit. initGraphics must run first: it finds the field and the
 * button and stores the caption's x, which setRoom needs to come back from the centred state.
 */
#include "views/gui/dialogs/dialogElements/TextPitWithButton.hpp"

#include <cmath>

#include "framework/shared/GamePallete.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {

TextPitWithButton::TextPitWithButton(ViewParams params) : BaseChessDialog(std::move(params)) {
    noBody = true;
    noOverlay = true;
}

void TextPitWithButton::afterCreate() {
    initGraphics();
}

Color TextPitWithButton::getTextColor() const {
    return GamePallete::FONT_WHITE;
}

Color TextPitWithButton::getTextBevelLightColor() const {
    return GamePallete::DIALOG_LABEL_SHADOW;
}

void TextPitWithButton::initGraphics() {
    BaseChessDialog::initGraphics();
    txtText = getUIText("txtText");
    if (txtText) {
        // Sized once for eight digits, the longest room number shown.
        txtText->setWordWrap(false);
        textFieldFixSize(*txtText, std::string("12345678"), txtText->text());
        textFieldCreateBevel(*txtText, BEVEL_DY, getTextBevelLightColor());
        _textX = txtText->x();
    }
    // Null when the item is not of this class, so setRoom tests it before each use.
    cmdCancel = std::dynamic_pointer_cast<ButtonCircleTinyClose>(getUIItem("cmdCancel"));
}

void TextPitWithButton::setText(const std::string& value) {
    _text = value;
    if (txtText) textFieldSetText(*txtText, value);
}

void TextPitWithButton::setRoom(const GameSessionInfoVO* room) {
    if (!room) {
        if (cmdCancel) cmdCancel->setVisible(false);
        setText(LANG("room_new"));
        if (txtText) {
            // Rounded down to a whole unit: a plate 200 wide and a box 81 wide give 59.5, so x is
            // 59.
            const double x = std::floor((width() - txtText->boxWidth()) / 2);
            textFieldSetProperty(*txtText, TextProperty::X, x);
        }
        return;
    }
    if (txtText) {
        textFieldSetProperty(*txtText, TextProperty::X, _textX);
        textFieldSetText(*txtText, "#" + std::to_string(room->pvpRoomID));
    }
    if (cmdCancel) cmdCancel->setVisible(true);
}

}  // namespace trivok
