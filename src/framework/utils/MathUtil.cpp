/*
 * Provides random draws, rounding, sums and plane geometry, and a colour source that steps through
 * mixes of red, green and blue. Draws without a Random argument use the main loop's generator, so
 * that loop must exist by then. RandomColor draws from it too, already in its constructor through
 * reset.
 */
#include "framework/utils/MathUtil.hpp"

#include <cmath>
#include <numbers>

#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
Random& mainRandom() {
    return Loop::main().random();
}
}  // namespace

std::int32_t MathUtil::MCD(std::int32_t a, std::int32_t b) {
    std::int64_t x = a;  // 64 bits: -2^31 % -1 must not trap
    std::int64_t y = b;
    while (y != 0) {
        // For 12 and 18 the pair runs (12, 18), (18, 12), (12, 6), (6, 0) and gives 6. The sign is
        // not removed: -4 and 0 give -4.
        const std::int64_t r = x % y;
        x = y;
        y = r;
    }
    return static_cast<std::int32_t>(x);
}

double MathUtil::randomBetween(double a, double b, Random& random) {
    return a + (b - a) * random.next();
}
double MathUtil::randomBetween(double a, double b) {
    return randomBetween(a, b, mainRandom());
}

std::int32_t MathUtil::randomBetweenInt(double a, double b, Random& random) {
    // Rounding makes both ends reachable but half as likely as the values between. From 1 to 3, an
    // even draw over 0 to 1 gives 1 below 0.25, 3 from 0.75 on, and 2 otherwise.
    return toInt32(roundHalfUp((b - a) * random.next()) + a);
}
std::int32_t MathUtil::randomBetweenInt(double a, double b) {
    return randomBetweenInt(a, b, mainRandom());
}

bool MathUtil::randomHappened(double p, Random& random) {
    // Strict, so a chance of 0 fails even on a draw of exactly 0.
    return p > random.next();
}
bool MathUtil::randomHappened(double p) {
    return randomHappened(p, mainRandom());
}

std::optional<std::size_t> MathUtil::randomWithPriorited(std::span<const double> weights,
                                                         Random& random) {
    if (weights.empty()) return std::nullopt;
    std::vector<double> upper(weights.size());
    double total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Running sums split the total into one stretch per weight: weights 1 and 3 end at 1 and
        // 4, so a draw of 0.5 gives x = 2 and index 1.
        upper[i] = total + weights[i];
        total += weights[i];
    }
    const double x = random.next() * total;
    double lower = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (lower <= x && x <= upper[i]) return i;  // both ends count: a boundary goes earlier
        lower = upper[i];
    }
    // Reached when no stretch takes x, for instance when a NaN weight makes the comparisons fail.
    return 0;
}
std::optional<std::size_t> MathUtil::randomWithPriorited(std::span<const double> weights) {
    return randomWithPriorited(weights, mainRandom());
}

double MathUtil::roundEx(double x, int digits) {
    const double scale = std::pow(10.0, digits);
    // 1.25 to one digit goes through 12.5 and 13 to 1.3; negative digits round to tens or
    // hundreds.
    return roundHalfUp(x * scale) / scale;
}

std::int32_t MathUtil::roundByRandom(double x, Random& random) {
    const std::int32_t whole = toInt32(x);
    // The fraction is the chance of going up, so with a whole part of 2, 2.3 becomes 3 about three
    // times in ten and the average is kept.
    return randomHappened(x - whole, random) ? whole + 1 : whole;
}
std::int32_t MathUtil::roundByRandom(double x) {
    return roundByRandom(x, mainRandom());
}

std::int64_t MathUtil::sumInt(std::int32_t a, std::int32_t b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    // Both ends count, in either order: 5 and 2 give 7 * 4 / 2 = 14. The product is always even,
    // and 64 bits hold it for any two arguments.
    return (low + high) * (high - low + 1) / 2;
}

double MathUtil::degreesToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

std::optional<Point> MathUtil::getLinesIntersectPoint(Point p1, Point p2, Point p3, Point p4) {
    const Point d1{p2.x - p1.x, p2.y - p1.y};
    const Point d2{p4.x - p3.x, p4.y - p3.y};
    const double denominator = d1.x * d2.y - d2.x * d1.y;
    // Zero means parallel directions or a segment without length; even overlapping segments answer
    // with no point.
    if (denominator == 0) return std::nullopt;
    // s is the position along p3 to p4 and t along p1 to p2, each from 0 to 1. For (0,0)-(2,2) and
    // (0,2)-(2,0) both are 0.5, which gives (1,1).
    const double s = (d1.x * (p1.y - p3.y) - d1.y * (p1.x - p3.x)) / denominator;
    const double t = (d2.x * (p1.y - p3.y) - d2.y * (p1.x - p3.x)) / denominator;
    // Written as a negation so that NaN is refused too.
    if (!(s >= 0 && s <= 1 && t >= 0 && t <= 1)) return std::nullopt;
    return Point{p1.x + t * d1.x, p1.y + t * d1.y};
}

