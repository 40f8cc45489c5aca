#pragma once
// The plate of the chosen online room: "#" and the room's number at the layout's place with a
// small cancel button, or, with no room chosen, the word for a new room centred and no button.

#include <memory>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class ButtonCircleTinyClose;
class GameSessionInfoVO;
class TextField;

class TextPitWithButton : public BaseChessDialog {
  public:
    explicit TextPitWithButton(ViewParams params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    [[nodiscard]] virtual Color getTextColor() const;
    [[nodiscard]] virtual Color getTextBevelLightColor() const;

    [[nodiscard]] const std::string& text() const { return _text; }
    void setText(const std::string& value);
    // A room shows its number and the cancel button; none shows the word for a new room.
    void setRoom(const GameSessionInfoVO* room);

    std::shared_ptr<TextField> txtText;
    std::shared_ptr<ButtonCircleTinyClose> cmdCancel;

  protected:
    void afterCreate() override;
    void initGraphics() override;
    void animateShow() override {}

  private:
    std::string _text;
    double _textX = 0;
};

}  // namespace trivok
