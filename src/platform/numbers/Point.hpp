#pragma once
// A point of the plane, shared by the display tree and the math utilities.

namespace trivok {

struct Point {
    double x = 0;
    double y = 0;
    constexpr bool operator==(const Point&) const = default;
};

}  // namespace trivok
