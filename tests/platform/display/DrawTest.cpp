/*
 * Draws small scenes off screen and checks the result by reading pixels back, along with the
 * arithmetic for stage and window sizes. The OffscreenDisplay fixture provides the display and the
 * loop; a test puts nodes on the stage, takes a snapshot() and compares single colours through
 * near(), or whole frames byte for byte where two ways of drawing must agree. lastDrawn() and
 * framesDrawn() tell how much was drawn and how often. Fixed pixel positions rely on a stage of
 * 620 by 830.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <numbers>

#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/NineSlice.hpp"
#include "platform/display/OffscreenDisplay.hpp"
#include "platform/display/QuadBatch.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {
namespace {

// A 64 by 32 atlas: a red square on the left half, a framed panel picture on the right.
TexturePtr makeAtlas() {
    Bitmap b(64, 32, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            b.setPixel(x, y, Rgba{220, 40, 40, 255});
        for (int x = 32; x < 64; ++x) {
            // The frame is 6 pixels wide on every side: in the panel's own coordinates columns 0
            // to 5 and 26 to 31, and the same rows. That leaves a 20 by 20 centre, the rectangle
            // given to NineSlice below.
            const bool frame = x < 38 || x >= 58 || y < 6 || y >= 26;
            b.setPixel(x, y, frame ? Rgba{90, 50, 20, 255} : Rgba{230, 160, 72, 255});
        }
    }
    return Texture::fromBitmap(b);
}

TEST_F(OffscreenDisplay, DrawsPicturesPanelsTurnedChildrenAndClippedText) {
    const auto atlas = std::make_shared<TextureAtlas>(makeAtlas());
    ASSERT_TRUE(atlas->add("red", {0, 0, 32, 32}));
    ASSERT_TRUE(atlas->add("panel", {32, 0, 32, 32}));
    // A region must lie inside the picture: 40 + 32 is 72, beyond the width of 64, so it is
    // refused.
    EXPECT_FALSE(atlas->add("outside", {40, 0, 32, 32}));
    const auto& stage = display->stage();

    auto image = std::make_shared<Image>(atlas->texture("red"));
    image->setPosition(20, 20);
    image->setScale(3);  // 96 by 96 at (20, 20)
    stage->addChild(image);

    // The rectangle marks the part that stretches; the 6 pixels around it keep their size however
    // large the panel gets.
    auto panel = std::make_shared<NineSlice>(atlas->texture("panel"), Rect{6, 6, 20, 20});
    panel->setPosition(140, 20);
    panel->setSize(300, 120);
    stage->addChild(panel);

    auto holder = std::make_shared<Node>();
    holder->setPosition(310, 300);
    holder->setScale(2);
    stage->addChild(holder);
    auto turned = std::make_shared<Quad>(60, 60, 0x7EAA5A);
    // With the pivot at its middle, the quad turns about the holder's origin, so its centre stays
    // at (310, 300) on the stage.
    turned->setPivot(30, 30);
    turned->setRotation(std::numbers::pi / 6);
    holder->addChild(turned);

    auto cells = std::make_shared<QuadBatch>();
    for (int i = 0; i < 8; ++i)
        cells->addQuad({i * 20.0, 0, 20, 20}, i % 2 ? 0xD18B47 : 0xFFCE9E);
    cells->setPosition(20, 430);
    stage->addChild(cells);

    auto english =
        std::make_shared<TextField>(580, 60, "Game over! Black won", "Roboto", 40, WHITE, true);
    english->setPosition(20, 470);
    stage->addChild(english);
    auto russian = std::make_shared<TextField>(300, 50, "Игра окончена! Чёрные победили",
                                               "Roboto Slab", 32, 0xF3BB0D);
    russian->setWordWrap(false);
    russian->setAlign(HAlign::Left, VAlign::Center);
    russian->setClipRect(Rect{0, 0, 200, 50});  // cuts the line off at 200
    russian->setPosition(20, 540);
    stage->addChild(russian);

    auto wrapped = std::make_shared<TextField>(
        300, 110, "Трое играют по очереди: белые, красные и чёрные. Who is out keeps his place.",
        "Roboto", 40, 0xFFCE9E);
    // At size 40 the text does not fit into 300 by 110, so the font size is reduced; the two
    // checks below ask for wrapping and a smaller font, not for exact values that depend on the
    // font.
    wrapped->setAutoScale(true);
    wrapped->setAlign(HAlign::Left, VAlign::Top);
    wrapped->setPosition(300, 620);
    stage->addChild(wrapped);
    EXPECT_GE(wrapped->numLines(), 3);
    EXPECT_LT(wrapped->realFontSize(), 40);

    auto marked = std::make_shared<TextField>(
        300, 40, "Move <font color='#FF4040'>e2-e4</font><br>now", "Roboto", 16, WHITE, true);
    marked->setHtml(true);
    marked->setPosition(300, 740);
    stage->addChild(marked);
    // The line break tag makes the second line; the text itself is short enough for one.
    EXPECT_EQ(marked->numLines(), 2);

    auto dimmed = std::make_shared<Image>(atlas->texture("red"));
    dimmed->setPosition(20, 620);
    dimmed->setScale(2);
    dimmed->setFilter(ColorMatrix::saturation(-1));
    stage->addChild(dimmed);

    const Bitmap frame = display->snapshot();
    // These files are for looking at by eye; the checks below read the frame in memory.
    save(frame, "scene");
    save(magnify(frame, {220, 210, 100, 60}, 6), "scene-edge");
    save(magnify(frame, {110, 475, 200, 50}, 4), "scene-text");
    save(magnify(frame, {300, 620, 300, 110}, 2), "scene-wrapped");
    save(magnify(frame, {350, 740, 200, 40}, 4), "scene-html");
    ASSERT_EQ(frame.width(), 620);
    EXPECT_TRUE(near(frame.pixel(60, 60), {220, 40, 40}));       // the picture, scaled
    EXPECT_TRUE(near(frame.pixel(10, 10), {0x20, 0x30, 0x40}));  // the stage's colour
    EXPECT_TRUE(near(frame.pixel(142, 22), {90, 50, 20}));       // the panel's frame keeps 6
    EXPECT_TRUE(near(frame.pixel(150, 80), {230, 160, 72}));     // its centre stretches
    // The panel ends at (440, 140), so this point lies 5 pixels inside both edges and still within
    // the 6 of the frame.
    EXPECT_TRUE(near(frame.pixel(435, 135), {90, 50, 20}));      // the far corner's frame
    EXPECT_TRUE(near(frame.pixel(310, 300), {0x7E, 0xAA, 0x5A}));
    // Turned by 30 degrees and doubled, the square's side crosses its centre's row 60 / cos 30
    // to the right of the centre.
    EXPECT_TRUE(near(frame.pixel(310 + 67, 300), {0x7E, 0xAA, 0x5A}));
    // Half the doubled side is 60, and 60 / cos 30 is about 69.3, so 67 to the right is still
    // inside the square and 71 is outside.
    EXPECT_TRUE(near(frame.pixel(310 + 71, 300), {0x20, 0x30, 0x40}));
    EXPECT_TRUE(near(frame.pixel(30, 440), {0xFF, 0xCE, 0x9E}));
    // (50 - 20) / 20 is 1.5, which falls in cell 1, an odd cell with the darker colour.
    EXPECT_TRUE(near(frame.pixel(50, 440), {0xD1, 0x8B, 0x47}));
    const Rgba grey = frame.pixel(40, 640);
    EXPECT_TRUE(near(grey, {grey.r, grey.r, grey.r}, 1));  // saturation -1 leaves no colour
    EXPECT_TRUE(near(grey, {99, 99, 99}, 6));

    // Text: something is drawn in the field's colour, nothing past the clip rectangle.
    const auto inkIn = [&](int x0, int y0, int x1, int y1, Rgba ink) {
        // Counts the pixels whose colour is within 30 of the ink, so faint blended edges of
        // letters do not count. The right and lower bounds are exclusive.
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += near(frame.pixel(x, y), ink, 30) ? 1 : 0;
        }
        return count;
    };
    // Text checks ask for a minimum amount of ink rather than exact pixels, since glyph shapes
    // depend on the font rendering.
    EXPECT_GT(inkIn(20, 470, 600, 530, {255, 255, 255}), 200);
    EXPECT_GT(inkIn(20, 540, 220, 590, {0xF3, 0xBB, 0x0D}), 100);
    // The clip ends at 20 + 200 = 220; starting at 222 leaves room for a blended edge. The count
    // before it shows that the text was drawn at all, so zero here means that it was cut.
    EXPECT_EQ(inkIn(222, 540, 330, 590, {0xF3, 0xBB, 0x0D}), 0);
    EXPECT_GT(inkIn(300, 740, 600, 780, {0xFF, 0x40, 0x40}), 10);  // the span in its colour
    EXPECT_GT(inkIn(300, 740, 600, 780, {255, 255, 255}), 10);     // the rest in the field's
}

TEST_F(OffscreenDisplay, PicturesGoToFilesAndComeBack) {
    Bitmap picture(3, 2, Rgba{10, 20, 30, 255});
    // A half-transparent pixel would betray colours multiplied by alpha on the way: 200 * 128 /
    // 255 rounds to 100, which comes back as 199.
    picture.setPixel(2, 1, Rgba{200, 100, 50, 128});
    const std::string path = std::string(TRIVOK_TEST_OUTPUT_DIR) + "/round-trip.png";
    // save() has to write to the very path built above, otherwise the load finds no file.
    save(picture, "round-trip");
    const std::optional<Bitmap> back = Bitmap::loadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(2, 1), (Rgba{200, 100, 50, 128}));
    EXPECT_FALSE(Bitmap::loadFile(path + ".missing"));
    const TexturePtr texture = Texture::fromFile(path);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_FALSE(Texture::fromFile(path + ".missing"));
}

// A picture decoded ahead on a thread of its own draws the very pixels of one decoded when it is
// first drawn, half-transparent edges and shrunk levels included.
TEST_F(OffscreenDisplay, APictureDecodedAheadDrawsAsOneDecodedOnItsFirstDrawing) {
    // The size keeps every channel within a byte: x * 2 reaches 178, y * 3 reaches 207 and the
    // partial alpha 129.
    Bitmap picture(90, 70);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             Rgba{std::uint8_t(x * 2), std::uint8_t(y * 3), 90,
                                  std::uint8_t((x + y) % 3 == 0 ? 255 : 40 + x)});
    }
    // The process id in the name keeps test runs at the same time out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("trivok-ahead-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "picture.png").string();
    ASSERT_TRUE(picture.savePng(path));
    const TexturePtr ahead = Texture::fromFileDecodedAhead(path);
    const TexturePtr later = Texture::fromFile(path);
    ASSERT_TRUE(ahead);
    ASSERT_TRUE(later);
    EXPECT_EQ(ahead->width(), 90);
    EXPECT_EQ(ahead->height(), 70);
    // A missing file is answered with null by the call itself, even though decoding would happen
    // later on a thread.
    EXPECT_FALSE(Texture::fromFileDecodedAhead(path + ".missing"));
    // Full size uses the picture's own pixels, while 0.45 is small enough to draw from a shrunk
    // level.
    for (const double scale : {1.0, 0.45}) {
        const auto drawn = [&](const TexturePtr& texture) {
            // The stage is emptied first, so each snapshot holds this one picture and nothing of
            // the previous drawing.
            display->stage()->removeChildren();
            auto image = std::make_shared<Image>(texture);
            // Half a pixel down, so rows are blended and a difference in how transparent edges are
            // stored would show.
            image->setPosition(10, 20.5);
            image->setScale(scale);
            display->stage()->addChild(image);
            return display->snapshot();
        };
        const Bitmap first = drawn(ahead);
        const Bitmap second = drawn(later);
        EXPECT_TRUE(first.bytes() == second.bytes()) << "at scale " << scale;
        // A plain white picture of the same size must look different, otherwise two frames in
        // which nothing was drawn would pass as equal.
        EXPECT_FALSE(first.bytes() == drawn(Texture::fromColor(90, 70, WHITE)).bytes());
    }
    std::filesystem::remove_all(folder);
}

// Each change is drawn into the frame kept from before, over the pixels it can reach alone, and
// gives the very picture that drawing everything again gives.
TEST_F(OffscreenDisplay, AChangedFrameDrawsOnlyWhatChangedAndMatchesAWholeRedraw) {
    const auto atlas = std::make_shared<TextureAtlas>(makeAtlas());
    ASSERT_TRUE(atlas->add("red", {0, 0, 32, 32}));
    ASSERT_TRUE(atlas->add("panel", {32, 0, 32, 32}));
    const auto& stage = display->stage();
    auto panel = std::make_shared<NineSlice>(atlas->texture("panel"), Rect{6, 6, 20, 20});
    // Fractional positions put edges between pixels, where a partial redraw that rounds or blends
    // differently from a full one would show.
    panel->setPosition(40.5, 60.25);
    panel->setSize(500, 600);
    stage->addChild(panel);
    auto layer = std::make_shared<Node>();
    stage->addChild(layer);
    auto red = std::make_shared<Image>(atlas->texture("red"));
    red->setPosition(100.3, 120.7);
    red->setScale(2.5);
    red->setAlpha(0.6);
    layer->addChild(red);
    auto turned = std::make_shared<Quad>(80, 40, 0x7EAA5A);
    turned->setPivot(40, 20);
    turned->setPosition(400, 300);
    turned->setRotation(0.4);
    turned->setAlpha(0.8);
    layer->addChild(turned);
    auto clock = std::make_shared<TextField>(200, 50, "14:56", "Roboto", 36, WHITE, true);
    clock->setPosition(350, 650);
    stage->addChild(clock);
    auto shrunk = std::make_shared<Image>(atlas->texture("panel"));
    shrunk->setPosition(60, 700);
    shrunk->setScale(0.37);  // drawn smaller than its pixels: sampled from its mipmaps
    stage->addChild(shrunk);
    (void)display->snapshot();

    struct Change {
        const char* what;
        std::function<void()> make;
        // Given as corners, left, top, right and bottom, not as a size. The red picture, for
        // example, covers 100.3 to 180.3 across before its move and 101.1 to 181.1 after, well
        // within 90 to 190.
        PixelRect within;  // what the frame may draw, at most
    };
    // The changes run in this order on one scene, each starting from what the earlier ones left.
    // The bounds depend on it: the clip may touch the turned quad's area alone, because the red
    // picture of the same layer is hidden by then.
    const Change changes[] = {
        {"a clock's new text", [&] { clock->setText("14:55"); }, {340, 640, 560, 710}},
        {"a picture moved by a fraction", [&] { red->setX(101.1); }, {90, 110, 190, 210}},
        {"a turned quad turned further", [&] { turned->setRotation(0.5); }, {330, 240, 470, 360}},
        {"a layer faded", [&] { layer->setAlpha(0.5); }, {90, 110, 470, 360}},
        {"a picture hidden", [&] { red->setVisible(false); }, {90, 110, 190, 210}},
        {"a clip",
         [&] {
             // The quad, turned by 0.5 about (400, 300), reaches to about x 445 and y 337, so a
             // clip at 420 and 320 cuts off part of it.
             layer->setClipRect(Rect{0, 0, 420, 320});
         },
         {330, 240, 470, 360}},
        {"a filter", [&] { turned->setFilter(ColorMatrix::saturation(-1)); }, {330, 240, 470, 360}},
        {"a picture added on top",
         [&] {
             stage->addChild(red);
             red->setVisible(true);
         },
         {90, 110, 190, 210}},
        {"the shrunk picture moved", [&] { shrunk->setX(61.5); }, {50, 690, 80, 720}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const Bitmap changed = display->snapshot();
        const PixelRect drawn = display->lastDrawn();
        // Checked separately, because an empty rectangle would slip through the containment test
        // that follows.
        EXPECT_FALSE(drawn.empty());
        // Uniting leaves the allowed area unchanged only if the drawn area lies wholly inside it.
        EXPECT_EQ(drawn.united(change.within), change.within)
            << drawn.x0 << "," << drawn.y0 << " to " << drawn.x1 << "," << drawn.y1;
        // Nothing changed: nothing is drawn.
        (void)display->snapshot();
        // Also keeps this step honest for the next one: lastDrawn() describes the latest snapshot,
        // not everything since the change.
        EXPECT_TRUE(display->lastDrawn().empty());
        // A new background colour is a change of every pixel: the whole frame is drawn again.
        stage->setColor(0x102030);
        (void)display->snapshot();
        // The colour goes away and back, so the scene ends as it was while both steps force a full
        // redraw. It must be the stage's original colour, or the comparison with the earlier frame
        // would fail.
        stage->setColor(0x203040);
        const Bitmap whole = display->snapshot();
        EXPECT_EQ(display->lastDrawn(), (PixelRect{0, 0, 620, 830}));
        EXPECT_TRUE(changed.bytes() == whole.bytes());
    }
}

// A new window's first picture waits for the frame when someone listens to frames by then: the
// listener runs first, whatever its drawing costs, and the picture shows what it did.
TEST_F(OffscreenDisplay, TheFirstPictureComesAfterTheFirstFramesListeners) {
    // The fixture's own display goes first, so the new one starts with no picture drawn and its
    // counter at zero.
    display.reset();
    display = Display::create({.size = Size{620, 830}});
    auto quad = std::make_shared<Quad>(50, 50, 0xFF0000);
    display->stage()->addChild(quad);
    std::vector<int> drawnBefore;
    const auto owner = std::make_shared<int>(0);
    // The listener takes itself off after one call, using the owner's address as the key. The list
    // therefore gets a single entry, the number of pictures drawn before the first frame's
    // listeners ran.
    loop.addFrameListener({owner, [&](int&) {
                               drawnBefore.push_back(display->framesDrawn());
                               quad->setX(200);
                               loop.removeFrameListenersOf(owner.get());
                           }});
    loop.advance(100);
    EXPECT_EQ(drawnBefore, std::vector<int>{0});
    EXPECT_EQ(display->framesDrawn(), 1) << "one picture, with the quad moved";
}

TEST_F(OffscreenDisplay, DrawsAFrameOnlyAfterAChangeAndNeverWhileMinimised) {
    display->setDrawOnFrames(true);
    auto quad = std::make_shared<Quad>(50, 50, 0xFF0000);
    display->stage()->addChild(quad);
    // A second of virtual time passes about 60 frames, yet only the first has something new to
    // draw.
    loop.advance(1000);
    EXPECT_EQ(display->framesDrawn(), 1);
    display->animator()->tween(quad, 100).moveTo(100, 0);
    loop.advance(1000);
    const int whileMoving = display->framesDrawn();
    EXPECT_GE(whileMoving, 6);  // 100 ms of frames at 60 a second
    // The upper bound leaves some room for the frames at the start and end of the tween, but fails
    // if drawing goes on after it.
    EXPECT_LE(whileMoving, 10);
    display->setDrawing(false);
    // Changed while drawing is off: the change must be remembered, not drawn, and must cost one
    // picture later, not one for each frame missed.
    quad->setX(10);
    loop.advance(1000);
    EXPECT_EQ(display->framesDrawn(), whileMoving);
    display->setDrawing(true);  // the change waits for the first frame back
    loop.advance(1000);
    EXPECT_EQ(display->framesDrawn(), whileMoving + 1);
}

TEST_F(OffscreenDisplay, StatisticsShowAboveEverythingAndTakeNoTouches) {
    auto cover = std::make_shared<Quad>(620, 830, 0xFFFFFF);
    display->stage()->addChild(cover);
    display->showStatistics(true);
    const Bitmap frame = display->snapshot();
    save(magnify(frame, {0, 800, 160, 30}, 4), "statistics");
    // White keeps 40 % of its brightness under the panel: 255 * 0.4 is 102.
    EXPECT_TRUE(near(frame.pixel(148, 828), {102, 102, 102}, 3));  // white under 60 % black
    // This point lies under the statistics panel, so getting the cover back shows that touches
    // pass through it.
    EXPECT_EQ(display->stage()->hitTest({5, 825}), cover);
    display->showStatistics(false);
    EXPECT_TRUE(near(display->snapshot().pixel(148, 828), {255, 255, 255}));
}

TEST_F(OffscreenDisplay, LetterboxesTheStageWhenTheWindowChangesShape) {
    auto quad = std::make_shared<Quad>(620, 830, 0xFFFFFF);
    display->stage()->addChild(quad);
    EXPECT_EQ(display->viewPort(), (Rect{0, 0, 620, 830}));
    EXPECT_DOUBLE_EQ(display->designScale(), 1.0);
    // Height is the tighter side, so the scale is 1 and the spare width is split evenly: (1000 -
    // 620) / 2 is 190.
    EXPECT_EQ(fitInto(620, 830, Size{1000, 830}), (Rect{190, 0, 620, 830}));
    // Here width decides: 1240 / 620 gives scale 2, a height of 1660, and (2000 - 1660) / 2 = 170
    // above and below.
    EXPECT_EQ(fitInto(620, 830, Size{1240, 2000}), (Rect{0, 170, 1240, 1660}));
}

TEST(StageSize, KeepsTheWindowBetween9To20And3To4AndTakesTheNearestShapeBeyond) {
    struct Row {
        Size window, stage;
    };
    // Shapes within the range keep the window's size, its two ends included. Beyond it, one side
    // is cut: 1080 * 3 / 4 is 810 for a wide window, 1080 * 20 / 9 is 2400 for a tall one. Results
    // are rounded to whole pixels, so 830 * 3 / 4 = 622.5 becomes 623, and a window of one pixel
    // still gets a stage of one.
    const Row rows[] = {
        {{620, 830}, {620, 830}},      // the design's own shape
        {{1080, 1920}, {1080, 1920}},  // 9:16
        {{900, 1200}, {900, 1200}},    // exactly 3:4
        {{900, 2000}, {900, 2000}},    // exactly 9:20
        {{1920, 1080}, {810, 1080}},   // landscape: a 3:4 stage, bars at the sides
        {{1000, 830}, {623, 830}},
        {{1080, 2640}, {1080, 2400}},  // taller than 9:20: bars above and below
        {{1, 1}, {1, 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(stageSizeFor(row.window), row.stage)
            << row.window.width << "x" << row.window.height;
    }
}

TEST_F(OffscreenDisplay, AWideWindowShowsAStageOfThreeToFourAndTheBackdropInItsBars) {
    display.reset();
    // A 3:4 stage at height 600 is 450 wide, which leaves (1000 - 450) / 2 = 275 on each side.
    display = Display::create({.size = Size{1000, 600}});
    display->setDrawOnFrames(false);
    EXPECT_DOUBLE_EQ(display->stage()->stageWidth(), 450);
    EXPECT_DOUBLE_EQ(display->stage()->stageHeight(), 600);
    EXPECT_EQ(display->viewPort(), (Rect{275, 0, 450, 600}));
    display->stage()->addChild(std::make_shared<Quad>(450, 600, 0xFFFFFF));
    const Rgba bars{0x30, 0x20, 0x10, 255};
    // Without a picture, the bars are filled with the colour alone.
    display->setBackdrop(nullptr, 0x302010);
    // With true, the snapshot covers the whole window, so positions count from the window's
    // corner: x 10 is in the left bar and x 500 on the stage.
    Bitmap frame = display->snapshot(true);
    EXPECT_TRUE(near(frame.pixel(10, 300), bars));
    EXPECT_TRUE(near(frame.pixel(500, 300), {255, 255, 255}));
    // A 10 by 6 picture covers the 1000 by 600 window; its left half is green.
    auto picture = std::make_shared<Node>();
    picture->addChild(std::make_shared<Quad>(5, 6, 0x7EAA5A));
    picture->addChild(std::make_shared<Quad>(5, 6, 0xD18B47));
    // Moves the second quad beside the first; both start at 0 and would otherwise overlap.
    picture->childAt(1)->setX(5);
    display->setBackdrop(picture, 0x302010);
    // The backdrop is enlarged 100 times, 1000 / 10 and 600 / 6 alike, so its colours meet at x
    // 500, hidden behind the stage. Only the outer part of each half is seen in the bars.
    frame = display->snapshot(true);
    save(frame, "backdrop_beside_a_wide_stage");
    EXPECT_TRUE(near(frame.pixel(10, 300), {0x7E, 0xAA, 0x5A}));
    EXPECT_TRUE(near(frame.pixel(990, 300), {0xD1, 0x8B, 0x47}));
    // Both 300 and 700 lie within the stage, which spans 275 to 725.
    EXPECT_TRUE(near(frame.pixel(300, 300), {255, 255, 255}));  // the stage stays on top
    EXPECT_TRUE(near(frame.pixel(700, 300), {255, 255, 255}));
}

TEST(WindowSize, IsCappedAtTheScreenButNeverBelowTheLimitAndKeepsItsShape) {
    struct Row {
        Size requested, screen, opened;
    };
    // The limit in these rows is 4096, and a larger screen raises the cap. Both sides shrink by
    // one factor: 16384 by 8192 on a screen 7680 wide is scaled by 7680 / 16384 to 7680 by 3840,
    // and with no screen reported 1080 by 16384 is divided by 4 to 270 by 4096. A request within
    // the cap is left as it is, even when the screen is smaller.
    const Row rows[] = {
        {{1536, 2048}, {1024, 768}, {1536, 2048}},  // beyond a small screen, within the limit
        {{16384, 16384}, {1920, 1080}, {4096, 4096}},
        {{16384, 8192}, {7680, 4320}, {7680, 3840}},  // a screen beyond the limit is the cap
        {{1080, 16384}, {0, 0}, {270, 4096}},         // no screen reported
        {{2160, 3840}, {3840, 2160}, {2160, 3840}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(capWindowSize(row.requested, row.screen), row.opened)
            << row.requested.width << "x" << row.requested.height;
    }
}

}  // namespace
}  // namespace trivok
