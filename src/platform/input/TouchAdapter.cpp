/*
 * Sorts SDL events into press, move, release and hover, which keep the map of touches that are
 * down and send each change up the tree through dispatch. Text and keys take a separate path to
 * the focused node. Nodes are held weakly between events, so a target that has been destroyed gets
 * nothing more. A press moves the focus before its touch listeners run.
 */
#include "platform/input/TouchAdapter.hpp"

#include <SDL2/SDL.h>

namespace trivok {

// Also false when the event has no touch or its target is gone; the lock keeps the target alive
// during the test.
bool TouchEvent::isOver(const Node& node) const {
    const Touch* touch = first();
    if (!touch) return false;
    const NodePtr target = touch->target.lock();
    return target && node.contains(*target);
}

TouchAdapter::~TouchAdapter() {
    if (!_focus.expired()) setFocus(nullptr);
}

namespace {
// The node that takes text at or above `node`, if any.
NodePtr textTaker(const NodePtr& node) {
    for (Node* n = node.get(); n; n = n->parentNode()) {
        if (dynamic_cast<KeyboardTarget*>(n)) return n->shared_from_this();
    }
    return nullptr;
}
}  // namespace

void TouchAdapter::setFocus(const NodePtr& node) {
    const NodePtr taker = node && dynamic_cast<KeyboardTarget*>(node.get()) ? node : nullptr;
    const NodePtr old = _focus.lock();
    // A press on the node that already has the focus ends here, without a second focus notice.
    if (old == taker) return;
    _focus = taker;
    // Composition runs only while something takes text, so keys stay keys elsewhere.
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Passing the focus straight from one text node to another leaves composition running.
    if (video && taker && !old) SDL_StartTextInput();
    if (video && !taker && old) SDL_StopTextInput();
    // _focus already holds the new node, so a handler that calls focus() sees the new state; the
    // local pointers keep both nodes alive through these calls.
    if (old) dynamic_cast<KeyboardTarget&>(*old).onFocusChanged(false);
    if (taker) dynamic_cast<KeyboardTarget&>(*taker).onFocusChanged(true);
}

KeyboardTarget* TouchAdapter::focusedTarget() const {
    const NodePtr node = _focus.lock();
    // A focused node taken off the stage hears nothing more.
    if (!node || !node->stage()) return nullptr;
    return dynamic_cast<KeyboardTarget*>(node.get());
}

void TouchAdapter::focusOnPress(const NodePtr& target) {
    setFocus(textTaker(target));
}

void TouchAdapter::press(TouchId id, Point global) {
    const StagePtr stage = _stage.lock();
    // An id that is already down is ignored, so the touch stays with its first target until its
    // release.
    if (!stage || _down.contains(id)) return;
    NodePtr target = stage->hitTest(global);
    focusOnPress(target);
    // Recorded even when the hit test gives no node: its moves then reach nobody, but hovering
    // still stops until the release.
    Touch& touch = _down[id];
    touch = {id, TouchPhase::Began, global, global, target};
    dispatch(target, touch);
}

void TouchAdapter::move(TouchId id, Point global) {
    const auto it = _down.find(id);
    if (it == _down.end()) return;
    Touch& touch = it->second;
    touch.phase = TouchPhase::Moved;
    // Stores the new place and yields the old one: moving from (10, 10) to (14, 10) leaves
    // previousGlobal at (10, 10).
    touch.previousGlobal = std::exchange(touch.global, global);
    dispatch(touch.target.lock(), touch);
}

void TouchAdapter::release(TouchId id, Point global) {
    const auto it = _down.find(id);
    if (it == _down.end()) return;
    // Copied and erased before dispatch, so listeners of the end find the touch no longer counted
    // as active.
    Touch touch = it->second;
    _down.erase(it);
    touch.phase = TouchPhase::Ended;
    touch.previousGlobal = std::exchange(touch.global, global);
    dispatch(touch.target.lock(), touch);
}

void TouchAdapter::hover(Point global) {
    const StagePtr stage = _stage.lock();
    if (!stage || !_down.empty()) return;
    const NodePtr target = stage->hitTest(global);
    const Touch touch{MOUSE, TouchPhase::Hover, global, global, target};
    const NodePtr left = _hovered.lock();
    _hovered = target;
    // The node left behind gets the event with the new target in it, so isOver is false there
    // unless the pointer went to one of its descendants.
    if (left && left != target) dispatch(left, touch);
    dispatch(target, touch);
}

// The event climbs from the target to the stage; the chain is fixed before the first listener
// runs, so a listener that moves or removes nodes does not change who hears this event.
void TouchAdapter::dispatch(const NodePtr& target, const Touch& changed) {
    if (!target) return;
    TouchEvent event;
    event.ctrlKey = _ctrl;
    event.shiftKey = _shift;
    event.touches.push_back(changed);
    // Only touches on exactly the same target join; one on a child of it is not listed. The
    // changed touch is already first, so its id is skipped.
    for (const auto& [id, other] : _down) {
        if (id != changed.id && other.target.lock() == target) event.touches.push_back(other);
    }
    std::vector<NodePtr> chain;
    for (Node* n = target.get(); n; n = n->parentNode())
        chain.push_back(n->shared_from_this());
    for (const NodePtr& node : chain) {
        node->touchListeners().emit(event);
        if (event.stopped) break;
    }
}

bool TouchAdapter::handleKeyboard(const SDL_Event& e) {
    KeyboardTarget* target = focusedTarget();
    if (!target) return false;
    if (e.type == SDL_TEXTINPUT) {
        target->onTextInput(e.text.text);
        return true;
    }
    if (e.type != SDL_KEYDOWN) return false;
    // Backspace acts again while held; repeats of Enter, or of an Escape the target takes, are
    // consumed without acting.
    switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            target->onEditKey(EditKey::Backspace);
            return true;
        case SDLK_ESCAPE:
            if (!target->takesEscape()) return false;
            if (!e.key.repeat) target->onEditKey(EditKey::Escape);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!e.key.repeat) target->onEditKey(EditKey::Enter);
            return true;
        default:
            return false;
    }
}

