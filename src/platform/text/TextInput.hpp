#pragma once
// A one-line box that takes typed text: a white field with a border, the text at the left and a
// caret after it while the field has the keyboard focus (a press on it gives it the focus, see
// TouchAdapter). Backspace takes back the last character, however many bytes it has in UTF-8;
// Enter tells the `entered` listeners. A text too long for the box shrinks to fit.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Node.hpp"
#include "platform/display/Signal.hpp"
#include "platform/input/Keyboard.hpp"

namespace trivok {

class Quad;
class TextField;

class TextInput : public Node, public KeyboardTarget {
  public:
    static constexpr double PADDING = 6;  // units between the border and the text
    static constexpr double CARET_WIDTH = 2;

    TextInput(double width, double height, double fontSize, std::string text = "");

    [[nodiscard]] const std::string& text() const { return _text; }
    void setText(std::string text);
    [[nodiscard]] bool focused() const { return _focused; }
    [[nodiscard]] const std::shared_ptr<Quad>& caret() const { return _caret; }

    Signal<>& changed() { return _changed; }
    Signal<>& entered() { return _entered; }

    void onTextInput(std::string_view utf8) override;
    void onEditKey(EditKey key) override;
    void onFocusChanged(bool focused) override;

  private:
    void showText();

    double _width;
    double _height;
    std::string _text;
    bool _focused = false;
    std::shared_ptr<Quad> _border;
    std::shared_ptr<Quad> _field;
    std::shared_ptr<TextField> _label;
    std::shared_ptr<Quad> _caret;
    Signal<> _changed, _entered;
};

// `text` without its last UTF-8 character (a stray continuation byte counts as one).
std::string dropLastCharacter(std::string_view text);

}  // namespace trivok
