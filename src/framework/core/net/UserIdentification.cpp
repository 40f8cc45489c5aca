/*
 * init stores the first-run time once and later runs leave it alone; installTime reads it back, so
 * init has to run first.
 */
#include "framework/core/net/UserIdentification.hpp"

#include <nlohmann/json.hpp>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr const char* FILE_UINFO = "uinfo";
constexpr const char* KEY_INSTALL_TIME = "install_time";
}  // namespace

void UserIdentification::init() {
    const nlohmann::json stored =
        SharedObjectModel::getSetting(FILE_UINFO, KEY_INSTALL_TIME, nullptr);
    // Any stored number counts, even 0; a missing or non-numeric entry is written anew.
    if (stored.is_number()) return;
    SharedObjectModel::setSetting(FILE_UINFO, KEY_INSTALL_TIME, Loop::main().utcMillis() / 1000);
    // The device identity survives a crash.
    SharedObjectModel::flushData(FILE_UINFO);
}

std::int64_t UserIdentification::installTime() {
    const nlohmann::json stored = SharedObjectModel::getSetting(FILE_UINFO, KEY_INSTALL_TIME, 0);
    // The type check avoids the exception get would throw on text.
    return stored.is_number() ? stored.get<std::int64_t>() : 0;
}

}  // namespace trivok
