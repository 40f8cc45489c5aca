/*
 * Drives tweens and checks them by the node's own properties. Most tests move the virtual loop's
 * clock and let the animator follow; the repeat test also steps a tween by hand while that clock
 * stands still. The last test needs neither loop nor node, as it checks the easing curves as plain
 * functions.
 */
#include "platform/display/Tween.hpp"

#include <gtest/gtest.h>

#include "platform/display/Animator.hpp"
#include "platform/display/Image.hpp"

namespace trivok {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the animator already exists when the loop
    // becomes the main one.
    TweenTest() { Loop::installMain(&loop); }

    VirtualLoop loop;
    AnimatorPtr animator = Animator::create();
    std::shared_ptr<Quad> node = std::make_shared<Quad>(10, 10);
};

TEST_F(TweenTest, MovesOnTheVirtualClockAndCallsBackOnce) {
    int completed = 0;
    node->setPosition(100, 0);
    animator->tween(node, 1000, Ease::Linear)
        .moveTo(200, 50)
        .fadeTo(0)
        .onComplete(Callback<>::unowned([&completed] { ++completed; }));
    // Halfway through 1000 ms. The tolerances leave room for one 17 ms frame: 1.7 in x, 0.85 in y,
    // 0.017 in alpha.
    loop.advance(500);
    EXPECT_NEAR(node->x(), 150, 2);
    EXPECT_NEAR(node->y(), 25, 1);
    EXPECT_NEAR(node->alpha(), 0.5, 0.02);
    loop.advance(600);
    EXPECT_EQ(node->x(), 200);
    EXPECT_EQ(node->alpha(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(animator->empty());
}

TEST_F(TweenTest, WaitsItsDelayAndReadsTheStartThen) {
    // The tween spans 200 to 300 ms. The checks fall at 250 ms, midway, and at 350 ms, past the
    // end.
    animator->tween(node, 100).setDelay(200).animate(TweenProperty::X, 50);
    loop.advance(150);
    node->setX(40);  // moved by someone else before the tween starts
    loop.advance(100);
    EXPECT_GT(node->x(), 40);
    EXPECT_LT(node->x(), 50);
    loop.advance(100);
    EXPECT_EQ(node->x(), 50);
}

TEST_F(TweenTest, RepeatsBackwardsAndEndsWithItsNode) {
    auto& t = animator->tween(node, 100).animate(TweenProperty::X, 10).setRepeat(2, true);
    // Two runs, the second backwards: x goes 0 to 10 in 100 ms, is back at 5 after 50 more, and
    // reaches 0 as advance() returns true.
    t.advance(100);
    EXPECT_EQ(node->x(), 10);
    t.advance(50);
    EXPECT_NEAR(node->x(), 5, 1e-9);
    EXPECT_TRUE(t.advance(50));
    EXPECT_EQ(node->x(), 0);

    int called = 0;
    animator->tween(node, 100).scaleTo(2).onComplete(Callback<>::unowned([&called] { ++called; }));
    // This was the test's only strong reference. A tween that kept its node alive would finish and
    // call back.
    node.reset();
    loop.advance(200);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(animator->empty());
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case {
        const char* name;
        double atHalf;  // the curve's value halfway, or NaN for curves that swing there
    };
    // 0.125 is 0.5 cubed, and easeOut mirrors it: 1 - 0.125 = 0.875. The Back and Bounce pairs
    // also add up to 1 at the half.
    const Case cases[] = {
        {"linear", 0.5},
        {"easeIn", 0.125},
        {"easeOut", 0.875},
        {"easeInOut", 0.5},
        {"easeOutIn", 0.5},
        {"easeInBack", -0.0876975},
        {"easeOutBack", 1.0876975},
        {"easeInOutBack", 0.5},
        {"easeOutInBack", 0.5},
        {"easeInElastic", NAN},
        {"easeOutElastic", NAN},
        {"easeInOutElastic", 0.5},
        {"easeOutInElastic", 0.5},
        {"easeInBounce", 0.234375},
        {"easeOutBounce", 0.765625},
        {"easeInOutBounce", 0.5},
        {"easeOutInBounce", 0.5},
    };
    for (const Case& c : cases) {
        const std::optional<Ease> curve = easeByName(c.name);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_NEAR(ease(*curve, 0), 0, 1e-9) << c.name;
        EXPECT_NEAR(ease(*curve, 1), 1, 1e-9) << c.name;
        if (!std::isnan(c.atHalf)) {
            EXPECT_NEAR(ease(*curve, 0.5), c.atHalf, 1e-6) << c.name;
        }
    }
    EXPECT_FALSE(easeByName("easeSideways"));
    EXPECT_GT(ease(Ease::OutElastic, 0.2), 1.0);  // springs past the end
}

}  // namespace
}  // namespace trivok
