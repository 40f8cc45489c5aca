#pragma once
// The application's clock corrected by the game server's: the difference between the device's
// clock and the server's, in whole seconds. Kept in 64 bits, so nothing wraps in 2038; the
// server's time is taken only when it is positive and below 2^32, as the protocol carries it.

#include <cstdint>

namespace trivok {

class Timestamp {
  public:
    // Server epoch seconds; a value outside (0, 2^32) is ignored and answers false.
    static bool setTime(std::int64_t serverSeconds);
    // Server-corrected epoch seconds.
    [[nodiscard]] static std::int64_t time();
    // The device's epoch seconds.
    [[nodiscard]] static std::int64_t localTime();
    // Back to no correction (a new run).
    static void reset();

  private:
    static inline std::int64_t _difference = 0;
};

}  // namespace trivok
