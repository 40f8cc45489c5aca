#pragma once
// Filling, shortening and placeholder substitution of texts. Lengths count characters (UTF-8
// code points), so a Russian text is cut between letters, never inside one.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/TextForm.hpp"

namespace trivok {

class StringUtil {
  public:
    // Puts `filler` in front (or behind) again and again until the text is at least `length`
    // characters long; an empty filler changes nothing, a long one may overshoot.
    static std::string prefixToShortString(std::string_view text, int length,
                                           std::string_view filler = "0");
    static std::string prefixToShortStringInt(std::int64_t value, int length,
                                              std::string_view filler = "0");
    static std::string postfixToShortString(std::string_view text, int length,
                                            std::string_view filler = "0");
    static std::string postfixToShortStringInt(std::int64_t value, int length,
                                               std::string_view filler = "0");
    // Blanks appended up to `length`; an empty text stays empty.
    static std::string fitToMinLength(std::string_view text, int length = 30);
    // A longer text becomes its first max - 3 characters and "...".
    static std::string limitStringLength(std::string_view text, int max);
    // A longer text keeps its head and its last 100 characters around " ..(N).. ".
    static std::string limitDebugString(std::string_view text, int max);

    // Replaces "{i}" by values[i] in one pass over the text: what a value brings in is never
    // read again, so a player's name holding "{1}" stays as it is. Unknown placeholders stay.
    static std::string substitute(std::string_view text, std::span<const std::string> values);
    template <class... Args>
    static std::string substitute(std::string_view text, const Args&... args) {
        const std::vector<std::string> values{toText(args)...};
        return substitute(text, std::span<const std::string>(values));
    }
    // Replaces "{name}" by fields[name], in one pass as well.
    static std::string substituteCustom(std::string_view text,
                                        const std::map<std::string, std::string>& fields);
    static std::string spacesBetweenLetters(std::string_view text,
                                            std::string_view separator = " ");

    // Characters (code points) of a UTF-8 text, and its first or last `count` of them.
    static std::size_t charCount(std::string_view text);
    static std::string_view firstChars(std::string_view text, std::size_t count);
    static std::string_view lastChars(std::string_view text, std::size_t count);
};

}  // namespace trivok
