/*
 * Checks number conversions, random draws, plane geometry and a colour cycle, mostly through
 * tables that pair an input with its expected result. The edges matter most here: NaN, infinities,
 * 32-bit overflow, empty lists and zero weights all have a fixed answer. Draws take a seeded
 * generator, and the loops repeat them because a single draw would show little about a range.
 */
#include "framework/utils/MathUtil.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Numbers, ConversionsAtTheirEdges) {
    // The fraction is dropped towards zero and the rest wraps modulo 2^32: 4294967296 + 5 gives 5,
    // and -2147483649 comes round to INT32_MAX. 1e300 is a multiple of 2^32, hence 0.
    const std::pair<double, std::int32_t> toInt[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, INT32_MAX},
        {2147483648.0, INT32_MIN},
        {4294967296.0 + 5, 5},
        {-2147483649.0, INT32_MAX},
        {1e300, 0},
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
        {-0.0, 0},
    };
    for (const auto& [x, expected] : toInt)
        EXPECT_EQ(toInt32(x), expected) << x;
    // Halves go up, as in floor(x + 0.5): -2.5 gives -2, not -3. 2147483647.5 rounds to 2^31,
    // which wraps to INT32_MIN.
    const std::pair<double, std::int32_t> nearest[] = {
        {2.5, 3},
        {-2.5, -2},
        {-0.5, 0},
        {0.49, 0},
        {-1.51, -2},
        {kNaN, 0},
        {2147483647.5, INT32_MIN},
    };
    for (const auto& [x, expected] : nearest)
        EXPECT_EQ(nearestInt(x), expected) << x;
    EXPECT_EQ(MathUtil::roundEx(2.5), 3);
    EXPECT_EQ(MathUtil::roundEx(-2.5), -2);
    EXPECT_DOUBLE_EQ(MathUtil::roundEx(0.123456, 3), 0.123);
    EXPECT_EQ(MathUtil::roundNumber(1747.5, 5), 1750);
    // 1500 + 500 * 0.495 is 1747.5, or 349.5 steps of 5, which rounds to 350 steps.
    EXPECT_EQ(MathUtil::roundNumber(MathUtil::interpolate(1500, 2000, 0.495), 5), 1750);
    EXPECT_EQ(MathUtil::MCD(12, 18), 6);
    // The sign follows the signed remainders: 4 % -6 is 4, -6 % 4 is -2, and 4 % -2 is 0, leaving
    // -2.
    EXPECT_EQ(MathUtil::MCD(4, -6), -2);
    // INT32_MIN % -1 is undefined in C++, so this pair needs its answer without that division.
    EXPECT_EQ(MathUtil::MCD(INT32_MIN, -1), -1);
    EXPECT_EQ(MathUtil::sumInt(5, 1), 15);
}

TEST(MathUtil, RandomDrawsStayInRange) {
    Random random(3);
    for (int i = 0; i < 2000; ++i) {
        const int n = MathUtil::randomBetweenInt(1, 9999, random);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 9999);
    }
    // Both bounds belong to the range, so equal bounds leave one possible value.
    EXPECT_EQ(MathUtil::randomBetweenInt(0, 0, random), 0);
    EXPECT_EQ(MathUtil::roundByRandom(3, random), 3);
    EXPECT_EQ(MathUtil::roundByRandom(-2.3, random), -2);
    EXPECT_FALSE(MathUtil::randomHappened(0, random));
    EXPECT_TRUE(MathUtil::randomHappened(1, random));
}

