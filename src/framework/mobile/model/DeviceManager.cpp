#include "framework/mobile/model/DeviceManager.hpp"

#include "platform/loop/Loop.hpp"

namespace trivok {

void DeviceManager::start(Callback<bool> ready) {
    Loop::main().setTimeout(0, Callback<>(shared_from_this(), [ready] { ready(true); }));
}

}  // namespace trivok
