#pragma once
// The device's language, from the locale the program was started under (LC_ALL, LC_MESSAGES,
// LANG, the first one set), as a lower-case code: "uk_UA.UTF-8" gives "uk".

#include <optional>
#include <string>
#include <string_view>

namespace trivok::device {

// The language code of a locale name: the part before "_", "." or "@", lower-cased.
std::string languageCodeOf(std::string_view locale);

// The system's language code; "" when no locale is set.
std::string systemLanguageCode();

// Stands in for the environment's locale (tests, a language chosen on the command line); none
// restores the environment.
void overrideSystemLocale(std::optional<std::string> locale);

}  // namespace trivok::device
