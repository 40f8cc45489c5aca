#pragma once
// A display drawn off screen on the virtual clock, for tests that look at pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/Display.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/text/FontLibrary.hpp"

namespace trivok {

class OffscreenDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Loop::installMain(&loop);
        ASSERT_TRUE(FontLibrary::instance().addBundledFonts());
        display = Display::create({.size = Size{620, 830}});
        display->setDrawOnFrames(false);
        display->stage()->setColor(0x203040);
    }
    void TearDown() override { display.reset(); }

    // Saves the picture under the build folder for a person to open.
    static void save(const Bitmap& picture, const std::string& name) {
        const std::filesystem::path folder = TRIVOK_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture.savePng((folder / (name + ".png")).string()));
    }

    // A part of the picture blown up `zoom` times, to look at edges pixel by pixel.
    static Bitmap magnify(const Bitmap& picture, Rect part, int zoom) {
        Bitmap out(int(part.width) * zoom, int(part.height) * zoom);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                out.setPixel(x, y, picture.pixel(int(part.x) + x / zoom, int(part.y) + y / zoom));
            }
        }
        return out;
    }

    VirtualLoop loop;
    DisplayPtr display;
};

// Channels within `tolerance` of each other.
inline ::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 6) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
        return ::testing::AssertionFailure()
               << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want "
               << int(want.r) << "," << int(want.g) << "," << int(want.b);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace trivok