TEST(MathUtil, WeightedChoice) {
    Random random(5);
    const std::vector<double> none;
    EXPECT_EQ(MathUtil::randomWithPriorited(none, random), std::nullopt);
    for (int i = 0; i < 50; ++i) {
        // A weight of 0 is not drawn while another weight is positive. If all are 0, or one is
        // NaN, the answer falls back to index 0.
        EXPECT_EQ(MathUtil::randomWithPriorited(std::vector<double>{0, 0, 5}, random), 2U);
        EXPECT_EQ(MathUtil::randomWithPriorited(std::vector<double>{7}, random), 0U);
        EXPECT_EQ(MathUtil::randomWithPriorited(std::vector<double>{0, 0}, random), 0U);
        EXPECT_EQ(MathUtil::randomWithPriorited(std::vector<double>{1, kNaN, 1}, random), 0U);
    }
    struct Line {
        int len;
    };
    const std::vector<Line> lines{{0}, {4}};
    // This form reads the weight through the function and returns a pointer into the list, not an
    // index.
    EXPECT_EQ(MathUtil::randomWithPriorited(
                  lines, [](const Line& l) { return l.len; }, random),
              &lines[1]);
}

TEST(MathUtil, SegmentIntersection) {
    struct Case {
        Point a, b, c, d;
        std::optional<Point> expected;
    };
    // Touching at an end counts as meeting, as at (1, 0) in the second case. In the fourth the
    // full lines would cross at (1.5, 1.5), past the end (1, 1).
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, Point{1, 1}},
        {{0, 0}, {1, 0}, {1, 0}, {1, 5}, Point{1, 0}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, std::nullopt},  // parallel
        {{0, 0}, {1, 1}, {3, 0}, {0, 3}, std::nullopt},  // beyond the first segment
        {{0, 0}, {0, 0}, {0, 1}, {1, 0}, std::nullopt},  // zero length
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathUtil::getLinesIntersectPoint(c.a, c.b, c.c, c.d), c.expected);
}

TEST(MathUtil, PointInPolygon) {
    // A ring closes itself by repeating its first point. From (-0.5, 0.5) a ray to the right
    // crosses the left and right sides, an even count, so the point is outside; without the left
    // side only one crossing remains.
    const std::vector<Point> ring{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const std::vector<Point> open(ring.begin(), ring.end() - 1);
    struct Case {
        Point p;
        const std::vector<Point>* ring;
        PolygonHit expected;
    };
    const Case cases[] = {
        {{0.5, 0.5}, &ring, PolygonHit::Inside},   {{1, 0.5}, &ring, PolygonHit::OnEdge},
        {{0.5, 1}, &ring, PolygonHit::OnEdge},     {{0, 0}, &ring, PolygonHit::OnVertex},
        {{2, 0.5}, &ring, PolygonHit::Outside},    {{-0.5, 0.5}, &ring, PolygonHit::Outside},
        {{-0.5, 0.5}, &open, PolygonHit::Inside},  // the missing closing edge is not crossed
        {{kNaN, 0.5}, &ring, PolygonHit::Outside},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::isPointInPolygon(c.p, *c.ring), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST(RandomColor, CyclesThroughLitChannels) {
    VirtualLoop loop(9);
    Loop::installMain(&loop);
    RandomColor colors;
    ASSERT_EQ(colors.stepCount(), 6U);
    // blue, green, cyan, red, magenta, yellow: which channels are lit, as bits r g b.
    const int lit[] = {0b001, 0b010, 0b011, 0b100, 0b101, 0b110, 0b001};
    for (const int bits : lit) {
        const std::uint32_t c = colors.getNext();
        const std::uint32_t channels[] = {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
        for (int i = 0; i < 3; ++i) {
            // Channel 0 is red and reads bit 2: for 0b011 the three tests give 0, 1, 1, so green
            // and blue are lit.
            if (bits >> (2 - i) & 1) {
                EXPECT_GE(channels[i], 100U);
                EXPECT_LE(channels[i], 200U);
            } else {
                EXPECT_EQ(channels[i], 0U);
            }
        }
    }
    // Channels with the range {0, 0} cannot be lit, which leaves blue as the single step.
    RandomColor blue({0, 0}, {0, 0}, {150, 240});
    ASSERT_EQ(blue.stepCount(), 1U);
    EXPECT_GE(blue.getNextRandom(), 150U);
}

}  // namespace
}  // namespace trivok
