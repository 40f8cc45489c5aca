#pragma once
// The device model: what the game knows of the machine it runs on. On this computer it has
// nothing to wait for, so it reports ready one loop turn after it is started.

#include <memory>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

class DeviceManager : public std::enable_shared_from_this<DeviceManager> {
  public:
    // Calls back with success, never inside this call.
    void start(Callback<bool> ready);
    [[nodiscard]] std::string manufacturer() const { return "Linux"; }
    [[nodiscard]] bool isIOS() const { return false; }
};

}  // namespace trivok