// Counts the edges crossed by a ray towards larger x; an odd count means inside. Only neighbouring
// entries are joined, so the ring must repeat its first corner at the end.
PolygonHit MathUtil::isPointInPolygon(Point p, std::span<const Point> ring) {
    for (const Point& corner : ring) {
        if (corner == p) return PolygonHit::OnVertex;
    }
    int crossings = 0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const Point a = ring[i - 1];
        const Point b = ring[i];
        // Level edges are settled here alone, since the crossing formula below would divide by
        // zero for them.
        if (a.y == b.y && a.y == p.y && p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x)) {
            return PolygonHit::OnEdge;
        }
        // The lower end of an edge is left out and the upper counted, so a ray through a
        // vertex where the outline goes on counts once.
        if (a.y != b.y && std::min(a.y, b.y) < p.y && p.y <= std::max(a.y, b.y) &&
            p.x <= std::max(a.x, b.x)) {
            // The edge's x at the height of p: for (0,0)-(4,4) and p = (1,2) it is 2, right of p,
            // so the edge counts.
            const double edgeX = (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
            if (edgeX == p.x) return PolygonHit::OnEdge;
            if (a.x == b.x || p.x <= edgeX) ++crossings;
        }
    }
    return crossings % 2 == 1 ? PolygonHit::Inside : PolygonHit::Outside;
}

std::int32_t MathUtil::roundNumber(double x, std::int32_t step) {
    if (step == 0) return 0;
    // 17 with step 5 goes through 3.4 and 3 to 15.
    return toInt32(roundHalfUp(x / step) * step);
}

double MathUtil::getAngleBetweenPoints(double x1, double y1, double x2, double y2) {
    // The direction from the second point to the first, turned so that 0 points along growing y.
    return std::atan2(y1 - y2, x1 - x2) - std::numbers::pi / 2;
}

RandomColor::RandomColor(Range red, Range green, Range blue)
    : _red(red), _green(green), _blue(blue) {
    reset();
}

void RandomColor::reset() {
    _steps.clear();
    const auto isZero = [](Range r) { return r.low + r.high == 0; };
    for (int r = 0; r <= 1; ++r) {
        for (int g = 0; g <= 1; ++g) {
            for (int b = 0; b <= 1; ++b) {
                const int lit = r + g + b;
                // Leaves out black and the mix of all three channels, so at most six steps remain,
                // from blue alone to red with green.
                if (lit == 0 || lit == 3) continue;
                // A channel whose range is zero adds nothing, so mixes using it are dropped; if
                // all three are zero, no step remains and getNext answers 0.
                if ((r && isZero(_red)) || (g && isZero(_green)) || (b && isZero(_blue))) continue;
                _steps.push_back(
                    {r ? _red : Range{0, 0}, g ? _green : Range{0, 0}, b ? _blue : Range{0, 0}});
            }
        }
    }
    _iStep = 0;
    const double last = _steps.empty() ? 0.0 : static_cast<double>(_steps.size() - 1);
    // Only the index that the first getNextRandom must avoid is drawn; getNext itself starts from
    // step 0.
    _iStepRnd = static_cast<std::size_t>(std::max(0, MathUtil::randomBetweenInt(0, last)));
}

std::uint32_t RandomColor::getNext() {
    if (_steps.empty()) return 0;
    const Step& step = _steps[_iStep];
    const auto channel = [](Range r) {
        return static_cast<std::uint32_t>(MathUtil::randomBetweenInt(r.low, r.high));
    };
    // Packed as 0xRRGGBB, so each range must stay within 0 to 255 or it spills into the
    // neighbouring channel.
    const std::uint32_t color =
        (channel(step.red) << 16) | (channel(step.green) << 8) | channel(step.blue);
    _iStep = (_iStep + 1) % _steps.size();
    return color;
}

std::uint32_t RandomColor::getNextRandom() {
    // With a single step the loop below could never find a different index. Otherwise it draws
    // until the mix differs from the last random one, and a plain getNext afterwards carries on
    // from there.
    if (_steps.size() > 1) {
        std::size_t index = _iStepRnd;
        while (index == _iStepRnd) {
            index = static_cast<std::size_t>(Loop::main().random().next() *
                                             static_cast<double>(_steps.size()));
        }
        _iStepRnd = index;
        _iStep = index;
    }
    return getNext();
}

}  // namespace trivok
