#pragma once
// The text form of a value, as the log joins its arguments and the placeholders are filled:
// texts as they are, truth values as true and false, numbers in their shortest decimal form.

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace trivok {

template <class T>
std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", value);
    } else if constexpr (requires { value.toString(); }) {
        return value.toString();
    } else {
        static_assert(std::is_arithmetic_v<T>, "no text form for this type");
        return {};
    }
}

}  // namespace trivok
