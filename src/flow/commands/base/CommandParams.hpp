#pragma once
// The parameters of one queued command: the caller's named values and the pauses it was queued
// with (for reading only: the pauses themselves are sleep commands of their own).

#include <optional>

#include "engine/base/GameEngine.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

// The whole vocabulary of named values that commands read.
struct CommandUserData {
    // Milliseconds a sleep waits.
    std::optional<Millis> time;
    // The milestone an undo returns to; none ends the undo at once.
    std::optional<MilestoneInfo> mileinfo;
    // Whether the end of the game shows its toast and message and waits for the player.
    std::optional<bool> needConfirm;
    // False suppresses the end-of-game toast.
    std::optional<bool> toster;
};

struct CommandParams {
    std::optional<CommandUserData> userData;
    int delayBeforeStartMs = 0;
    int delayAtferFinishMs = 0;

    // Each value as given, else the fallback.
    template <class T>
    [[nodiscard]] T getParam(std::optional<T> CommandUserData::*key, T fallback) const {
        if (!userData || !((*userData).*key)) return fallback;
        return *((*userData).*key);
    }
};

}  // namespace trivok
