#pragma once
// The buttons of the game screen's bottom panel: a wooden disc with an icon, or the green button
// with a raised label, centred on its position, that calls its owner back on a completed tap.

#include <memory>
#include <string>
#include <string_view>

#include "core/view/gui/TextFieldEx.hpp"
#include "framework/view/SpriteEx.hpp"
#include "platform/display/Image.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class PanelButton : public SpriteEx {
  public:
    // A face picture; with `labelled`, a raised label over it in the green button's colours.
    static std::shared_ptr<PanelButton> create(std::string_view picture, bool labelled = false);

    // Sets `width` and the equal vertical scale.
    void setButtonWidth(double width);
    void setButtonHeight(double height);
    void setLabel(const std::string& text);
    [[nodiscard]] std::string label() const;
    // What a completed tap does; also run by a count-down that ends.
    void press();

    Callback<> onClickedCallback;

  protected:
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

  private:
    PanelButton(std::string_view picture, bool labelled);

    std::shared_ptr<Image> _face;
    std::shared_ptr<TextFieldEx> _label;
    std::shared_ptr<TextFieldEx> _labelBevel;
};

}  // namespace trivok