bool TouchAdapter::handle(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT || e.type == SDL_KEYDOWN) return handleKeyboard(e);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as shares of the window.
            SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID);
            // In a 400 by 800 window a finger at (0.5, 0.25) is at (200, 200); when no window is
            // found, the shares pass unscaled.
            int w = 1, h = 1;
            if (window) SDL_GetWindowSize(window, &w, &h);
            const Point p = toStage({e.tfinger.x * w, e.tfinger.y * h});
            const TouchId id = TouchId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) press(id, p);
            if (e.type == SDL_FINGERMOTION) move(id, p);
            if (e.type == SDL_FINGERUP) release(id, p);
            return true;
        }
        default:
            return false;
    }
    // Mouse events that SDL makes up from fingers would count every finger twice.
    if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                  : e.button.which == SDL_TOUCH_MOUSEID) {
        return true;
    }
    // Read on mouse events only; a finger's event carries the modifiers set last.
    const SDL_Keymod mods = SDL_GetModState();
    setModifiers((mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0);
    if (e.type == SDL_MOUSEMOTION) {
        const Point p = toStage({double(e.motion.x), double(e.motion.y)});
        if (_down.contains(MOUSE)) {
            move(MOUSE, p);
        } else {
            hover(p);
        }
    } else if (e.button.button == SDL_BUTTON_LEFT) {
        const Point p = toStage({double(e.button.x), double(e.button.y)});
        if (e.type == SDL_MOUSEBUTTONDOWN) press(MOUSE, p);
        if (e.type == SDL_MOUSEBUTTONUP) release(MOUSE, p);
    }
    return true;
}

}  // namespace trivok
