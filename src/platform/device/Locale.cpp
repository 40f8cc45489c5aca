/*
 * Finds the language code from an override held here or, without one, from the environment,
 * cutting either down the same way.
 */
#include "platform/device/Locale.hpp"

#include <cctype>
#include <cstdlib>

namespace trivok::device {

namespace {
std::optional<std::string>& overridden() {
    static std::optional<std::string> locale;
    return locale;
}
}  // namespace

std::string languageCodeOf(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

std::string systemLanguageCode() {
    // An override wins even when it holds an empty text: the answer is then "" and the environment
    // is not asked.
    if (overridden()) return languageCodeOf(*overridden());
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, so an empty LC_ALL lets LANG decide.
        if (value != nullptr && value[0] != '\0') return languageCodeOf(value);
    }
    return {};
}

void overrideSystemLocale(std::optional<std::string> locale) {
    overridden() = std::move(locale);
}

}  // namespace trivok::device
