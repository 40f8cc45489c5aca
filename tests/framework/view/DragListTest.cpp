#include <gtest/gtest.h>

#include <memory>

#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/view/BaseDialogScrollSwipeContainerEx.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// A row 200 wide and 100 high with 4 above and below.
class Row : public IScrollSwipeContainerItem {
  public:
    NodePtr itemView() override { return view; }
    double itemWidth() const override { return 200; }
    double itemHeight() const override { return 100; }
    double paddingTop() const override { return 4; }
    double paddingBottom() const override { return 4; }
    void destroyItem() override { destroyed = true; }
    std::shared_ptr<Quad> view = std::make_shared<Quad>(200, 100);
    bool destroyed = false;
};

// Counts its loads and finishes them only when told.
class List : public BaseDialogScrollSwipeContainerEx {
  public:
    int loads = 0;
    using BaseDialogScrollSwipeContainerEx::stopResfresh;

  protected:
    void resfresh() override { ++loads; }
};

// A 200 x 300 window at the stage's origin: half a window is 150.
class DragList : public ::testing::Test {
  protected:
    DragList() {
        Loop::installMain(&loop);
        loop.advance(0);
        EnterFramePlayer::init(loop);
        stage->addChild(list);
        list->initialize(std::make_shared<Quad>(200, 300, 0x222222), Rect{0, 0, 200, 300},
                         std::make_shared<Quad>(50, 50));
        list->stopResfresh();  // the blocker stands until the first load ends
    }
    void addRows(int n) {
        for (int i = 0; i < n; ++i)
            list->addItem(std::make_shared<Row>());
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            loop.advance(17);
    }
    void drag(double fromY, double toY) {
        touches.press(1, {100, fromY});
        frames();
        touches.move(1, {100, toY});
        frames();
        touches.release(1, {100, toY});
    }

    VirtualLoop loop;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 400);
    TouchAdapter touches{stage};
    std::shared_ptr<List> list = SpriteEx::create<List>();
};

TEST_F(DragList, RowsStackWithTheirPaddingsAndTheEmptyViewFollowsTheRows) {
    EXPECT_TRUE(list->isEmptyShown());
    addRows(2);
    EXPECT_FALSE(list->isEmptyShown());
    EXPECT_EQ(list->items()[1]->displayPosY, 112);
    EXPECT_EQ(list->listHeight(), 216);
    const auto first = std::static_pointer_cast<Row>(list->items()[0]);
    list->clearList();
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(list->isEmptyShown());
    EXPECT_EQ(list->listHeight(), 0);
}

TEST_F(DragList, AListThatFitsStretchesAtMostHalfAWindowAndSpringsBack) {
    addRows(2);
    touches.press(1, {100, 250});
    frames();
    touches.move(1, {100, 0});  // 250 up, beyond the 150 of stretch
    EXPECT_EQ(list->listY(), -150);
    touches.release(1, {100, 0});
    frames(120);
    EXPECT_EQ(list->listY(), 0);
    EXPECT_EQ(list->loads, 0);
}

TEST_F(DragList, APullOfHalfAWindowLoadsAtOnceAndIgnoresTheRestOfTheTouch) {
    addRows(2);
    touches.press(1, {100, 10});
    frames();
    touches.move(1, {100, 100});
    EXPECT_EQ(list->loads, 0);
    touches.move(1, {100, 160});  // 150 down: the pull is complete
    EXPECT_EQ(list->loads, 1);
    EXPECT_TRUE(list->isRefreshing());
    touches.move(1, {100, 300});
    touches.release(1, {100, 300});
    EXPECT_EQ(list->loads, 1);
    // A second pull while loading does nothing either.
    drag(10, 200);
    EXPECT_EQ(list->loads, 1);
    list->stopResfresh();
    EXPECT_FALSE(list->isRefreshing());
    EXPECT_EQ(list->listY(), 0);
}

TEST_F(DragList, AFlingCarriesTheLastFramesMovementFiveTimesFromWhereTheFingerWentDown) {
    addRows(6);  // 648 high in a 300 window: the list reaches down to -348
    touches.press(1, {100, 250});
    frames();
    touches.move(1, {100, 200});
    frames();
    // A mouse reports several moves in one frame: together they are the frame's movement.
    touches.move(1, {100, 197});
    touches.move(1, {100, 192});
    touches.release(1, {100, 192});
    EXPECT_EQ(list->listY(), -58);
    frames(200);
    EXPECT_EQ(list->listY(), -58 - 8 * 5);

    // A drag of one move flings by that move from the touch-down point, not from the point
    // where the last drag ended.
    drag(250, 240);
    frames(200);
    EXPECT_EQ(list->listY(), -98 - 10 - 10 * 5);

    // Flings stop at the ends.
    drag(100, 300);
    frames(200);
    EXPECT_EQ(list->listY(), 0);
}

TEST_F(DragList, ATouchGoingDownWhileSettlingStopsTheList) {
    addRows(6);
    drag(250, 100);
    frames(3);
    EXPECT_TRUE(list->isSettling());
    const double at = list->listY();
    touches.press(1, {100, 50});
    EXPECT_FALSE(list->isSettling());
    frames(30);
    EXPECT_EQ(list->listY(), at);
    touches.release(1, {100, 50});
    frames(30);
    EXPECT_EQ(list->listY(), at);
}

}  // namespace
}  // namespace trivok
