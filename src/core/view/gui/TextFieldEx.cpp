/*
 * Keeps the table of named styles and registers the game's fonts. The table is built on first use
 * and never changes, so references returned by style stay valid.
 */
#include "core/view/gui/TextFieldEx.hpp"

#include <map>

#include "EmbedAlways.hpp"
#include "framework/debug/Log.hpp"
#include "platform/text/FontLibrary.hpp"

namespace trivok {

namespace {
// Body text is Roboto; titles are Roboto Slab. Text on wood is white with a brown shadow.
const std::map<std::string, TextStyle, std::less<>>& styles() {
    // The transparent std::less<> lets style look up a string_view without building a string.
    static const std::map<std::string, TextStyle, std::less<>> table = {
        {std::string(TextFieldEx::STYLE_DEFAULT), {"Roboto", false, 26, WHITE}},
        {std::string(TextFieldEx::STYLE_DEFAULT_BOLD), {"Roboto", true, 26, WHITE}},
        {std::string(TextFieldEx::STYLE_HUGE), {"Roboto Slab", true, 60, WHITE}},
    };
    return table;
}
}  // namespace

bool TextFieldEx::init() {
    FontLibrary& fonts = FontLibrary::instance();
    fonts.addFolder(EmbedAlways::instance().assetsDir() + "/fonts");
    const bool found = fonts.addBundledFonts();
    if (!found) Log::error("TextFieldEx :: init :: a font of the game is missing");
    return found;
}

const TextStyle& TextFieldEx::style(std::string_view name) {
    const auto& table = styles();
    const auto found = table.find(name);
    // An unknown name falls back to STYLE_DEFAULT; its row is in the table, so the second lookup
    // always succeeds.
    return found != table.end() ? found->second : table.find(STYLE_DEFAULT)->second;
}

}  // namespace trivok
