/*
 * Moves a rating by K times the actual score less the expected one: 1500 beating 1500 expects 0.5,
 * so 1507.5 becomes 1508.
 */
#include "framework/utils/ELORatingUtils.hpp"

#include <cmath>

#include "platform/numbers/Numbers.hpp"

namespace trivok {

double ELORatingUtils::calc(double own, double opponent, int outcome) {
    const double expected = 1.0 / (1.0 + std::pow(10.0, (opponent - own) / 400.0));
    const double k = own < 2400 ? 15.0 : 10.0;
    const double score = outcome == WIN ? 1.0 : outcome == DRAW ? 0.5 : 0.0;
    return roundHalfUp(own + k * (score - expected));
}

}  // namespace trivok
