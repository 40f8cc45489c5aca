#pragma once
// JSON from outside (a stored file, a worker line, a relay frame, a peer's record, a network's
// answer) becomes a value only when it nests no deeper than a small limit: writing a value back
// recurses once per level, so a record nested many thousands deep would exhaust the stack.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

namespace trivok {

// Deeper than any record of ours; far below what recursive writing can survive.
inline constexpr int JSON_MAX_DEPTH = 64;

// The deepest nesting of arrays and objects in `text`, brackets inside strings not counted.
inline int jsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The value of `text`, or a discarded value when it is no JSON or nests deeper than `maxDepth`
// arrays and objects.
inline nlohmann::json parseShallowJson(std::string_view text, int maxDepth = JSON_MAX_DEPTH) {
    if (jsonNestingDepth(text) > maxDepth)
        return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace trivok
