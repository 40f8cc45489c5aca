#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/preloader/PreloaderView.hpp"
#include "app/startup/ApplicationMainMobile.hpp"
#include "app/startup/PrePreloaderMobile.hpp"
#include "support/AppDriver.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;

// Channels within `tolerance` of each other.
// The title ribbon's red cloth, where the splash, the loading view and the first screen all show
// it on a 720 by 1280 window.
bool ribbonRedAt(const Bitmap& picture) {
    const Rgba p = picture.pixel(206, 347);
    return p.r > 120 && p.r > p.g + 60 && p.r > p.b + 60;
}

bool near(Rgba a, Rgba b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class StartupScreens : public ::testing::TestWithParam<std::string> {};

// The splash, the loading view at about half and the first screen, saved for a person to look
// at; the splash and the loading view show their shared pictures on the same pixels.
TEST_P(StartupScreens, SplashLoadingAndFirstScreen) {
    const std::string lang = GetParam();
    AppDriver app({.size = {720, 1280}, .language = lang});
    app.advance(50);
    const Bitmap splash = app.picture();
    app.screenshot("startup-splash-" + lang);
    EXPECT_TRUE(ribbonRedAt(splash));

    ASSERT_TRUE(app.advanceUntil([&] {
        const auto& main = app.first->app();
        return main && main->preloaderView() && main->preloaderView()->progressDisplayed() >= 45;
    }));
    const Bitmap loading = app.picture();
    app.screenshot("startup-loading-" + lang);
    EXPECT_TRUE(ribbonRedAt(loading));
    const Rgba fill = loading.pixel(120, 650);  // the green fill at the bar's left end
    EXPECT_GT(fill.g, fill.r + 20);

    // The ribbon and the top of the bar, which both screens draw alike (the fill and the
    // caption change as the bar moves).
    int compared = 0;
    int same = 0;
    for (int y = 300; y < 560; y += 7) {
        for (int x = 120; x < 600; x += 7) {
            ++compared;
            same += near(splash.pixel(x, y), loading.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(same, compared * 98 / 100);

    ASSERT_TRUE(app.startUp());
    app.advance(1000);  // the bar's copy has faded
    app.screenshot("startup-first-screen-" + lang);
    EXPECT_TRUE(ribbonRedAt(app.picture()));
}

INSTANTIATE_TEST_SUITE_P(Languages, StartupScreens, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace trivok
