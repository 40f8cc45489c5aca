#pragma once
// The wooden tool tip, one for the whole run: a plate with a bevelled caption, attached where it
// is shown and detached when hidden. Its origin is the point it marks; the plate stands above it.

#include <memory>
#include <optional>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class TextFieldEx;

class ToolTipWood : public BaseChessDialog {
  public:
    static constexpr double CAPTION_SIZE = 48;

    explicit ToolTipWood(ViewParams params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // The run's tool tip, made on first use.
    static const std::shared_ptr<ToolTipWood>& instance();
    [[nodiscard]] static bool exists();
    // Lets go of it at the end of a run.
    static void resetInstance();

    [[nodiscard]] virtual Color getTextColor() const;
    [[nodiscard]] virtual Color getTextBevelLightColor() const;
    // The part of the plate that holds the caption.
    [[nodiscard]] virtual double getWorkHeight() const;
    [[nodiscard]] double textSizeFactor() const { return _textSizeFactor; }
    void setTextSizeFactor(double factor) { _textSizeFactor = factor; }

    // Shows the tip at a stage point inside `container` (the stage when none).
    void showAt(Node* container, double gx, double gy, const std::string& caption);
    void hide();

    [[nodiscard]] const std::optional<std::string>& text() const { return _text; }
    void setText(std::optional<std::string> caption);
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& captionField() const { return _textField; }

  protected:
    void afterCreate() override;
    void animateShow() override {}

  private:
    std::optional<std::string> _text;
    std::shared_ptr<TextFieldEx> _textField;
    std::shared_ptr<TextFieldEx> _textFieldBevelEffect;
    double _textSizeFactor = 1;
};

}  // namespace trivok
