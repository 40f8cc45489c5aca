#pragma once
// The two number conversions every part of the program shares: a real stored into a 32-bit
// integer, and rounding to the nearest integer. Both are total: NaN and infinities give 0.

#include <cmath>
#include <cstdint>

namespace trivok {

// Drops the fraction toward zero and wraps modulo 2^32, as storing a real into an integer does.
constexpr std::int32_t toInt32(double x) {
    if (!std::isfinite(x)) return 0;
    constexpr double kWrap = 4294967296.0;
    double wrapped = std::fmod(std::trunc(x), kWrap);
    if (wrapped < 0) wrapped += kWrap;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

// The nearest integer as a real, halves toward positive infinity: 2.5 gives 3, -2.5 gives -2.
inline double roundHalfUp(double x) {
    return std::floor(x + 0.5);
}

// The nearest integer, halves upward, stored as a 32-bit integer.
inline std::int32_t nearestInt(double x) {
    return toInt32(roundHalfUp(x));
}

}  // namespace trivok
