#pragma once
// The device's identity: a random device id made once and kept, the hashed advertising id found
// by the device model, and the time of the first start, all in the storage file "uinfo".

#include <cstdint>
#include <string>

namespace trivok {

class UserIdentification {
  public:
    // Reads the install time, storing the current time (seconds since 1970) on the first run; a
    // stored 0 counts as absent.
    static void init();
    // The device id: 32 lower-case hexadecimal digits, made once from the system's cryptographic
    // random source and kept in "uinfo".
    static std::string vtrID();
    static const std::string& advertisingID() { return _advertisingID; }
    static void setAdvertisingID(std::string id) { _advertisingID = std::move(id); }
    static const std::string& currentAdvertisingID() { return _currentAdvertisingID; }
    static void setCurrentAdvertisingID(std::string id) { _currentAdvertisingID = std::move(id); }
    [[nodiscard]] static std::int64_t installTimestamp();
    [[nodiscard]] static std::int64_t installTime() { return installTimestamp(); }
    // Forgets the run's state (a new run in tests).
    static void reset();

  private:
    static inline bool _initialised = false;
    static inline std::string _advertisingID;
    static inline std::string _currentAdvertisingID;
};

}  // namespace trivok
