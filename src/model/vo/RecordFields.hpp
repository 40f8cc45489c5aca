#pragma once
// Readers for the fields of records that come from outside (saves, the game server's answers):
// each leaves the field's default in place when the key is absent or null, and answers false when
// the value has the wrong kind or lies outside its range, so a caller refuses the whole record.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace trivok::record {

// Longest text kept from a record (names, addresses, ids).
inline constexpr std::size_t MAX_TEXT = 1024;

// An integral number in [low, high]; with `textAllowed`, also a plain decimal text (the game
// server writes some numbers as text). Absent: 0.
bool readInt(const nlohmann::json& record, std::string_view key, std::int64_t low,
             std::int64_t high, std::int64_t& out, bool textAllowed = false);
bool readInt(const nlohmann::json& record, std::string_view key, int low, int high, int& out,
             bool textAllowed = false);
// true or false, or the numbers 0 and 1. Absent: false.
bool readFlag(const nlohmann::json& record, std::string_view key, bool& out);
// A number in [low, high]. Absent: not a number.
bool readReal(const nlohmann::json& record, std::string_view key, double low, double high,
              double& out);
// A text of at most MAX_TEXT bytes. Absent: none.
bool readText(const nlohmann::json& record, std::string_view key, std::optional<std::string>& out);

// A plain decimal integer text ("-12", not "12a", " 1" or "1.0") in [low, high].
std::optional<std::int64_t> parseInt(std::string_view text, std::int64_t low, std::int64_t high);
// A finite decimal real text in [low, high]; "NaN" reads as not a number.
std::optional<double> parseReal(std::string_view text, double low, double high);

}  // namespace trivok::record
