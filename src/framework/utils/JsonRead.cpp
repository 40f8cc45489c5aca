/*
 * Reads JSON values into typed results in two layers. The strict readers answer nullopt for a
 * value they do not accept. The readers by key find the member with fieldOf, hand it to the
 * matching strict reader and let orFallback choose between the result and the default. Parsing and
 * measuring depth are passed on to the platform's JSON functions.
 */
#include "framework/utils/JsonRead.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/utils/Log.hpp"
#include "platform/json/JsonDepth.hpp"

namespace trivok {

namespace {
// A record that is no object, a missing key and a null all become nullptr, which orFallback takes
// as nothing to report. The pointer leads into the record, so it holds only while the record lives
// unchanged.
const nlohmann::json* fieldOf(const nlohmann::json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found == record.end() || found->is_null() ? nullptr : &*found;
}

template <class T>
T orFallback(const std::optional<T>& read, const nlohmann::json* field, std::string_view key,
             T fallback, std::string_view where) {
    if (read) return *read;
    // A field without a read value was present but refused, the one case worth a warning. The line
    // names the key and the JSON type, not the value itself.
    if (field != nullptr) {
        Log::warn("JsonRead ::", where, "::", key, "holds", field->type_name(),
                  "of another kind or range, using the default");
    }
    return fallback;
}
}  // namespace

// The header states the limit without including the platform's; the build stops if the two ever
// differ.
static_assert(JsonRead::MAX_DEPTH == JSON_MAX_DEPTH);

int JsonRead::nestingDepth(std::string_view text) {
    return jsonNestingDepth(text);
}

nlohmann::json JsonRead::parse(std::string_view text, int maxDepth) {
    return parseShallowJson(text, maxDepth);
}

std::optional<std::int64_t> JsonRead::integer(const nlohmann::json& value, std::int64_t min,
                                              std::int64_t max) {
    // Has to come before the next test, since is_number_integer is true for unsigned values too,
    // and 2^63 read as a signed number would turn negative.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // A negative max is ruled out first, because the cast would make it a huge unsigned bound.
        if (max < 0 || u > static_cast<std::uint64_t>(max)) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < min || i > max) return std::nullopt;
        return i;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is the first double past the range; comparing in doubles keeps the cast defined.
        constexpr double LIMIT = 9223372036854775808.0;
        // 3.0 passes as 3, while 3.5 differs from its floor and is refused. The bounds are uneven
        // because -2^63 fits the type and 2^63 does not.
        if (!std::isfinite(d) || d != std::floor(d) || d < -LIMIT || d >= LIMIT) {
            return std::nullopt;
        }
        const auto i = static_cast<std::int64_t>(d);
        if (i < min || i > max) return std::nullopt;
        return i;
    }
    return std::nullopt;
}

std::optional<double> JsonRead::number(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    // Whole numbers are converted as well, so one beyond 2^53 may lose its last digits.
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> JsonRead::text(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<bool> JsonRead::flag(const nlohmann::json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::int64_t JsonRead::integerAt(const nlohmann::json& record, std::string_view key,
                                 std::int64_t fallback, std::string_view where, std::int64_t min,
                                 std::int64_t max) {
    const nlohmann::json* field = fieldOf(record, key);
    return orFallback(field ? integer(*field, min, max) : std::nullopt, field, key, fallback,
                      where);
}

double JsonRead::numberAt(const nlohmann::json& record, std::string_view key, double fallback,
                          std::string_view where) {
    const nlohmann::json* field = fieldOf(record, key);
    return orFallback(field ? number(*field) : std::nullopt, field, key, fallback, where);
}

std::string JsonRead::textAt(const nlohmann::json& record, std::string_view key,
                             std::string_view fallback, std::string_view where) {
    const nlohmann::json* field = fieldOf(record, key);
    // The fallback becomes a std::string because orFallback deduces one type from both the read
    // value and the default.
    return orFallback(field ? text(*field) : std::nullopt, field, key, std::string(fallback),
                      where);
}

bool JsonRead::flagAt(const nlohmann::json& record, std::string_view key, bool fallback,
                      std::string_view where) {
    const nlohmann::json* field = fieldOf(record, key);
    return orFallback(field ? flag(*field) : std::nullopt, field, key, fallback, where);
}

}  // namespace trivok
