#pragma once
// The platform game service (sign-in, leaderboards, achievements). Here it is a profile on this
// computer; until a player signs in it has no name. It always answers its start, so start-up never
// waits on it.

#include <memory>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

class GameService : public std::enable_shared_from_this<GameService> {
  public:
    // Calls back with success, never inside this call.
    void start(Callback<bool> ready);
    // The player's name from the last sign-in; empty before one.
    [[nodiscard]] const std::string& name() const { return _name; }

  private:
    std::string _name;
};

}  // namespace trivok
