/*
 * Reads single typed fields from JSON records and numbers from text, refusing what is malformed or
 * out of range. The JSON readers look a key up through field and treat a missing or null value as
 * valid, giving it a fixed default. A reader that returns false leaves its output unchanged, so
 * callers can chain reads with && and stop at the first bad field.
 */
#include "model/vo/RecordFields.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace trivok::record {

namespace {
// The pointer refers into the record and holds only while the record lives unchanged. A record
// that is not an object looks the same as one without the key.
const nlohmann::json* field(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return nullptr;
    return &*found;
}
}  // namespace

std::optional<std::int64_t> parseInt(std::string_view text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12a" stops early at the letter, while " 12" and "+12" do
    // not parse at all.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text, double low, double high) {
    // This exact spelling is accepted whatever the range; other spellings of not-a-number or
    // infinity fail the finite check below.
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

bool readInt(const nlohmann::json& record, std::string_view key, std::int64_t low,
             std::int64_t high, std::int64_t& out, bool textAllowed) {
    const nlohmann::json* value = field(record, key);
    if (!value) {
        // The default skips the range check, so a caller whose range excludes 0 must still expect
        // it here.
        out = 0;
        return true;
    }
    std::optional<std::int64_t> read;
    if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        // A value too large for the signed type would wrap: 18446744073709551615 turns into -1 and
        // could pass a range starting at -1. Comparing it unsigned refuses it first.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(high)) {
            return false;
        }
        if (n >= low && n <= high) read = n;
    } else if (value->is_number_float()) {
        const double real = value->get<double>();
        // Whole numbers written as reals pass, so 1200.0 reads as 1200 while 12.5 is refused.
        if (std::isfinite(real) && real == std::trunc(real) && real >= double(low) &&
            real <= double(high)) {
            read = static_cast<std::int64_t>(real);
        }
    } else if (textAllowed && value->is_string()) {
        read = parseInt(value->get_ref<const std::string&>(), low, high);
    }
    if (!read) return false;
    out = *read;
    return true;
}

bool readInt(const nlohmann::json& record, std::string_view key, int low, int high, int& out,
             bool textAllowed) {
    std::int64_t wide = 0;
    if (!readInt(record, key, std::int64_t(low), std::int64_t(high), wide, textAllowed)) {
        return false;
    }
    // The narrowing loses nothing, since the value is either 0 or within two int bounds.
    out = static_cast<int>(wide);
    return true;
}

bool readFlag(const nlohmann::json& record, std::string_view key, bool& out) {
    const nlohmann::json* value = field(record, key);
    if (!value) {
        out = false;
        return true;
    }
    if (value->is_boolean()) {
        out = value->get<bool>();
        return true;
    }
    std::int64_t n = 0;
    // Numbers count only as 0 or 1, so 2 is refused rather than taken as true.
    if (!value->is_number() || !readInt(record, key, std::int64_t(0), std::int64_t(1), n)) {
        return false;
    }
    out = n == 1;
    return true;
}

bool readReal(const nlohmann::json& record, std::string_view key, double low, double high,
              double& out) {
    const nlohmann::json* value = field(record, key);
    if (!value) {
        // NaN marks the value as unset, which keeps it apart from a real 0.
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!value->is_number()) return false;
    const double real = value->get<double>();
    if (!std::isfinite(real) || real < low || real > high) return false;
    out = real;
    return true;
}

bool readText(const nlohmann::json& record, std::string_view key, std::optional<std::string>& out) {
    const nlohmann::json* value = field(record, key);
    if (!value) {
        out.reset();
        return true;
    }
    // The limit counts bytes, not characters. An empty text is kept as present, unlike a missing
    // one.
    if (!value->is_string() || value->get_ref<const std::string&>().size() > MAX_TEXT) {
        return false;
    }
    out = value->get<std::string>();
    return true;
}

}  // namespace trivok::record
