// trivok-display-bench: how fast the display draws a busy scene, and what a still window costs.
//
//   trivok-display-bench [--size WxH] [--frames N] [--picture PNG]
//                                                    frames per second of 200 moving pictures
//                                                    and 20 moving text fields; the last frame
//   trivok-display-bench --still SECONDS [--size WxH] processor time of a window showing a
//                                                    still scene on the real loop

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/input/SdlEventSource.hpp"
#include "platform/text/FontLibrary.hpp"
#include "platform/text/TextField.hpp"

using namespace trivok;

namespace {

constexpr int PICTURES = 200;
constexpr int TEXTS = 20;
// Also the pivot and the atlas grid depend on this size. The disc's radius of 52 leaves 6 clear
// pixels to each side of its cell, so neighbouring discs do not touch in the atlas.
constexpr int CELL = 116;  // one disc of the atlas, pixels

// An atlas of eight shaded discs with soft rims, like a figure set.
std::shared_ptr<TextureAtlas> makeAtlas() {
    Bitmap b(CELL * 4, CELL * 2);
    for (int i = 0; i < 8; ++i) {
        const int ox = (i % 4) * CELL, oy = (i / 4) * CELL;
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                // The half pixel measures from pixel centres: columns 57 and 58 give -0.5 and 0.5,
                // so the disc is symmetrical in its even-sized cell.
                const double dx = x - CELL / 2.0 + 0.5, dy = y - CELL / 2.0 + 0.5;
                // Opacity is full up to 51 pixels from the centre and falls to zero at 52, which
                // gives a rim one pixel wide.
                const double d = std::hypot(dx, dy), edge = std::clamp(52 - d, 0.0, 1.0);
                // Brightest towards the upper left. Inside the disc dx + dy stays below about 74,
                // so the light there does not drop under 0.5; the 0.3 floor acts only in the
                // transparent corners.
                const double light = std::clamp(1 - (dx + dy) / 150, 0.3, 1.0);
                b.setPixel(ox + x, oy + y,
                           Rgba{std::uint8_t(40 + 25 * i * light), std::uint8_t(200 * light),
                                std::uint8_t(255 - 20 * i), std::uint8_t(255 * edge)});
            }
        }
    }
    auto atlas = std::make_shared<TextureAtlas>(Texture::fromBitmap(b));
    for (int i = 0; i < 8; ++i) {
        // These names are the keys buildScene looks up with i % 8, so the count and spelling must
        // agree there. Disc 5, for example, has its corner at 116, 116.
        atlas->add("disc" + std::to_string(i),
                   Rect{double((i % 4) * CELL), double((i / 4) * CELL), CELL, CELL});
    }
    return atlas;
}

// The scene in design units under a root scaled to the window.
NodePtr buildScene(Display& display, bool animate) {
    auto root = std::make_shared<Node>();
    root->setScale(display.designScale());
    display.stage()->addChild(root);
    auto back = std::make_shared<Quad>(Display::DESIGN_WIDTH, Display::DESIGN_HEIGHT, 0x3A2414);
    root->addChild(back);
    const auto atlas = makeAtlas();
    const auto& animator = display.animator();
    for (int i = 0; i < PICTURES; ++i) {
        auto image = std::make_shared<Image>(atlas->texture("disc" + std::to_string(i % 8)));
        image->setPivot(CELL / 2.0, CELL / 2.0);
        image->setScale(0.35);
        // Fourteen to a row, so 200 pictures fill fifteen rows, the last at y = 30 + 14 * 52 =
        // 758. The position is set before the tween, whose target is reckoned from it.
        image->setPosition(30 + (i % 14) * 40, 30 + (i / 14) * 52);
        root->addChild(image);
        if (animate) {
            // Eleven different durations, 1000 to 1370 ms, keep the pictures from moving in step.
            animator->tween(image, 1000 + 37 * (i % 11), Ease::InOut)
                .moveTo(image->x() + 25, image->y() + 15)
                .rotateTo(std::numbers::pi)
                .fadeTo(0.5)
                .setRepeat(0, true);
        }
    }
    for (int i = 0; i < TEXTS; ++i) {
        // Alternating Cyrillic and Latin text makes the scene need glyphs of both scripts.
        auto text = std::make_shared<TextField>(280, 36, i % 2 ? "Ход белых" : "White to move",
                                                "Roboto", 26, WHITE, true);
        text->setPosition(20 + (i % 2) * 300, 40 + i * 38);
        root->addChild(text);
        if (animate) {
            animator->tween(text, 1500 + 53 * i, Ease::InOutBack)
                .moveTo(text->x() + 20, text->y() + 6)
                .fadeTo(0.4)
                .setRepeat(0, true);
        }
    }
    return root;
}

