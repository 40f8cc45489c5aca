/*
 * Keeps the running tweens and moves them on by the time between loop frames. Adding a tween
 * starts the listening; the frame that finds the list empty afterwards ends it, so removing the
 * last tween leaves the listener in place until then.
 */
#include "platform/display/Animator.hpp"

#include <algorithm>

namespace trivok {

Animator::~Animator() {
    // shared_from_this no longer works in a destructor, so listen(false) cannot be used and the
    // listener is removed by address.
    if (_listening && Loop::hasMain()) Loop::main().removeFrameListenersOf(this);
}

void Animator::add(const TweenPtr& tween) {
    if (!tween || std::find(_tweens.begin(), _tweens.end(), tween) != _tweens.end()) return;
    _tweens.push_back(tween);
    listen(true);
}

Tween& Animator::tween(const NodePtr& target, Millis duration, Ease curve) {
    auto tween = std::make_shared<Tween>(target, duration, curve);
    add(tween);
    return *tween;
}

void Animator::remove(const TweenPtr& tween) {
    std::erase(_tweens, tween);
}

void Animator::removeTweensOf(const Node& node) {
    std::erase_if(_tweens, [&node](const TweenPtr& t) { return t->targets(node); });
}

bool Animator::hasTweensOf(const Node& node) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&node](const TweenPtr& t) { return t->targets(node); });
}

void Animator::advance(Millis ms) {
    // Callbacks may add and remove tweens: walk a copy, skipping those removed on the way.
    const std::vector<TweenPtr> running = _tweens;
    for (const TweenPtr& tween : running) {
        if (std::find(_tweens.begin(), _tweens.end(), tween) == _tweens.end()) continue;
        if (tween->advance(ms)) remove(tween);
    }
}

void Animator::onFrame() {
    const Millis now = Loop::main().now();
    const Millis passed = now - _lastFrame;
    _lastFrame = now;
    advance(passed);
    if (_tweens.empty()) listen(false);
}

void Animator::listen(bool on) {
    if (on == _listening || !Loop::hasMain()) return;
    _listening = on;
    Loop& loop = Loop::main();
    const Callback<> frame(shared_from_this(), &Animator::onFrame);
    if (on) {
        // The clock restarts here, or the first frame after a pause of 5000 ms would move the new
        // tweens on by that whole pause.
        _lastFrame = loop.now();
        loop.addFrameListener(frame);
    } else {
        loop.removeFrameListener(frame);
    }
}

}  // namespace trivok
