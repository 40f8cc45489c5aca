#include "views/globalMap/SplashLayout.hpp"

#include <gtest/gtest.h>

namespace trivok {
namespace {

// The background covers the screen by the larger ratio: a tall screen fits its height and
// crops the sides evenly, a wide one fits its width and crops the bottom.
TEST(SplashLayout, CoversTheScreenWithTheBackground) {
    struct Case {
        double w, h;
        double scale, x;
    };
    for (const Case c : {Case{720, 1280, 1280.0 / 1660, -118},
                         Case{1080, 1920, 1920.0 / 1660, -177}, Case{1240, 1660, 1, 0},
                         Case{1536, 2048, 1536.0 / 1240, 0}, Case{1920, 1080, 1920.0 / 1240, 0}}) {
        const auto fit = SplashLayout::fitCovering(c.w, c.h, 1240, 1660);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(fit.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(fit.y, 0);
        EXPECT_GE(1240 * fit.scale, c.w - 2 * fit.x - 1e-9);
        EXPECT_GE(1660 * fit.scale, c.h - 1e-9);
    }
}

}  // namespace
}  // namespace trivok
