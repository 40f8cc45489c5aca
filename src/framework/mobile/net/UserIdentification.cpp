#include "framework/mobile/net/UserIdentification.hpp"

#include <nlohmann/json.hpp>

#include "framework/storage/SharedObjectModel.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr const char* FILE_UINFO = "uinfo";
constexpr const char* KEY_INSTALL_TIME = "install_time";
constexpr const char* KEY_VTR_ID = "vtr_id";
// Seconds since 1970: anything past the year 5000 is no time this program stored, and 0 is what
// an unset time reads as.
constexpr std::int64_t LATEST_INSTALL_TIME = 100'000'000'000;
constexpr std::int64_t NO_TIME = -1;

std::int64_t storedInstallTime() {
    return SharedObjectModel::getInteger(FILE_UINFO, KEY_INSTALL_TIME, NO_TIME, 1,
                                         LATEST_INSTALL_TIME);
}
}  // namespace

void UserIdentification::init() {
    _initialised = true;
    // A value that reads as no time is replaced as if it were missing.
    if (storedInstallTime() != NO_TIME) return;
    SharedObjectModel::setSetting(FILE_UINFO, KEY_INSTALL_TIME, Loop::main().utcMillis() / 1000);
}

std::string UserIdentification::vtrID() {
    std::string id = SharedObjectModel::getText(FILE_UINFO, KEY_VTR_ID, "");
    if (!id.empty()) return id;
    // The clock's digits and random bytes digested, as the id has always looked; the bytes come
    // from the system's cryptographic source, so no two devices share an id by a shared seed.
    id = crypto::md5Hex(std::to_string(Loop::main().utcMillis()) + crypto::secureRandomHex(20));
    SharedObjectModel::setSetting(FILE_UINFO, KEY_VTR_ID, id);
    SharedObjectModel::flushData(FILE_UINFO);
    return id;
}

std::int64_t UserIdentification::installTimestamp() {
    if (!_initialised) init();
    const std::int64_t stored = storedInstallTime();
    return stored == NO_TIME ? 0 : stored;
}

void UserIdentification::reset() {
    _initialised = false;
    _advertisingID.clear();
    _currentAdvertisingID.clear();
}

}  // namespace trivok
