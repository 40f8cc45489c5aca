#pragma once
// Runs the tweens of a display on the loop's frames. It listens to frames only while it holds
// tweens, so a still screen costs nothing; tweens added during a frame start on the next one.

#include <memory>
#include <vector>

#include "platform/display/Tween.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class Animator : public std::enable_shared_from_this<Animator> {
  public:
    static std::shared_ptr<Animator> create() { return std::shared_ptr<Animator>(new Animator); }
    ~Animator();

    void add(const TweenPtr& tween);
    // Makes a tween of `target`, adds it and hands it back for setting up.
    Tween& tween(const NodePtr& target, Millis duration, Ease curve = Ease::Linear);
    void remove(const TweenPtr& tween);
    void removeTweensOf(const Node& node);
    [[nodiscard]] bool hasTweensOf(const Node& node) const;
    [[nodiscard]] bool empty() const { return _tweens.empty(); }

    // Moves every tween on by `ms`; the frames call it with the time since the last frame.
    void advance(Millis ms);

  private:
    Animator() = default;
    void onFrame();
    void listen(bool on);

    std::vector<TweenPtr> _tweens;
    bool _listening = false;
    Millis _lastFrame = 0;
};

using AnimatorPtr = std::shared_ptr<Animator>;

}  // namespace trivok
