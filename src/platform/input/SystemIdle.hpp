#pragma once
// The system's idle mode: either the desktop's normal sleep (screen saver and blanking), or the
// screen kept awake while a game wants it.

#include <functional>

namespace trivok::systemIdle {

// Asks for the screen to stay awake (true) or for the normal sleep (false).
void setKeepAwake(bool keepAwake);
// What was last asked; false at start.
[[nodiscard]] bool keepAwake();
// Tests watch the requests: while set, the observer receives each request instead of the
// desktop. An empty function restores the desktop.
void setObserver(std::function<void(bool keepAwake)> observer);

}  // namespace trivok::systemIdle
