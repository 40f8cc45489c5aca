#pragma once
// The text field that views build in code: a text box whose named style chooses its font, with an
// optional tap callback. The three styles and the fonts that ship with the game are registered
// once at start-up; colour and size always come from the caller.

#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "platform/loop/Callback.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

struct TouchEvent;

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

    // Whether the field's bounds on the stage hold the touch.
    [[nodiscard]] bool isClickedInBounds(const Point& global) const;

  private:
    void onTouch(TouchEvent& event);

    std::optional<std::string> _style;
    Callback<TextFieldEx&> _onClick;
};

}  // namespace trivok
