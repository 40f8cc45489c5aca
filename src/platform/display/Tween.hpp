#pragma once
// A change of a node's properties over time along an easing curve: moves, fades, turns and
// scales. The start values are read when the tween first runs (after its delay), so a tween can
// follow another on the same node. The node is held weakly: a tween whose node is gone ends
// without calling back. A tween with no node only ticks, for code that reads its progress.

#include <memory>
#include <vector>

#include "platform/display/Ease.hpp"
#include "platform/display/Node.hpp"
#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

enum class TweenProperty { X, Y, ScaleX, ScaleY, Scale, Rotation, Alpha, PivotX, PivotY };

class Tween {
  public:
    Tween(const NodePtr& target, Millis duration, Ease curve = Ease::Linear);

    Tween& animate(TweenProperty property, double end);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double scale) { return animate(TweenProperty::Scale, scale); }
    Tween& fadeTo(double alpha) { return animate(TweenProperty::Alpha, alpha); }
    Tween& rotateTo(double radians) { return animate(TweenProperty::Rotation, radians); }
    Tween& setDelay(Millis delay);
    // Plays `count` times in all (0 for ever), every other time backwards when `reverse`.
    Tween& setRepeat(int count, bool reverse = false);
    Tween& onStart(Callback<> callback);
    Tween& onUpdate(Callback<> callback);
    Tween& onComplete(Callback<> callback);

    // The eased share of the change shown now, and the plain share of the time.
    [[nodiscard]] double progress() const { return _progress; }
    [[nodiscard]] double ratio() const;
    [[nodiscard]] bool finished() const { return _finished; }
    [[nodiscard]] bool targets(const Node& node) const;
    [[nodiscard]] Millis duration() const { return _duration; }

    // Moves the tween on by `ms`; answers whether it has finished.
    bool advance(Millis ms);

  private:
    struct Change {
        TweenProperty property;
        double start;
        double end;
    };
    void apply(Node& node);

    std::weak_ptr<Node> _target;
    bool _hasTarget;
    Millis _duration;
    Ease _curve;
    std::vector<Change> _changes;
    Millis _delay = 0;
    Millis _elapsed = 0;  // within the current play, after the delay
    int _repeatCount = 1;
    bool _reverse = false;
    bool _backwards = false;
    bool _started = false;
    bool _finished = false;
    double _progress = 0;
    Callback<> _onStart;
    Callback<> _onUpdate;
    Callback<> _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace trivok
