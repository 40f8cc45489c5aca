#pragma once
// A wooden button with a caption the program draws: the caption in the "huge" style over a raised
// copy of itself 3 units lower, both on the face so they sink and scale with it. The caption box
// is measured from the button's size at the first caption; later captions refit inside it.

#include <memory>
#include <optional>
#include <string>

#include "views/gui/buttons/BaseDialogButtonEx.hpp"

namespace trivok {

class TextFieldEx;

class ButtonText : public BaseDialogButtonEx {
  public:
    static constexpr double CAPTION_SIZE = 100;
    static constexpr double BEVEL_DY = 3;

    using BaseDialogButtonEx::BaseDialogButtonEx;
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    [[nodiscard]] virtual Color getTextColor() const;
    [[nodiscard]] virtual Color getTextBevelLightColor() const;

    // Scales the caption box; read when the caption fields are made.
    [[nodiscard]] double textSizeFactor() const { return _textSizeFactor; }
    void setTextSizeFactor(double factor) { _textSizeFactor = factor; }
    // The caption; none removes it.
    [[nodiscard]] const std::optional<std::string>& text() const { return _text; }
    void setText(std::optional<std::string> caption);

    [[nodiscard]] const std::shared_ptr<TextFieldEx>& captionField() const { return _textField; }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& captionBevel() const {
        return _textFieldBevelEffect;
    }

  private:
    void makeCaption(const std::string& caption);

    std::optional<std::string> _text;
    std::shared_ptr<TextFieldEx> _textField;
    std::shared_ptr<TextFieldEx> _textFieldBevelEffect;
    double _textSizeFactor = 1;
};

class ButtonTextGreen : public ButtonText {
  public:
    using ButtonText::ButtonText;
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    [[nodiscard]] Color getTextColor() const override;
    [[nodiscard]] Color getTextBevelLightColor() const override;
};

}  // namespace trivok
