#pragma once
// The toast: a short message that rises from the bottom of the screen over the game and leaves by
// itself. A new toast replaces the one showing.

#include <memory>
#include <string>

#include "platform/loop/Loop.hpp"

namespace trivok {

class Node;

class Toster {
  public:
    static constexpr Millis RISE_MS = 350;
    static constexpr Millis HIDE_MS = 350;

    // Shows `text`, rising over RISE_MS, and hides it `showMs` after it has risen.
    static void error(const std::string& text, Millis showMs = 3000);
    // The toast on screen, or none.
    [[nodiscard]] static std::shared_ptr<Node> current();
};

}  // namespace trivok
