/*
 * Turns the elapsed share of a tween into the share shown, through one constant table that pairs
 * each curve with its name and one or two functions. ease() finds the row by the enum's value,
 * easeByName() by scanning the names. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "platform/display/Ease.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace trivok {

namespace {
using Curve = double (*)(double);

double easeIn(double t) {
    return t * t * t;
}
double easeOut(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}
// The value falls below 0 before it rises: at 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088,
// so users of the result must accept shares outside 0 to 1.
double inBack(double t) {
    constexpr double S = 1.70158;
    return t * t * ((S + 1) * t - S);
}
double outBack(double t) {
    constexpr double S = 1.70158;
    const double u = t - 1;
    return u * u * ((S + 1) * u + S) + 1;
}
double inElastic(double t) {
    // At 0 the formula would give about -0.0005 rather than 0, so both ends are returned exactly.
    if (t == 0 || t == 1) return t;
    constexpr double P = 0.3, S = P / 4;
    const double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - S) * (2 * std::numbers::pi) / P);
}
double outElastic(double t) {
    if (t == 0 || t == 1) return t;
    constexpr double P = 0.3, S = P / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - S) * (2 * std::numbers::pi) / P) + 1;
}
double outBounce(double t) {
    // S is P squared, which makes each parabola reach 1 just where the next begins; 0.75, 0.9375
    // and 0.984375 are the low points between bounces.
    constexpr double S = 7.5625, P = 2.75;
    if (t < 1 / P) return S * t * t;
    if (t < 2 / P) {
        t -= 1.5 / P;
        return S * t * t + 0.75;
    }
    if (t < 2.5 / P) {
        t -= 2.25 / P;
        return S * t * t + 0.9375;
    }
    t -= 2.625 / P;
    return S * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

// The first half of one curve joined to the second half of another.
double combined(Curve first, Curve second, double t) {
    // With easeIn first, 0.25 becomes 0.5 * easeIn(0.5) = 0.0625. At 0.5 the second curve starts
    // from 0, so the halves meet at 0.5.
    return t < 0.5 ? 0.5 * first(t * 2) : 0.5 * second((t - 0.5) * 2) + 0.5;
}

double linear(double t) {
    return t;
}

struct Entry {
    Ease curve;
    std::string_view name;
    Curve first;
    Curve second;  // null for a plain curve
};

// A new curve needs its row at the position of its enum value, because ease() looks rows up by
// index.
constexpr std::array<Entry, 17> CURVES = {{
    {Ease::Linear, "linear", linear, nullptr},
    {Ease::In, "easeIn", easeIn, nullptr},
    {Ease::Out, "easeOut", easeOut, nullptr},
    {Ease::InOut, "easeInOut", easeIn, easeOut},
    {Ease::OutIn, "easeOutIn", easeOut, easeIn},
    {Ease::InBack, "easeInBack", inBack, nullptr},
    {Ease::OutBack, "easeOutBack", outBack, nullptr},
    {Ease::InOutBack, "easeInOutBack", inBack, outBack},
    {Ease::OutInBack, "easeOutInBack", outBack, inBack},
    {Ease::InElastic, "easeInElastic", inElastic, nullptr},
    {Ease::OutElastic, "easeOutElastic", outElastic, nullptr},
    {Ease::InOutElastic, "easeInOutElastic", inElastic, outElastic},
    {Ease::OutInElastic, "easeOutInElastic", outElastic, inElastic},
    {Ease::InBounce, "easeInBounce", inBounce, nullptr},
    {Ease::OutBounce, "easeOutBounce", outBounce, nullptr},
    {Ease::InOutBounce, "easeInOutBounce", inBounce, outBounce},
    {Ease::OutInBounce, "easeOutInBounce", outBounce, inBounce},
}};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < CURVES.size(); ++i) {
        if (static_cast<std::size_t>(CURVES[i].curve) != i) return false;
    }
    return true;
}
static_assert(inEnumOrder(), "the table is indexed by the curve");
}  // namespace

double ease(Ease curve, double ratio) {
    const Entry& e = CURVES[static_cast<std::size_t>(curve)];
    return e.second ? combined(e.first, e.second, ratio) : e.first(ratio);
}

std::optional<Ease> easeByName(std::string_view name) {
    for (const Entry& e : CURVES) {
        if (e.name == name) return e.curve;
    }
    return std::nullopt;
}

}  // namespace trivok
