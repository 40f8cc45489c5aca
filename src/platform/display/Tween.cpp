/*
 * Moves a node's properties from their start to their end values as advance is fed time. A call
 * first uses up the delay, then on the first run reads the start values, turns the elapsed time
 * into eased progress, writes the properties and calls back. A play that reaches its end either
 * starts over with the leftover time or finishes the tween for good. The setters return the tween
 * so that calls can be chained.
 */
#include "platform/display/Tween.hpp"

#include <algorithm>
#include <array>

namespace trivok {

namespace {
// Reads and writes one property. The table's entries must stay in the order of TweenProperty,
// which access casts straight to an index.
struct Access {
    double (*get)(const Node&);
    void (*set)(Node&, double);
};

// Indexed by TweenProperty.
constexpr std::array<Access, 9> ACCESS = {{
    {[](const Node& n) { return n.x(); }, [](Node& n, double v) { n.setX(v); }},
    {[](const Node& n) { return n.y(); }, [](Node& n, double v) { n.setY(v); }},
    {[](const Node& n) { return n.scaleX(); }, [](Node& n, double v) { n.setScaleX(v); }},
    {[](const Node& n) { return n.scaleY(); }, [](Node& n, double v) { n.setScaleY(v); }},
    {[](const Node& n) { return n.scaleX(); }, [](Node& n, double v) { n.setScale(v); }},
    {[](const Node& n) { return n.rotation(); }, [](Node& n, double v) { n.setRotation(v); }},
    {[](const Node& n) { return n.alpha(); }, [](Node& n, double v) { n.setAlpha(v); }},
    {[](const Node& n) { return n.pivotX(); }, [](Node& n, double v) { n.setPivotX(v); }},
    {[](const Node& n) { return n.pivotY(); }, [](Node& n, double v) { n.setPivotY(v); }},
}};

const Access& access(TweenProperty p) {
    return ACCESS[static_cast<std::size_t>(p)];
}
}  // namespace

Tween::Tween(const NodePtr& target, Millis duration, Ease curve)
    : _target(target),
      _hasTarget(target != nullptr),
      _duration(std::max<Millis>(0, duration)),
      _curve(curve) {}

Tween& Tween::animate(TweenProperty property, double end) {
    for (Change& c : _changes) {
        if (c.property == property) {
            c.end = end;
            return *this;
        }
    }
    _changes.push_back({property, 0, end});
    return *this;
}

Tween& Tween::moveTo(double x, double y) {
    return animate(TweenProperty::X, x).animate(TweenProperty::Y, y);
}
Tween& Tween::setDelay(Millis delay) {
    _delay = std::max<Millis>(0, delay);
    return *this;
}
Tween& Tween::setRepeat(int count, bool reverse) {
    _repeatCount = std::max(0, count);
    _reverse = reverse;
    return *this;
}
Tween& Tween::onStart(Callback<> callback) {
    _onStart = std::move(callback);
    return *this;
}
Tween& Tween::onUpdate(Callback<> callback) {
    _onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::onComplete(Callback<> callback) {
    _onComplete = std::move(callback);
    return *this;
}

double Tween::ratio() const {
    return _duration == 0 ? 1.0 : std::min(1.0, double(_elapsed) / double(_duration));
}

bool Tween::targets(const Node& node) const {
    const NodePtr target = _target.lock();
    return target.get() == &node;
}

void Tween::apply(Node& node) {
    for (const Change& c : _changes)
        access(c.property).set(node, c.start + (c.end - c.start) * _progress);
}

bool Tween::advance(Millis ms) {
    if (_finished) return true;
    // Locked for the whole call, so a callback that drops the node cannot destroy it midway.
    const NodePtr target = _target.lock();
    if (_hasTarget && !target) return _finished = true;

    // Time beyond the delay counts at once: 50 ms against a delay of 30 leaves 20 for the play.
    const Millis wait = std::min(ms, _delay);
    _delay -= wait;
    ms -= wait;
    if (_delay > 0) return false;

    if (!_started) {
        _started = true;
        if (target) {
            // Read once; later plays start from the same values.
            for (Change& c : _changes)
                c.start = access(c.property).get(*target);
        }
        _onStart();
    }
    _elapsed += ms;
    const double r = ratio();
    _progress = ease(_curve, _backwards ? 1 - r : r);
    if (target) apply(*target);
    _onUpdate();

    if (r < 1) return false;
    // A count of 3 drops to 2 and then 1, playing again each time, then to 0, which ends it.
    const bool again = _repeatCount == 0 || --_repeatCount > 0;
    if (again) {
        // A play of 100 ms that reached 130 hands 30 to the next, so repeats keep time over uneven
        // steps.
        const Millis over = _elapsed - _duration;
        _elapsed = 0;
        if (_reverse) _backwards = !_backwards;
        return advance(over);
    }
    _finished = true;
    _onComplete();
    return true;
}

}  // namespace trivok
