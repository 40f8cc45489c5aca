#pragma once
// The text field that views build in code: a text box whose named style chooses its font, with an
// optional tap callback and an input mode, in which a tap lays a typing box exactly over the text
// and the typed text is copied back when typing ends. The three styles and the fonts that ship
// with the game are registered once at start-up; colour and size always come from the caller.

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Signal.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

struct TouchEvent;
class TextInput;

// A style: the font and its face.
struct TextStyle {
    std::string fontName;
    bool bold = false;
};

class TextFieldEx : public TextField {
  public:
    static constexpr std::string_view STYLE_DEFAULT = "default";
    static constexpr std::string_view STYLE_DEFAULT_BOLD = "default_bold";
    static constexpr std::string_view STYLE_HUGE = "huge";
    // The font of a field built with no font and no known style: not a font of the game, so it
    // draws in the default one.
    static constexpr std::string_view FONT_UNSTYLED = "Verdana";

    // Registers the fonts and the styles; run once at start-up, before any styled text exists.
    // Answers false when a font file is missing (texts then fall back to the fonts found).
    static bool init();
    // The style of that name; the default style for an unknown one.
    [[nodiscard]] static const TextStyle& style(std::string_view name);
    [[nodiscard]] static const std::string& getFontnameByStyle(std::string_view name);
    // The whole text in capitals or in small letters, by a coin from the loop's random source.
    [[nodiscard]] static std::string toRandomCase(std::string_view text);
    // The text in small letters, Cyrillic ones included.
    [[nodiscard]] static std::string toLowerCase(std::string_view text);

    // A known `styleName` is kept in style() and, with no `fontName`, chooses the font and face;
    // otherwise no font means the default style's. The box takes whole units, dropping fractions.
    TextFieldEx(std::string_view styleName, double width, double height, std::string text,
                std::optional<std::string> fontName = std::string(FONT_UNSTYLED),
                double fontSize = 12, Color color = BLACK, bool bold = false);

    // The style name given at construction, when the table holds it.
    [[nodiscard]] const std::optional<std::string>& styleName() const { return _style; }

    // Called with the field when a touch that began on it ends inside it; an empty callback makes
    // the field untouchable again. Needs the field held by a shared_ptr.
    void setOnClickCallback(Callback<TextFieldEx&> callback);
    // Lays the text out and, when auto-scale chose a size, makes it the font size, so the size
    // stays when auto-scale is switched off.
    void updateFontSizeFromRealSize();
    // A free slot for the owner's data; the field never reads it.
    std::any itemData;

    // Makes the field an input box: a tap on it starts typing.
    void createInput();
    [[nodiscard]] bool isInputBox() const { return _isInputBox; }
    // Lays the typing box over the text, in the field's font, holding the text (none while the
    // placeholder shows), and gives it the keyboard. Nothing while it is already open, or while
    // the field is not on the stage.
    void startInput();
    // The typed text; empty while the field shows its placeholder.
    [[nodiscard]] std::string getInputText() const;
    // The most characters that can be typed.
    int maxInputLength = 10;
    // Shown when the typed text is empty, and never handed out as input.
    std::optional<std::string> dummyInputText;
    // Told when typing ends: by Enter, Escape or the loss of the keyboard, each keeping the text.
    Signal<>& inputChanged() { return _inputChanged; }
    // The typing box, once the first startInput made it.
    [[nodiscard]] const std::shared_ptr<TextInput>& nativeInput() const { return _txtNativeInput; }

  protected:
    void setTextToNativeFromDisplay();
    void setTextToDisplayFromNative();

    // Whether the field's bounds on the stage hold the touch.
    [[nodiscard]] bool isClickedInBounds(const Point& global) const;

  private:
    void onTouch(TouchEvent& event);
    void listenToTouches();
    void endInput();

    std::optional<std::string> _style;
    Callback<TextFieldEx&> _onClick;
    bool _isInputBox = false;
    std::shared_ptr<TextInput> _txtNativeInput;
    std::weak_ptr<Node> _inputStage;
    Signal<> _inputChanged;
};

}  // namespace trivok
