/*
 * Keeps one caption plate that callers share, made on first request and reused until it is reset.
 * showAt attaches it, turns the stage point into its parent's units and sets the caption; hide
 * detaches it but keeps the instance and its caption field for the next time. The field is built
 * at the first caption and afterwards only rewritten.
 */
#include "views/gui/dialogs/dialogElements/ToolTipWood.hpp"

#include "framework/core/DisplayManager.hpp"
#include "framework/shared/GamePallete.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Stage.hpp"
#include "views/gui/RaisedCaption.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

namespace {
std::shared_ptr<ToolTipWood>& slot() {
    static std::shared_ptr<ToolTipWood> tip;
    return tip;
}

Node* displayStage() {
    Display* display = DisplayManager::instance()->mDisplay();
    return display ? display->stage().get() : nullptr;
}
}  // namespace

ToolTipWood::ToolTipWood(ViewParams params) : BaseChessDialog(std::move(params)) {
    noBody = true;
    noOverlay = true;
}

void ToolTipWood::afterCreate() {
    initGraphics();
    // The tip is shown beside a handle under the finger and must not take its touches.
    setTouchable(false);
}

const std::shared_ptr<ToolTipWood>& ToolTipWood::instance() {
    if (!slot()) slot() = SpriteEx::create<ToolTipWood>();
    return slot();
}

bool ToolTipWood::exists() {
    return slot() != nullptr;
}

void ToolTipWood::resetInstance() {
    // The parent holds a reference too, so emptying the slot alone would leave the tip on the
    // screen.
    if (slot()) slot()->removeFromParent();
    slot().reset();
}

Color ToolTipWood::getTextColor() const {
    return GamePallete::BROWN_DARK;
}

Color ToolTipWood::getTextBevelLightColor() const {
    return GamePallete::BROWN_BEVEL_LIGHT;
}

double ToolTipWood::getWorkHeight() const {
    return bounds(this).height * 0.75;
}

void ToolTipWood::showAt(Node* container, double gx, double gy, const std::string& caption) {
    Node* into = container ? container : displayStage();
    // A tip already attached stays with its parent even if another container is passed, which is
    // why the point is converted through parentNode() and not through `into`.
    if (!parentNode() && into) into->addChild(shared_from_this());
    Node* parent = parentNode();
    const Point local = parent ? parent->globalToLocal({gx, gy}) : Point{gx, gy};
    setPosition(local.x, local.y);
    setVisible(true);
    setText(caption);
}

void ToolTipWood::hide() {
    setVisible(false);
    removeFromParent();
}

void ToolTipWood::setText(std::optional<std::string> caption) {
    _text = std::move(caption);
    if (!_text) {
        RaisedCaption::remove(_textField, _textFieldBevelEffect);
        return;
    }
    if (_textField) {
        RaisedCaption::setText(*_textField, *_textFieldBevelEffect, *_text);
        return;
    }
    // Measured in the tip's own units, once, at the first caption.
    const Rect b = bounds(this);
    // For a plate of 200 by 100 and a factor of 1, the work height is 75 and the field becomes 160
    // by 67, the fractions being cut off.
    const double w = b.width * _textSizeFactor, h = getWorkHeight() * _textSizeFactor;
    _textField = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, int(w * 0.8), int(h * 0.9),
                                               *_text, std::nullopt, CAPTION_SIZE, getTextColor());
    // The bounds' own x and y are added because the plate's corner is not at the tip's origin.
    _textField->setPosition((b.width - _textField->boxWidth()) / 2 + b.x,
                            (getWorkHeight() - _textField->boxHeight()) / 2 + b.y);
    _textField->setAutoScale(true);
    _textField->setWordWrap(false);
    _textField->setTouchable(false);
    _textField->setName("txtCaption");
    _textFieldBevelEffect =
        RaisedCaption::addCopy(_textField, getTextBevelLightColor(), BEVEL_DY, *this);
}

}  // namespace trivok
