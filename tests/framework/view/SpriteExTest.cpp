/*
 * Presses, moves and releases simulated touches on a small tree of sprites and compares the order
 * in which handlers and the screen-wide tap event write to one journal. The touch adapter finds
 * the target through the stage, the target's handlers write their names, and the event listener
 * adds its own entry. Sprites start without touch handling, so each test first switches on what it
 * needs. The last tests leave touches aside and cover fitting an item into a rectangle and
 * refreshing a whole tree.
 */
#include "framework/view/SpriteEx.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/shared/EVENTS.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/TouchAdapter.hpp"

namespace trivok {
namespace {

// A sprite that writes what its handlers hear into a shared journal.
class Recorder : public SpriteEx {
  public:
    // The journal is held by reference, so it has to outlive the sprite.
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal) {
        setName(std::move(name));
    }
    int lastTouchCount = 0;
    int refreshed = 0;
    void updateGUI() override {
        ++refreshed;
        SpriteEx::updateGUI();
    }

  protected:
    // The entry is written before the base handler runs, so whatever the base sets off is recorded
    // after it.
    void onMouseDown(const Touch& touch) override {
        _journal.push_back(name() + " down");
        SpriteEx::onMouseDown(touch);
    }
    void onMouseUp(const Touch& touch, bool ctrl, int count) override {
        _journal.push_back(name() + " up");
        lastTouchCount = count;
        SpriteEx::onMouseUp(touch, ctrl, count);
    }
    void onMouseHover(const Touch&) override { _journal.push_back(name() + " hover"); }
    void onMouseOut(const Touch&) override { _journal.push_back(name() + " out"); }
    void onMouseMoved(const Touch&) override { _journal.push_back(name() + " moved"); }

  private:
    std::vector<std::string>& _journal;
};

// stage > parent (100 x 100 at the origin) > child (a 40 x 40 quad body at 10, 10).
class SpriteExTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage->addChild(parent);
        parent->createQuad(0, 0, 100, 100, 0x000000, 1, "back");
        parent->addChild(child);
        child->setPosition(10, 10);
        child->createQuad(0, 0, 40, 40, 0xFFFFFF, 1, "face");
        // EVENTS is one shared instance and the callback captures this, so TearDown must remove
        // it, using the anchor's address as the key.
        EVENTS::instance().listen(EVENTS::ev_TAP_SCREEN, anchor,
                                  [this](std::string_view, Touch& touch) {
                                      journal.push_back("tap_screen");
                                      tappedAt = touch.global;
                                  });
    }
    void TearDown() override { EVENTS::instance().stopListenAll(anchor.get()); }

    void tap(Point at) {
        touches.press(1, at);
        touches.release(1, at);
    }

    // Declared before the sprites, which take a reference to it: members are built in this order
    // and destroyed in reverse.
    std::vector<std::string> journal;
    Point tappedAt;
    // Only its identity and lifetime matter; the number in it is not read.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    TouchAdapter touches{stage};
    std::shared_ptr<Recorder> parent = std::make_shared<Recorder>(journal, "parent");
    std::shared_ptr<Recorder> child = std::make_shared<Recorder>(journal, "child");
};

TEST_F(SpriteExTest, ATapRunsDownUpThenTapScreenAndStopsThere) {
    parent->setClickable(true);
    child->setClickable(true);
    // The point lies in both sprites, as the child covers 10 to 50 on each axis, yet the parent
    // hears nothing.
    tap({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"child down", "child up", "tap_screen"}));
    EXPECT_EQ(tappedAt, (Point{20, 20}));

    // Without handlers of its own a clickable sprite still swallows the touch and reports it.
    auto plain = std::make_shared<SpriteEx>();
    plain->createQuad(0, 0, 10, 10, 0xFFFFFF, 1);
    // This is outside the parent's 100 x 100 background, so a child can be hit beyond its parent's
    // own picture.
    plain->setPosition(150, 150);
    parent->addChild(plain);
    plain->setClickable(true);
    journal.clear();
    tap({155, 155});
    EXPECT_EQ(journal, (std::vector<std::string>{"tap_screen"}));
}

TEST_F(SpriteExTest, ADisabledSpriteLetsItsTouchesReachTheParent) {
    parent->setClickable(true);
    child->setClickable(true);
    child->setEnabled(false);
    // The same point as in the first test; with the child disabled, the touch goes on to the
    // clickable parent behind it.
    tap({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"parent down", "parent up", "tap_screen"}));
    child->setEnabled(true);
    journal.clear();
    tap({20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"child down", "child up", "tap_screen"}));
}

TEST_F(SpriteExTest, OnlyTheListedChildrenTakeTouches) {
    auto q = std::make_shared<Quad>(20, 20);
    auto r = std::make_shared<Quad>(20, 20);
    r->setPosition(60, 60);
    parent->addChild(q);
    parent->addChild(r);
    // Listing q leaves out r and the background, so a tap at (65, 65), on r, is not answered by
    // the parent either.
    parent->setClickable(true, {q});
    tap({65, 65});
    EXPECT_TRUE(journal.empty());
    tap({5, 5});
    EXPECT_EQ(journal, (std::vector<std::string>{"parent down", "parent up", "tap_screen"}));

    parent->setClickable(false);
    journal.clear();
    tap({5, 5});
    EXPECT_TRUE(journal.empty());
}

