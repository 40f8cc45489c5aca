#pragma once
// The one place where the program hooks into the loop's frames: each frame it runs at most one
// deferred call from its queue, then every function registered to run each frame, in order of
// registration. It subscribes to the loop's frames only while it has work, so an idle program
// runs no frames.

#include <cstdint>

#include "platform/loop/Callback.hpp"

namespace trivok {

class Loop;

class EnterFramePlayer {
  public:
    // Empties both lists and attaches to `loop`; called once at start-up (and by each test).
    static void init(Loop& loop);

    // Queues one call for a later frame; a call queued during a frame runs in the next at the
    // earliest. What it throws is logged and the pass goes on.
    static void addSingleExecFunc(Callback<> call);
    // Registers a function to run every frame; the same function of the same owner counts once.
    // One registered during a pass runs in that pass. What it throws ends that frame's pass.
    static void addFunction(Callback<> function);
    // Every function still registered when the pass reaches it runs once in that pass, whoever
    // is removed meanwhile; one removed before its turn does not run.
    static void removeFunction(const Callback<>& function);
    [[nodiscard]] static bool hasFunction(const Callback<>& function);
    [[nodiscard]] static std::size_t functionCount();
    [[nodiscard]] static std::size_t queuedCount();

  private:
    static void framePass();
    static void updateSubscription();
};

}  // namespace trivok
