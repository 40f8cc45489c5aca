/*
 * Keeps one ratio per start-up step and folds them into a single whole percentage. set() stores a
 * ratio as given; percent() limits it to 0..1 when it reads it.
 */
#include "framework/core/StartupProgress.hpp"

#include <algorithm>
#include <cmath>

namespace trivok {

namespace {
constexpr int totalWeight() {
    int sum = 0;
    for (const auto& info : StartupProgress::STEPS)
        sum += info.weight;
    return sum;
}
// Stops the build when a weight changes the total.
static_assert(totalWeight() == 145);
}  // namespace

std::optional<StartupStep> StartupProgress::stepNamed(std::string_view name) {
    for (const auto& info : STEPS) {
        if (info.name == name) return info.step;
    }
    return std::nullopt;
}

void StartupProgress::set(StartupStep step, double ratio) {
    _ratios[static_cast<std::size_t>(step)] = ratio;
}

double StartupProgress::ratio(StartupStep step) const {
    return _ratios[static_cast<std::size_t>(step)];
}

int StartupProgress::percent() const {
    double sum = 0;
    for (const auto& info : STEPS) {
        const double r = _ratios[static_cast<std::size_t>(info.step)];
        // NaN or negative ratios count as nothing done.
        sum += (r > 0 ? std::min(1.0, r) : 0.0) * info.weight;
    }
    // With config and asset done, 60 / 145 * 100 = 41.37 gives 41.
    return static_cast<int>(std::floor(sum / totalWeight() * 100.0));
}

}  // namespace trivok
