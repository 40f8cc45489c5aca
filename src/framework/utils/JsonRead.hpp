#pragma once
// Reading JSON that comes from outside (storage files, worker lines, answers): text becomes a
// value only when it is JSON nested no deeper than a small limit, so writing it back can never
// exhaust the stack; and a stored value is read as "this kind, else the default", logged, never
// thrown, so whatever a file holds the program goes on.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class JsonRead {
  public:
    // Deeper than any record of ours; far below what recursive writing can survive.
    static constexpr int MAX_DEPTH = 64;

    // The value of `text`, or a discarded value when it is no JSON or nests deeper than
    // `maxDepth` arrays and objects.
    static nlohmann::json parse(std::string_view text, int maxDepth = MAX_DEPTH);
    // The deepest nesting of arrays and objects in `text`, brackets inside strings not counted.
    static int nestingDepth(std::string_view text);

    // Strict kinds: none when the value is of another kind or outside the range. A whole number
    // written with a fraction part (3.0) counts as an integer.
    static std::optional<std::int64_t> integer(
        const nlohmann::json& value, std::int64_t min = std::numeric_limits<std::int64_t>::min(),
        std::int64_t max = std::numeric_limits<std::int64_t>::max());
    // A finite number.
    static std::optional<double> number(const nlohmann::json& value);
    static std::optional<std::string> text(const nlohmann::json& value);
    static std::optional<bool> flag(const nlohmann::json& value);

    // The value under `key` of `record` in that kind, else `fallback`. A missing key or a null
    // gives the fallback quietly; any other kind is logged under `where` (the file, say).
    static std::int64_t integerAt(const nlohmann::json& record, std::string_view key,
                                  std::int64_t fallback, std::string_view where,
                                  std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                  std::int64_t max = std::numeric_limits<std::int64_t>::max());
    static double numberAt(const nlohmann::json& record, std::string_view key, double fallback,
                           std::string_view where);
    static std::string textAt(const nlohmann::json& record, std::string_view key,
                              std::string_view fallback, std::string_view where);
    static bool flagAt(const nlohmann::json& record, std::string_view key, bool fallback,
                       std::string_view where);
};

}  // namespace trivok
