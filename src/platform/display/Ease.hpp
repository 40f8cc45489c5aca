#pragma once
// Easing curves for tweens: each maps the elapsed share of a tween (0 to 1) to the share of the
// change shown. "Out" curves end gently, "in" curves start gently; back overshoots, elastic
// springs, bounce bounces.

#include <optional>
#include <string_view>

namespace trivok {

enum class Ease {
    Linear,
    In,
    Out,
    InOut,
    OutIn,
    InBack,
    OutBack,
    InOutBack,
    OutInBack,
    InElastic,
    OutElastic,
    InOutElastic,
    OutInElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    OutInBounce,
};

double ease(Ease curve, double ratio);
// The curve of a layout file's name ("linear", "easeOutBack"...), or none.
std::optional<Ease> easeByName(std::string_view name);

}  // namespace trivok
