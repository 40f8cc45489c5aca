#pragma once
// Random draws, weighted choice, rounding, interpolation and plane geometry shared by the whole
// program. Every draw takes a random source; the forms without one use the main loop's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/loop/Random.hpp"
#include "platform/numbers/Point.hpp"

namespace trivok {

// The answers of the point-in-polygon test.
enum class PolygonHit : int { Outside = 0, Inside = 1, OnEdge = 2, OnVertex = 3 };

class MathUtil {
  public:
    static std::int32_t MCD(std::int32_t a, std::int32_t b);

    static double randomBetween(double a, double b, Random& random);
    static double randomBetween(double a, double b);
    // A whole number from a to b, both included (each end half as likely as an inner value).
    static std::int32_t randomBetweenInt(double a, double b, Random& random);
    static std::int32_t randomBetweenInt(double a, double b);
    // True with probability p.
    static bool randomHappened(double p, Random& random);
    static bool randomHappened(double p);
    // The index of an item chosen with probability proportional to its weight: none for no
    // items; the first when the weights are all 0 or one of them is not a number.
    static std::optional<std::size_t> randomWithPriorited(std::span<const double> weights,
                                                          Random& random);
    static std::optional<std::size_t> randomWithPriorited(std::span<const double> weights);
    template <class Item, class Weight>
    static const Item* randomWithPriorited(const std::vector<Item>& items, Weight weightOf,
                                           Random& random) {
        std::vector<double> weights;
        weights.reserve(items.size());
        for (const Item& item : items)
            weights.push_back(static_cast<double>(weightOf(item)));
        const auto index = randomWithPriorited(weights, random);
        return index ? &items[*index] : nullptr;
    }

    static double roundEx(double x, int digits = 0);
    // x without its fraction, plus 1 with probability equal to the fraction.
    static std::int32_t roundByRandom(double x, Random& random);
    static std::int32_t roundByRandom(double x);
    static double interpolate(double a, double b, double t) { return a + (b - a) * t; }
    static std::int64_t sumInt(std::int32_t a, std::int32_t b);
    static double degreesToRadians(double degrees);
    // Where segment p1-p2 meets segment p3-p4; none for parallel or degenerate segments.
    static std::optional<Point> getLinesIntersectPoint(Point p1, Point p2, Point p3, Point p4);
    // `ring` is closed: its last point repeats its first (edges join consecutive points only).
    static PolygonHit isPointInPolygon(Point p, std::span<const Point> ring);
    // x snapped to the nearest multiple of step.
    static std::int32_t roundNumber(double x, std::int32_t step);
    static double getAngleBetweenPoints(double x1, double y1, double x2, double y2);
};

// The range of one colour channel, 0 to 255.
struct ColorRange {
    int low = 100;
    int high = 200;
};

// Placeholder colours 0xRRGGBB that cycle through the combinations of lit channels.
class RandomColor {
  public:
    using Range = ColorRange;

    RandomColor(Range red = Range(), Range green = Range(), Range blue = Range());

    void reset();
    std::uint32_t getNext();
    std::uint32_t getNextRandom();
    [[nodiscard]] std::size_t stepCount() const { return _steps.size(); }

  private:
    struct Step {
        Range red, green, blue;
    };
    Range _red, _green, _blue;
    std::vector<Step> _steps;
    std::size_t _iStep = 0;
    std::size_t _iStepRnd = 0;
};

}  // namespace trivok
