/*
 * Feeds presses, moves, releases and hovers straight into the adapter and reads back which nodes
 * heard of them, in order. A panel holds two quads, and a listener on each of the three nodes
 * writes a line such as "button:began" to a shared log. Pointing `stopAt` at a node ends the climb
 * there, which keeps the panel's lines out of the log.
 */
#include "platform/input/TouchAdapter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Image.hpp"

namespace trivok {
namespace {

// The phase is the index, so the names must stand in the order of the enum's values.
const char* phaseName(TouchPhase p) {
    constexpr const char* NAMES[] = {"hover", "began", "moved", "stationary", "ended"};
    return NAMES[int(p)];
}

class TouchAdapterTest : public ::testing::Test {
  protected:
    TouchAdapterTest() {
        stage->addChild(panel);
        panel->addChild(button);
        panel->addChild(other);
        // The button covers x 0 to 50 and `other` 100 to 150, so x = 10 hits one and x = 110 or
        // 120 the other.
        other->setX(100);
        for (const auto& node : {std::shared_ptr<Node>(panel), std::shared_ptr<Node>(button),
                                 std::shared_ptr<Node>(other)}) {
            node->touchListeners().add(Callback<TouchEvent&>(
                node, [this](Node& self, TouchEvent& e) { record(self, e); }));
        }
        panel->setName("panel");
        button->setName("button");
        other->setName("other");
    }
    void record(const Node& node, TouchEvent& e) {
        const Touch& t = *e.first();
        log.push_back(node.name() + ":" + phaseName(t.phase) + (e.isOver(node) ? "" : ":out"));
        if (&node == stopAt) e.stopPropagation();
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(620, 830);
    std::shared_ptr<Node> panel = std::make_shared<Node>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(50, 50);
    std::shared_ptr<Quad> other = std::make_shared<Quad>(50, 50);
    // Built from `stage`, so it must be declared after it.
    TouchAdapter touches{stage};
    const Node* stopAt = nullptr;
    std::vector<std::string> log;
};

TEST_F(TouchAdapterTest, AFingerBelongsToTheNodeItWentDownOn) {
    stopAt = button.get();
    touches.press(1, {10, 10});
    touches.move(1, {120, 10});  // over `other` now
    Point endedAt;
    // Added after the press and the move, so it hears the release alone. It runs although record()
    // stops the event on this node: stopping ends the climb, not the node's other listeners.
    button->touchListeners().add(Callback<TouchEvent&>::unowned(
        [&endedAt, this](TouchEvent& e) { endedAt = e.first()->location(*button); }));
    touches.release(1, {120, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    EXPECT_EQ(endedAt, (Point{120, 10}));  // in the button's units, outside it
}

TEST_F(TouchAdapterTest, EventsClimbToTheParentsUntilStopped) {
    // Nothing stops this one, so the quad hears it first and its parent next.
    touches.press(1, {110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"other:began", "panel:began"}));
    log.clear();
    stopAt = other.get();
    touches.release(1, {110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"other:ended"}));
}

TEST_F(TouchAdapterTest, TwoFingersAreCountedAndTheMouseHovers) {
    stopAt = button.get();
    int counted = 0;
    button->touchListeners().add(
        Callback<TouchEvent&>::unowned([&counted](TouchEvent& e) { counted = e.touchCount(); }));
    touches.press(1, {10, 10});
    touches.press(2, {20, 20});
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(touches.activeTouches(), 2);
    touches.release(1, {10, 10});
    touches.release(2, {20, 20});
    EXPECT_EQ(touches.activeTouches(), 0);

    log.clear();
    stopAt = nullptr;
    touches.hover({10, 10});
    // Two events climb here, one from the button left behind and one from `other`, so the panel
    // logs "hover" twice.
    touches.hover({110, 10});  // leaves the button: it hears of it once more
    EXPECT_EQ(log, (std::vector<std::string>{"button:hover", "panel:hover", "button:hover:out",
                                             "panel:hover", "other:hover", "panel:hover"}));
}

}  // namespace
}  // namespace trivok
