/*
 * Measures and cuts UTF-8 text by counting the bytes that start a character and skipping
 * continuation bytes. charCount and offsetOfChar do that counting, and the padding and shortening
 * functions rest on them. Both kinds of substitution share one scanner, replacePlaceholders, and
 * differ in how they look a name up. Nothing checks that the input is valid UTF-8.
 */
#include "framework/utils/StringUtil.hpp"

#include <algorithm>

namespace trivok {

namespace {
bool isContinuation(char c) {
    // Bytes of the form 10xxxxxx continue a character; any other byte starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte offset where character `index` starts (the size when past the end).
std::size_t offsetOfChar(std::string_view text, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // The count rises at each starting byte, so for two Cyrillic letters of two bytes each,
        // index 1 gives offset 2.
        if (chars++ == index) return i;
    }
    return text.size();
}

std::string fill(std::string_view text, int length, std::string_view filler, bool front) {
    std::string result(text);
    // An empty filler would never lengthen the text, and the loop below would not end.
    if (filler.empty()) return result;
    // The whole filler is added each round: "x" filled in front with "ab" to length 4 becomes
    // "abx", then "ababx" with 5 characters.
    while (StringUtil::charCount(result) < static_cast<std::size_t>(std::max(length, 0))) {
        result = front ? std::string(filler) + result : result + std::string(filler);
    }
    return result;
}

// Calls `replace` with the name inside each "{...}" and appends its answer, or the braces as
// they stand when it answers nothing. The inserted texts are never scanned.
template <class Replace>
std::string replacePlaceholders(std::string_view text, Replace replace) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        // An opening brace without a closing one ends the scan, and the rest is appended as it
        // stands after the loop.
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (const std::string* value = replace(name)) {
            out.append(*value);
            i = close + 1;
        } else {
            // Only the brace is copied, and the scan resumes right after it, so a placeholder
            // further in is still found: in "{x{0}}" the name "x{0" is unknown, then "{0}" is
            // replaced.
            out.push_back('{');
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}
}  // namespace

std::size_t StringUtil::charCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

std::string_view StringUtil::firstChars(std::string_view text, std::size_t count) {
    // The result is a view into the caller's text and must not outlive it.
    return text.substr(0, offsetOfChar(text, count));
}

std::string_view StringUtil::lastChars(std::string_view text, std::size_t count) {
    const std::size_t total = charCount(text);
    // Also keeps total - count below from wrapping around.
    if (count >= total) return text;
    return text.substr(offsetOfChar(text, total - count));
}

std::string StringUtil::prefixToShortString(std::string_view text, int length,
                                            std::string_view filler) {
    return fill(text, length, filler, true);
}

std::string StringUtil::prefixToShortStringInt(std::int64_t value, int length,
                                               std::string_view filler) {
    return fill(std::to_string(value), length, filler, true);
}

std::string StringUtil::postfixToShortString(std::string_view text, int length,
                                             std::string_view filler) {
    return fill(text, length, filler, false);
}

std::string StringUtil::postfixToShortStringInt(std::int64_t value, int length,
                                                std::string_view filler) {
    return fill(std::to_string(value), length, filler, false);
}

std::string StringUtil::fitToMinLength(std::string_view text, int length) {
    if (text.empty()) return {};
    return fill(text, length, " ", false);
}

std::string StringUtil::limitStringLength(std::string_view text, int max) {
    // At least 3, so that limit - 3 cannot wrap; with a max below 3, a text that is too long
    // becomes "..." alone.
    const auto limit = static_cast<std::size_t>(std::max(max, 3));
    if (charCount(text) <= static_cast<std::size_t>(std::max(max, 0))) return std::string(text);
    return std::string(firstChars(text, limit - 3)) + "...";
}

std::string StringUtil::limitDebugString(std::string_view text, int max) {
    const std::size_t total = charCount(text);
    if (text.empty() || total <= static_cast<std::size_t>(std::max(max, 0))) {
        return std::string(text);
    }
    // With max 1000, a text of 1500 characters keeps its first 800 and last 100, and the marker
    // says 600. The head is never under 100, so with max 150 a text of 180 characters comes back
    // whole, as head and tail would cover it.
    const std::size_t head = static_cast<std::size_t>(std::max(100, max - 200));
    if (head + 100 >= total) return std::string(text);
    return fmt::format("{} ..({}).. {}", firstChars(text, head), total - head - 100,
                       lastChars(text, 100));
}

std::string StringUtil::substitute(std::string_view text, std::span<const std::string> values) {
    if (text.empty() || values.empty()) return std::string(text);
    return replacePlaceholders(text, [&](std::string_view name) -> const std::string* {
        // Nine digits at most keep the index within 32 bits. Leading zeros are accepted, so "{01}"
        // means values[1].
        if (name.empty() || name.size() > 9) return nullptr;
        std::size_t index = 0;
        for (const char c : name) {
            if (c < '0' || c > '9') return nullptr;
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        // The scanner copies the text through this pointer at once, while the caller's values
        // still exist.
        return index < values.size() ? &values[index] : nullptr;
    });
}

std::string StringUtil::substituteCustom(std::string_view text,
                                         const std::map<std::string, std::string>& fields) {
    if (text.find('{') == std::string_view::npos || fields.empty()) return std::string(text);
    return replacePlaceholders(text, [&](std::string_view name) -> const std::string* {
        const auto found = fields.find(std::string(name));
        return found == fields.end() ? nullptr : &found->second;
    });
}

std::string StringUtil::spacesBetweenLetters(std::string_view text, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The separator goes in front of starting bytes only, so a letter of several bytes stays
        // in one piece.
        if (i > 0 && !isContinuation(text[i])) out.append(separator);
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace trivok
