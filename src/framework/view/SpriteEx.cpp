/*
 * Routes a touch event to one handler by its phase and fits children into rectangles. The
 * clickable switches set which nodes can be touched and attach or detach the listener, onTouch.
 * The base handlers pass the touch on to externalListerens, so an override that skips the base
 * silences the outside callback for that phase. The sprite must be owned by a shared_ptr before a
 * switch turns touches on.
 */
#include "framework/view/SpriteEx.hpp"

#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/EVENTS.hpp"

namespace trivok {

// Goes down through SpriteEx children only; a plain Node between two views ends the walk there.
void SpriteEx::updateGUI() {
    // A copy: a refreshed child may rebuild its parent's list.
    const std::vector<NodePtr> children = this->children();
    for (const NodePtr& child : children) {
        if (auto view = std::dynamic_pointer_cast<SpriteEx>(child)) view->updateGUI();
    }
}

void SpriteEx::setClickable(bool on) {
    SpritesUtil::setTouchableRecursive(this, on);
    on ? attachTouches() : detachTouches();
}

void SpriteEx::setClickable(bool on, const std::vector<NodePtr>& only) {
    if (!on) {
        setClickable(false);
        return;
    }
    // Everything off first, then the chosen nodes on: the other way round, the recursive call
    // would undo the choice.
    SpritesUtil::setTouchableRecursive(this, false);
    setTouchable(true);
    for (const NodePtr& node : only) {
        if (node) node->setTouchable(true);
    }
    attachTouches();
}

void SpriteEx::setClickableWholeGroup(bool on) {
    SpritesUtil::setTouchableRecursive(this, on);
    setTouchGroup(on);
    on ? attachTouches() : detachTouches();
}

bool SpriteEx::isClickedInBounds(const Touch& touch) const {
    return bounds(nullptr).contains(touch.global);
}

// A 100 by 50 item in a 200 by 200 rectangle gets scale min(2, 4) = 2, so it becomes 200 by 100
// and sits 50 down. An item without size is left alone, as the scale would divide by zero.
void SpriteEx::fitItemIntoBounds(const Rect& rect, Node& item) const {
    const double w = item.width(), h = item.height();
    if (w <= 0 || h <= 0) return;
    const double s = std::min(rect.width / w, rect.height / h);
    const double fw = w * s, fh = h * s;
    double x = rect.x + (rect.width - fw) / 2;
    double y = rect.y + (rect.height - fh) / 2;
    // A pivot is in the item's own units: it moves with the item's new size.
    if (item.pivotX() != 0) x += item.pivotX() * item.scaleX() / w * fw;
    // A pivot 25 down in an unscaled item 50 high that grows to 100 adds 50. This is worked out
    // before the setters below, while the scale and h still belong together.
    if (item.pivotY() != 0) y += item.pivotY() * item.scaleY() / h * fh;
    item.setPosition(x, y);
    item.setWidth(fw);
    item.setHeight(fh);
}

void SpriteEx::addAndFitItemIntoBounds(const Rect& rect, const NodePtr& item) {
    if (!item) return;
    addChild(item);
    fitItemIntoBounds(rect, *item);
}

std::shared_ptr<Quad> SpriteEx::createQuad(double x, double y, double w, double h, Color color,
                                           double alpha, const std::string& name) {
    auto quad = std::make_shared<Quad>(w, h, color);
    quad->setPosition(x, y);
    quad->setAlpha(alpha);
    if (!name.empty()) quad->setName(name);
    addChild(quad);
    return quad;
}

// The flag keeps a later setClickable(true) from attaching the listener again. The node itself
// stays in its parent.
void SpriteEx::destroy() {
    detachTouches();
    _isDestroyed = true;
}

void SpriteEx::onMouseDown(const Touch& touch) {
    if (externalListerens) externalListerens->onMouseDown(touch);
}

void SpriteEx::onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) {
    if (externalListerens) externalListerens->onMouseUp(touch, ctrlKey, touchCount);
}

void SpriteEx::onMouseHover(const Touch& touch) {
    if (externalListerens) externalListerens->onMouseHover(touch);
}

void SpriteEx::onMouseOut(const Touch& touch) {
    if (externalListerens) externalListerens->onMouseOut(touch);
}

void SpriteEx::onMouseMoved(const Touch& touch) {
    if (externalListerens) externalListerens->onMouseMoved(touch);
}

void SpriteEx::attachTouches() {
    if (_isDestroyed) return;
    touchListeners().add(Callback<TouchEvent&>(
        std::static_pointer_cast<SpriteEx>(shared_from_this()), &SpriteEx::onTouch));
}

void SpriteEx::detachTouches() {
    touchListeners().removeOwner(this);
}

void SpriteEx::onTouch(TouchEvent& event) {
    // Returns before stopPropagation, so a disabled view lets the event travel on.
    if (!enabled()) return;
    const Touch* first = event.first();
    if (!first) return;
    // The handlers may show dialogs or drop this view: work on a copy of the touch.
    const Touch touch = *first;
    switch (touch.phase) {
        case TouchPhase::Began:
            onMouseDown(touch);
            break;
        case TouchPhase::Ended: {
            onMouseUp(touch, event.ctrlKey, event.touchCount());
            Touch tapped = touch;
            // Sent after the view's own handler and without a bounds test, so the end of a drag
            // counts as well.
            EVENTS::instance().dispatch(EVENTS::ev_TAP_SCREEN, tapped);
            break;
        }
        case TouchPhase::Hover:
            // One phase covers both cases: a hover event that is no longer over this view means
            // the pointer has left.
            event.isOver(*this) ? onMouseHover(touch) : onMouseOut(touch);
            break;
        case TouchPhase::Moved:
            onMouseMoved(touch);
            break;
        case TouchPhase::Stationary:
            break;
    }
    event.stopPropagation();
}

}  // namespace trivok
