#include "platform/display/Node.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(620, 830);
    std::shared_ptr<Node> parent = std::make_shared<Node>();
    std::shared_ptr<Quad> child = std::make_shared<Quad>(40, 20);
    std::shared_ptr<Quad> sibling = std::make_shared<Quad>(40, 20);

    // The parent stands at (100, 100), doubled and turned a quarter to the right: the child's
    // 40 by 20 becomes 40 wide going down and 80 tall... turned, 40 by 80 on the stage.
    Tree() {
        stage->addChild(parent);
        parent->setPosition(100, 100);
        parent->setScale(2);
        parent->setRotation(std::numbers::pi / 2);
        parent->addChild(child);
        parent->addChild(sibling);
        sibling->setPosition(0, 30);
    }
};

TEST(NodeTest, HitTestsThroughATurnedScaledParent) {
    Tree t;
    // Child (x, y) lands at (100 - 2y, 100 + 2x).
    struct Case {
        Point global;
        std::shared_ptr<Node> expected;
    };
    const Case cases[] = {
        {{90, 110}, t.child},    // child (5, 5)
        {{61, 179}, t.child},    // child (39.5, 19.5)
        {{30, 110}, t.sibling},  // child space (5, 35)
        {{110, 110}, t.stage},   // left of the child before the turn: empty
        {{90, 181}, t.stage},    // past the child's far end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.stage->hitTest(c.global), c.expected) << c.global.x << "," << c.global.y;
    }
    const Point local = t.child->globalToLocal({61, 179});
    EXPECT_NEAR(local.x, 39.5, 1e-9);
    EXPECT_NEAR(local.y, 19.5, 1e-9);
    const Rect b = t.child->bounds(t.stage.get());
    EXPECT_NEAR(b.x, 60, 1e-9);
    EXPECT_NEAR(b.width, 40, 1e-9);
    EXPECT_NEAR(b.height, 80, 1e-9);
}

TEST(NodeTest, UntouchableInvisibleAndClippedNodesLetTouchesThrough) {
    Tree t;
    const Point onChild{90, 110};
    t.child->setTouchable(false);
    EXPECT_EQ(t.stage->hitTest(onChild), t.stage);
    t.child->setTouchable(true);
    t.child->setAlpha(0);  // transparent, still there
    EXPECT_EQ(t.stage->hitTest(onChild), t.child);
    t.parent->setTouchGroup(true);
    EXPECT_EQ(t.stage->hitTest(onChild), t.parent);
    t.parent->setClipRect(Rect{0, 0, 4, 4});  // child (5, 5) is outside
    EXPECT_EQ(t.stage->hitTest(onChild), t.stage);
    t.parent->setClipRect(std::nullopt);
    t.parent->setVisible(false);
    EXPECT_EQ(t.stage->hitTest(onChild), t.stage);
}

TEST(NodeTest, OnlyARealChangeAsksForAFrame) {
    Tree t;
    t.stage->takeDirty();
    t.child->setPosition(0, 0);
    t.child->setColor(WHITE);
    t.parent->setScale(2);
    EXPECT_FALSE(t.stage->dirty());
    t.child->setX(1);
    EXPECT_TRUE(t.stage->takeDirty());
    auto loose = std::make_shared<Quad>(5, 5);
    loose->setX(3);  // off the tree: nobody draws it
    EXPECT_FALSE(t.stage->dirty());
    t.child->addChild(loose);
    EXPECT_TRUE(t.stage->takeDirty());
    loose->removeFromParent();
    EXPECT_TRUE(t.stage->takeDirty());
}

TEST(NodeTest, ChildrenMoveBetweenParentsAndParentsAreNotOwned) {
    Tree t;
    t.stage->addChild(t.child);  // moves it
    EXPECT_EQ(t.parent->numChildren(), 1);
    EXPECT_EQ(t.child->parent(), t.stage);
    t.stage->setChildIndex(t.child, 0);
    EXPECT_EQ(t.stage->childAt(0), t.child);
    EXPECT_THROW(t.child->addChild(t.stage), std::invalid_argument);

    std::weak_ptr<Node> gone = t.parent;
    auto orphan = t.sibling;
    t.parent->removeFromParent();
    t.parent.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(orphan->parentNode(), nullptr);
}

}  // namespace
}  // namespace trivok
