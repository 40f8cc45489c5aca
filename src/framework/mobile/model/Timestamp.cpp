/*
 * Keeps one correction for the whole program: setTime derives it from a server time, and time
 * subtracts it from the device's clock.
 */
#include "framework/mobile/model/Timestamp.hpp"

#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr std::int64_t LIMIT = std::int64_t(1) << 32;
}

bool Timestamp::setTime(std::int64_t serverSeconds) {
    if (serverSeconds <= 0 || serverSeconds >= LIMIT) {
        Log::warn("Timestamp :: setTime :: ignored a server time out of range:",
                  std::to_string(serverSeconds));
        return false;
    }
    // Truncated toward zero, as the whole-second difference always was.
    const std::int64_t deviceMillis = Loop::main().utcMillis();
    // Device 10500 ms and server 8 s give 2, and time() then reads 8. With the device behind, 8500
    // ms and 10 s give -1, and time() reads 9 until the device's next half second.
    _difference = (deviceMillis - serverSeconds * 1000) / 1000;
    return true;
}

std::int64_t Timestamp::time() {
    return (Loop::main().utcMillis() - _difference * 1000) / 1000;
}

std::int64_t Timestamp::localTime() {
    return Loop::main().utcMillis() / 1000;
}

void Timestamp::reset() {
    _difference = 0;
}

}  // namespace trivok