TEST_F(SpriteExTest, AWholeGroupAnswersForItsDescendants) {
    parent->setClickableWholeGroup(true);
    tap({20, 20});  // on the child's face, which has no handler of its own
    EXPECT_EQ(journal, (std::vector<std::string>{"parent down", "parent up", "tap_screen"}));
    // The hit test names the group itself, not the quad that was actually touched.
    EXPECT_EQ(stage->hitTest({20, 20}), parent);
    parent->setClickableWholeGroup(false);
    journal.clear();
    tap({20, 20});
    EXPECT_TRUE(journal.empty());
}

TEST_F(SpriteExTest, TheFirstTouchDecidesAndTheOthersAreCounted) {
    child->setClickable(true);
    touches.press(1, {20, 20});
    touches.press(2, {30, 30});
    touches.move(2, {31, 31});
    // Releasing the first touch ends the press and reports the tap while the second is still down.
    // The count of 2 includes both fingers.
    touches.release(1, {20, 20});
    EXPECT_EQ(journal, (std::vector<std::string>{"child down", "child down", "child moved",
                                                 "child up", "tap_screen"}));
    EXPECT_EQ(child->lastTouchCount, 2);
}

TEST_F(SpriteExTest, HoverAndOutFollowThePointer) {
    child->setClickable(true);
    touches.hover({20, 20});
    // This point is on the parent's background, off the child. The parent is not clickable and so
    // writes nothing.
    touches.hover({80, 80});
    EXPECT_EQ(journal, (std::vector<std::string>{"child hover", "child out"}));
}

TEST_F(SpriteExTest, OutsideCallbacksHearTheTouchesUntilDestroy) {
    auto plain = std::make_shared<SpriteEx>();
    plain->createQuad(0, 0, 10, 10, 0xFFFFFF, 1);
    plain->setPosition(150, 150);
    stage->addChild(plain);
    plain->setClickable(true);
    int downs = 0, ups = 0;
    // The first callback hears the press, the second the release with its two extra arguments.
    plain->externalListerens = std::make_shared<CallbackList>(
        Callback<const Touch&>(anchor, [&downs](const Touch&) { ++downs; }),
        Callback<const Touch&, bool, int>(anchor, [&ups](const Touch&, bool, int) { ++ups; }));
    tap({155, 155});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The sprite spans 150 to 160 on both axes, so x = 159 is inside and x = 161 is not.
    EXPECT_TRUE(plain->isClickedInBounds(Touch{.global = {159, 151}}));
    EXPECT_FALSE(plain->isClickedInBounds(Touch{.global = {161, 151}}));

    plain->destroy();
    // Making it clickable again after destroy must not bring the outside callbacks back.
    plain->setClickable(true);
    tap({155, 155});
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(plain->isDestroyed());
}

TEST(SpriteExFit, KeepsProportionsAndCentresByThePivot) {
    struct Case {
        Point pivot;
        double scale;
        Rect into;
        Rect want;  // x, y, width, height afterwards
    };
    // In the first case the factor is 0.5, giving 100 x 50 with 25 left above and below. A pivot
    // at the item's centre moves the position to the centre of the target instead. In the last the
    // width decides: 50 / 200 is 0.25, so the height is 25 and y is 20 + (300 - 25) / 2 = 157.5.
    const Case cases[] = {
        {{0, 0}, 1, {0, 0, 100, 100}, {0, 25, 100, 50}},
        {{100, 50}, 1, {0, 0, 100, 100}, {50, 50, 100, 50}},
        {{50, 25}, 2, {0, 0, 100, 100}, {50, 50, 100, 50}},
        {{0, 0}, 1, {10, 20, 50, 300}, {10, 157.5, 50, 25}},
    };
    const SpriteEx holder;
    for (const Case& c : cases) {
        // Dividing by the scale makes the item 200 x 100 on screen in each case, whatever scale it
        // starts with.
        auto item = std::make_shared<Quad>(200 / c.scale, 100 / c.scale);
        item->setScale(c.scale);
        item->setPivot(c.pivot.x, c.pivot.y);
        holder.fitItemIntoBounds(c.into, *item);
        EXPECT_DOUBLE_EQ(item->x(), c.want.x);
        EXPECT_DOUBLE_EQ(item->y(), c.want.y);
        EXPECT_DOUBLE_EQ(item->width(), c.want.width);
        EXPECT_DOUBLE_EQ(item->height(), c.want.height);
    }
    auto empty = std::make_shared<Node>();
    holder.fitItemIntoBounds({0, 0, 10, 10}, *empty);  // nothing to measure: left alone
    EXPECT_EQ(empty->x(), 0);
}

TEST_F(SpriteExTest, UpdateGuiReachesTheViewsBelow) {
    auto grandchild = std::make_shared<Recorder>(journal, "grandchild");
    child->addChild(grandchild);
    // A plain quad among the children is no SpriteEx, and the walk has to get past it.
    parent->addChild(std::make_shared<Quad>(5, 5));
    parent->updateGUI();
    EXPECT_EQ(child->refreshed, 1);
    // The call passes down level by level, and the count of 1 shows that no view is refreshed
    // twice.
    EXPECT_EQ(grandchild->refreshed, 1);
}

}  // namespace
}  // namespace trivok
