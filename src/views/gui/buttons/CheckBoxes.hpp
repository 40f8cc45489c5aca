#pragma once
// The check boxes: square boxes and on/off switches that a tap toggles, and wooden choice plates
// with a caption that a tap only selects (a group of them keeps exactly one chosen). A text label
// elsewhere in the dialog can be bound to a box, so that a finger lifted on the label acts as a
// tap on the box.

#include <memory>
#include <optional>
#include <string>

#include "views/gui/buttons/BaseDialogToggleEx.hpp"

namespace trivok {

class TextField;
class TextFieldEx;
struct TouchEvent;

class BaseDialogCheckBoxButtonEx : public BaseDialogToggleEx {
  public:
    using BaseDialogToggleEx::BaseDialogToggleEx;

    [[nodiscard]] const std::shared_ptr<TextField>& relatedLabel() const { return _relatedLabel; }
    // Binds the label's touches to this box; none unbinds the label bound before.
    void setRelatedLabel(std::shared_ptr<TextField> label);
    [[nodiscard]] bool canUncheckWithClick() const { return _canUncheckWithClick; }
    void destroy() override;

  protected:
    [[nodiscard]] bool reportsChangeTo(bool value) const override {
        return value || _canUncheckWithClick;
    }
    void onTriggered() override;
    void onRelatedLabelTouch(TouchEvent& event);

    bool _canUncheckWithClick = true;
    std::shared_ptr<TextField> _relatedLabel;
};

// A registered class of a two-state control that adds nothing to `Base` but its own layout entry,
// whose name the builder's registry writes into JSON_NAME, and its disabled look. `Self` is the
// class itself, so that each has a JSON_NAME of its own.
template <class Self, class Base, BaseDialogToggleEx::DisabledLook Look>
class RegisteredToggle : public Base {
  public:
    using Base::Base;
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

  protected:
    [[nodiscard]] BaseDialogToggleEx::DisabledLook disabledLook() const override { return Look; }
};

class CheckBoxClassical : public RegisteredToggle<CheckBoxClassical, BaseDialogCheckBoxButtonEx,
                                                  BaseDialogToggleEx::DisabledLook::Filtered> {
  public:
    using RegisteredToggle::RegisteredToggle;
};

class CheckBoxOnOff : public RegisteredToggle<CheckBoxOnOff, BaseDialogCheckBoxButtonEx,
                                              BaseDialogToggleEx::DisabledLook::Filtered> {
  public:
    using RegisteredToggle::RegisteredToggle;
};

// A wooden plate with a caption on both faces: brown while not chosen, green while chosen.
class CheckBoxWood : public BaseDialogCheckBoxButtonEx {
  public:
    static constexpr double CAPTION_SIZE = 100;
    static constexpr double BEVEL_DY = 3;

    explicit CheckBoxWood(const ViewParams& params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    [[nodiscard]] virtual Color getTextColorOff() const;
    [[nodiscard]] virtual Color getTextBevelLightColorOff() const;
    [[nodiscard]] virtual Color getTextColorOn() const;
    [[nodiscard]] virtual Color getTextBevelLightColorOn() const;

    [[nodiscard]] double textSizeFactor() const { return _textSizeFactor; }
    // Read when the captions are made.
    void setTextSizeFactor(double factor) { _textSizeFactor = factor; }
    [[nodiscard]] const std::optional<std::string>& text() const { return _text; }
    // The caption of both faces; none removes it.
    void setText(std::optional<std::string> caption);

    [[nodiscard]] const std::shared_ptr<TextFieldEx>& captionOff() const { return _textFieldOff; }
    [[nodiscard]] const std::shared_ptr<TextFieldEx>& captionOn() const { return _textFieldOn; }

  private:
    struct Caption {
        std::shared_ptr<TextFieldEx>& front;
        std::shared_ptr<TextFieldEx>& bevel;
        PushButton& face;
        Color color;
        Color bevelColor;
    };
    void makeCaption(const Caption& c, const std::string& value);

    std::optional<std::string> _text;
    std::shared_ptr<TextFieldEx> _textFieldOff, _textFieldBevelEffectOff;
    std::shared_ptr<TextFieldEx> _textFieldOn, _textFieldBevelEffectOn;
    double _textSizeFactor = 1;
};

class CheckBoxWoodWide : public RegisteredToggle<CheckBoxWoodWide, CheckBoxWood,
                                                 BaseDialogToggleEx::DisabledLook::Faded> {
  public:
    using RegisteredToggle::RegisteredToggle;
};

class CheckBoxWoodNarrow : public RegisteredToggle<CheckBoxWoodNarrow, CheckBoxWood,
                                                   BaseDialogToggleEx::DisabledLook::Filtered> {
  public:
    using RegisteredToggle::RegisteredToggle;
};

// A radio button: a tap always selects, and every change is reported, also being cleared by the
// group.
class BaseDialogRadioButtonEx : public BaseDialogToggleEx {
  public:
    using BaseDialogToggleEx::BaseDialogToggleEx;

  protected:
    [[nodiscard]] bool reportsChangeTo(bool /*value*/) const override { return true; }
    void onTriggered() override;
};

class GreenRadioButton : public RegisteredToggle<GreenRadioButton, BaseDialogRadioButtonEx,
                                                 BaseDialogToggleEx::DisabledLook::Filtered> {
  public:
    using RegisteredToggle::RegisteredToggle;
};

}  // namespace trivok
