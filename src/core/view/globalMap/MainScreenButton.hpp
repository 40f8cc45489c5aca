#pragma once
// A picture that acts on a tap, with an optional label in a raised copy: the main screen's round
// and text buttons. It fires when a finger that went down on it is lifted inside it, sinks a
// little while held, and then sends "tap_screen".

#include <memory>
#include <string>
#include <string_view>

#include "framework/view/SpriteEx.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class TextFieldEx;

class MainScreenButton : public SpriteEx {
  public:
    static constexpr double PRESSED_SCALE = 0.94;

    // The picture centred on the button's origin, at `width` design units wide (its height
    // following), or at its own size for 0.
    static std::shared_ptr<MainScreenButton> create(std::string_view picture, double width = 0);

    // A centred label over the picture, `share` of its width wide; text in `color` over a copy in
    // `bevel` 3 units lower.
    void setLabel(const std::string& text, double fontSize, Color color, Color bevel,
                  double share = 0.84);
    void setText(const std::string& text);
    [[nodiscard]] std::string text() const;
    [[nodiscard]] const std::shared_ptr<Image>& picture() const { return _picture; }

    Callback<> onClickedCallback;

  protected:
    void onMouseDown(const Touch& touch) override;
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

  private:
    std::shared_ptr<Image> _picture;
    std::shared_ptr<Node> _face;
    std::shared_ptr<TextFieldEx> _label;
    std::shared_ptr<TextFieldEx> _labelBevel;
};

using MainScreenButtonPtr = std::shared_ptr<MainScreenButton>;

}  // namespace trivok