// Steps the scene through a fixed number of frames on a virtual clock while a real clock times the
// work. Each step is equally long however slow the drawing is, so a slow machine gets the same
// number of animation steps as a fast one. Returns 1 only when the picture cannot be saved.
int animated(const WindowOptions& options, int frames, const std::string& picture) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    auto display = Display::create(options);
    display->setDrawOnFrames(false);
    buildScene(*display, true);
    display->renderFrame();  // textures and glyphs go to the card before timing
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        loop.advance(1000 / Loop::kFrameRate);
        display->renderFrame();
        // Kept inside the timed loop, so that the cost of completing each frame counts, not just
        // that of issuing it.
        display->finish();
    }
    // Taken before the report and the snapshot, so saving a picture does not lower the rate. 300
    // frames in 2.5 s print as 120.0.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%dx%d: %.1f frames per second (%d frames, %d draw calls a frame)\n",
                int(display->stage()->stageWidth()), int(display->stage()->stageHeight()),
                frames / seconds, frames, display->drawCalls());
    if (!picture.empty() && !display->snapshot().savePng(picture)) {
        std::fprintf(stderr, "trivok-display-bench: cannot write %s\n", picture.c_str());
        return 1;
    }
    return 0;
}

// Adds user and system time over all threads of the process, so two busy threads can use more than
// one second of it per second of real time. Only the difference between two calls is meaningful
// for a measurement.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the real loop with an unanimated scene and measures between two nested timers. The
// callbacks refer to this function's locals, which stay alive because loop.run() returns before
// they go.
int still(const WindowOptions& options, double seconds) {
    RealLoop loop(1);
    Loop::installMain(&loop);
    auto display = Display::create(options);
    buildScene(*display, false);
    loop.setEventSource(&display->eventSource());
    // Half a second passes before the first reading, which keeps the work of starting up out of
    // the result.
    loop.setTimeout(
        500, Callback<>::unowned([&] {
            const double before = processorSeconds();
            // The first reading is captured by value, since the outer callback's local is gone
            // when this timer fires. 0.05 s used over 10 s is reported as 0.50 %.
            loop.setTimeout(
                Millis(seconds * 1000), Callback<>::unowned([&, before] {
                    std::printf(
                        "still window for %.0f s: %.3f s of processor time (%.2f %%), %d frames "
                        "drawn\n",
                        seconds, processorSeconds() - before,
                        100 * (processorSeconds() - before) / seconds, display->framesDrawn());
                    loop.quit();
                }));
        }));
    const int code = loop.run();
    // The display is declared after the loop and so is released first; detaching here keeps the
    // loop from holding a pointer to its event source.
    loop.setEventSource(nullptr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // Vertical sync is off because waiting for the screen would cap the measured frame rate.
    WindowOptions options{.size = Size{620, 830}, .title = "trivok-display-bench", .vsync = false};
    int frames = 300;
    double stillSeconds = 0;
    std::string picture;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null for the last argument, so an option without its value falls through to the usage
        // message and returns 2.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--size" && value) {
            options.size = parseWindowSize(value);
            ++i;
        } else if (arg == "--frames" && value) {
            frames = std::atoi(value);
            ++i;
        } else if (arg == "--picture" && value) {
            picture = value;
            ++i;
        } else if (arg == "--still" && value) {
            stillSeconds = std::atof(value);
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: trivok-display-bench [--size WxH] [--frames N] "
                         "[--picture PNG] [--still SECONDS]\n");
            return 2;
        }
    }
    // Catches what the parsing let through: atoi gives 0 for text that is not a number.
    if (!options.size || frames <= 0) {
        std::fprintf(stderr, "trivok-display-bench: bad --size or --frames\n");
        return 2;
    }
    // The fonts must be registered before either mode builds its text fields.
    if (!FontLibrary::instance().addBundledFonts()) {
        std::fprintf(stderr, "trivok-display-bench: the Roboto fonts are missing\n");
        return 1;
    }
    return stillSeconds > 0 ? still(options, stillSeconds) : animated(options, frames, picture);
}
