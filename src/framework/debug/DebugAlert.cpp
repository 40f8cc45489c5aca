/*
 * Builds a modal message box whose height follows its text. The message is laid out and measured
 * first, because the box height, the centring and the button's place all derive from it. Children
 * are then added back to front: dimmer, edge, box, texts, button. A tap that ends on the button
 * leads to close, which detaches the whole node from its parent.
 */
#include "framework/debug/DebugAlert.hpp"

#include <algorithm>
#include <cmath>

#include "framework/debug/DebugDrawing.hpp"
#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double DIM_ALPHA = 0.5;
constexpr double PADDING = 14;
constexpr double TITLE_HEIGHT = 30;
constexpr double TITLE_SIZE = 16;
constexpr double MESSAGE_SIZE = 13;
// Caps the message's height, so the box grows to at most 14 + 30 + 400 + 14 + 40 + 14 = 512.
constexpr double MESSAGE_MAX_HEIGHT = 400;
constexpr double BUTTON_WIDTH = 120;
constexpr double BUTTON_HEIGHT = 40;
constexpr double BUTTON_SIZE = 14;
constexpr Color BOX_BLACK{0x151515};
constexpr Color BOX_EDGE{0x5A5A5A};
constexpr Color TITLE_RED{0xFF5959};
constexpr Color MESSAGE_GREY{0xE0E0E0};
constexpr Color BUTTON_GREY{0x3A3A3A};
}  // namespace

std::shared_ptr<DebugAlert> DebugAlert::create(const std::string& title, const std::string& message,
                                               double width, double height) {
    auto alert = std::make_shared<DebugAlert>();
    alert->setName("DebugAlert");
    // Building is a step after make_shared because build calls shared_from_this, which throws
    // while no shared_ptr owns the object yet.
    alert->build(title, message, width, height);
    return alert;
}

void DebugAlert::build(const std::string& title, const std::string& message, double width,
                       double height) {
    auto dim = std::make_shared<Quad>(width, height, BLACK);
    dim->setAlpha(DIM_ALPHA);
    addChild(dim);
    touchListeners().add(Callback<TouchEvent&>(shared_from_this(),
                                               [](TouchEvent& event) { event.stopPropagation(); }));

    const double inner = BOX_WIDTH - 2 * PADDING;
    auto text = std::make_shared<TextField>(inner, MESSAGE_MAX_HEIGHT, message, "", MESSAGE_SIZE,
                                            MESSAGE_GREY);
    text->setAlign(HAlign::Center, VAlign::Top);
    text->setTouchable(false);
    // The field starts at the full 400 so the text can be measured, then shrinks to the measured
    // height plus a gutter above and below.
    const double textHeight = std::ceil(text->textBounds().height) + 2 * TextField::GUTTER;
    text->setSize(inner, std::min(textHeight, MESSAGE_MAX_HEIGHT));
    const double boxHeight =
        PADDING + TITLE_HEIGHT + text->boxHeight() + PADDING + BUTTON_HEIGHT + PADDING;

    auto box = std::make_shared<Node>();
    // With a text field 50 high the box is 162 high; on a 1000 by 700 stage it lands at 320, 269.
    // Rounding down keeps it on whole units.
    box->setPosition(std::floor((width - BOX_WIDTH) / 2), std::floor((height - boxHeight) / 2));
    // One unit larger on each side and added before the black quad, so only a thin rim of it
    // shows.
    auto edge = std::make_shared<Quad>(BOX_WIDTH + 2, boxHeight + 2, BOX_EDGE);
    edge->setPosition(-1, -1);
    box->addChild(edge);
    box->addChild(std::make_shared<Quad>(BOX_WIDTH, boxHeight, BOX_BLACK));
    auto heading =
        std::make_shared<TextField>(inner, TITLE_HEIGHT, title, "", TITLE_SIZE, TITLE_RED, true);
    heading->setAutoScale(true);
    heading->setTouchable(false);
    heading->setPosition(PADDING, PADDING);
    box->addChild(heading);
    text->setPosition(PADDING, PADDING + TITLE_HEIGHT);
    box->addChild(text);

    _ok = std::make_shared<Node>();
    _ok->setName(OK_LABEL);
    // Measured up from the bottom edge: in a box 162 high the button starts at 108, which leaves
    // the padding below it.
    _ok->setPosition((BOX_WIDTH - BUTTON_WIDTH) / 2, boxHeight - PADDING - BUTTON_HEIGHT);
    _ok->addChild(std::make_shared<Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_GREY));
    auto label = std::make_shared<TextField>(BUTTON_WIDTH, BUTTON_HEIGHT, OK_LABEL, "", BUTTON_SIZE,
                                             WHITE, true);
    label->setTouchable(false);
    _ok->addChild(label);
    const auto self = std::static_pointer_cast<DebugAlert>(shared_from_this());
    // The tap is tested against _ok, so a finger lifted outside the button leaves the alert up.
    _ok->touchListeners().add(Callback<TouchEvent&>(self, [](DebugAlert& alert, TouchEvent& event) {
        if (debugdraw::tapEnded(event, *alert._ok)) alert.close();
    }));
    box->addChild(_ok);
    addChild(box);
}

void DebugAlert::close() {
    removeFromParent();
}

}  // namespace trivok
