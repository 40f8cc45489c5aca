#pragma once
// A one-line box that takes typed text: a white field with a border, the text at the left and a
// caret after it while the field has the keyboard focus (a press on it gives it the focus, see
// TouchAdapter). Backspace takes back the last character, however many bytes it has in UTF-8;
// Enter tells the `entered` listeners. A text too long for the box shrinks to fit. It may be held
// to a number of characters, drawn in a given font, and told to end on Escape too.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Node.hpp"
#include "platform/display/Signal.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

class Quad;

class TextInput : public Node, public KeyboardTarget {
  public:
    static constexpr double PADDING = 6;  // units between the border and the text
    static constexpr double CARET_WIDTH = 2;

    TextInput(double width, double height, double fontSize, std::string text = "");

    [[nodiscard]] const std::string& text() const { return _text; }
    void setText(std::string text);
    [[nodiscard]] bool focused() const { return _focused; }
    [[nodiscard]] const std::shared_ptr<Quad>& caret() const { return _caret; }
    // Typing stops at `characters` (UTF-8 characters); 0 takes any number.
    void setMaxLength(std::size_t characters) { _maxLength = characters; }
    // The font, face, colour and alignment of the typed text.
    void setTextFormat(const std::string& fontName, bool bold, bool italic, Color color,
                       HAlign hAlign);
    // Escape tells the `escaped` listeners instead of acting as the back key.
    void setTakesEscape(bool on) { _takesEscape = on; }
    [[nodiscard]] bool takesEscape() const override { return _takesEscape; }
    Signal<>& escaped() { return _escaped; }
    Signal<>& focusLost() { return _focusLost; }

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
    Signal<> _changed, _entered, _escaped, _focusLost;
    std::size_t _maxLength = 0;
    bool _takesEscape = false;
};

// `text` without its last UTF-8 character (a stray continuation byte counts as one).
std::string dropLastCharacter(std::string_view text);

}  // namespace trivok
