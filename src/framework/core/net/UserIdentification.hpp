#pragma once
// The device's identity as far as start-up needs it: the time of the first run, kept in "uinfo".

#include <cstdint>

namespace trivok {

class UserIdentification {
  public:
    // Reads the install time, storing the current time (seconds since 1970) on the first run.
    static void init();
    [[nodiscard]] static std::int64_t installTime();
};

}  // namespace trivok
