#pragma once
// The game's styled text: the three fonts that ship with it and the named text styles that every
// text of the interface starts from.

#include <string>
#include <string_view>

#include "platform/display/Geometry.hpp"

namespace trivok {

struct TextStyle {
    std::string font;
    bool bold = false;
    double size = 26;  // design units
    Color color = WHITE;
};

class TextFieldEx {
  public:
    static constexpr std::string_view STYLE_DEFAULT = "default";
    static constexpr std::string_view STYLE_DEFAULT_BOLD = "default_bold";
    static constexpr std::string_view STYLE_HUGE = "huge";

    // Registers the fonts and the styles; run once at start-up, before any styled text exists.
    // Answers false when a font file is missing (texts then fall back to the fonts found).
    static bool init();
    // The style of that name; the default style for an unknown one.
    [[nodiscard]] static const TextStyle& style(std::string_view name);
};

}  // namespace trivok
