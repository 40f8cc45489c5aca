#include "app/preloader/PreloaderView.hpp"

#include <gtest/gtest.h>

#include "framework/shared/EmbedAlways.hpp"
#include "framework/utils/EnterFramePlayer.hpp"

namespace trivok {
namespace {

class PreloaderViewTest : public ::testing::Test {
  protected:
    PreloaderViewTest() {
        Loop::installMain(&loop);
        EnterFramePlayer::init(loop);
        view = PreloaderView::create(EmbedAlways::instance(), 720, 1280, false);
    }
    ~PreloaderViewTest() override { view->destroy(); }
    // One frame of the view, as the scheduler runs it.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            view->onFrame();
    }

    VirtualLoop loop;
    std::shared_ptr<PreloaderView> view;
};

TEST(PreloaderBar, EasesTowardsTheTarget) {
    struct Case {
        double shown;
        double target;
        double after;
    };
    for (const Case c :
         {Case{0, 50, 5}, Case{78.5, 79, 79.5}, Case{79, 100, 84}, Case{98, 100, 100},
          Case{60, 40, 60}, Case{0, 6, 1}, Case{99.5, 99, 99.5}}) {
        EXPECT_DOUBLE_EQ(PreloaderView::nextShown(c.shown, c.target), c.after)
            << c.shown << " -> " << c.target;
    }
    // From the player step's 79 the bar reaches 100 in five frames.
    double shown = 79;
    for (int frame = 0; frame < 4; ++frame)
        shown = PreloaderView::nextShown(shown, 100);
    EXPECT_LT(shown, 100);
    EXPECT_EQ(PreloaderView::nextShown(shown, 100), 100);
}

TEST_F(PreloaderViewTest, FillIsClippedToTheShownShareAndCaptionCycles) {
    EXPECT_FALSE(view->fillGroup()->visible());
    view->setProgressValue(100);
    frames(1);
    EXPECT_TRUE(view->fillGroup()->visible());
    ASSERT_TRUE(view->fill()->clipRect());
    EXPECT_DOUBLE_EQ(view->fill()->clipRect()->width,
                     view->fill()->texture()->width() * 0.1);  // a tenth of the gap

    view->destroy();
    view = PreloaderView::create(EmbedAlways::instance(), 720, 1280, false);
    std::vector<double> widths;
    // The bar moves one point a frame; moving frames 15, 30, 45, 60 and 75 each reveal the next
    // width, and a still bar keeps the caption as it is.
    for (int frame = 1; frame <= 75; ++frame) {
        view->setProgressValue(view->progressDisplayed() + 0.5);
        frames(1);
        frames(3);  // still frames count for nothing
        if (frame % 15 == 0 && view->caption()->clipRect()) {
            widths.push_back(view->caption()->clipRect()->width);
        }
    }
    EXPECT_EQ(widths, (std::vector<double>{277.2, 293.4, 309.6, 259.2, 277.2}));
}

TEST_F(PreloaderViewTest, GameReadyCallsBackOnceThroughATimer) {
    int ready = 0;
    const auto owner = std::make_shared<int>(0);
    view->setProgressValue(100);
    view->gameReady(Callback<>(owner, [&ready] { ++ready; }));
    EXPECT_EQ(ready, 0);  // never inside the call, and not while the bar moves
    for (int i = 0; i < 40; ++i) {
        view->onFrame();  // the frames after the bar arrived must not schedule it again
        loop.advance(1);
    }
    EXPECT_EQ(ready, 1);

    // Already at the target: a 1 ms timer, still never inside the call.
    auto still = PreloaderView::create(EmbedAlways::instance(), 720, 1280, false);
    int atOnce = 0;
    still->gameReady(Callback<>(owner, [&atOnce] { ++atOnce; }));
    EXPECT_EQ(atOnce, 0);
    loop.advance(1);
    EXPECT_EQ(atOnce, 1);
    still->destroy();
}

}  // namespace
}  // namespace trivok
