/*
 * Works out the device's name, whether it counts as a tablet, and the hashed advertising
 * identifier that is kept in the "uinfo" file. initialize comes first: it keeps the configuration
 * that isTablet and the hashing read, asks the advert extension for the system's identifier and
 * loads the stored one. The extension's answer arrives in onAdvertisingId, and reportReady lets
 * only the first report raise the event.
 */
#include "framework/mobile/model/DeviceManager.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <utility>

#include "framework/ads/ADMobManager.hpp"
#include "framework/ads/AdvertExtension.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/input/DeviceScreen.hpp"

namespace trivok {

namespace {
constexpr const char* FILE_UINFO = "uinfo";
constexpr const char* KEY_ADV_ID = "adv_id";
constexpr double TABLET_INCHES = 3;

// Tested in this order: an "ipad4," reports itself as "ipad3".
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> DEVICE_NAMES{{
    {"ipad4,", "ipad3"},
    {"ipad3,", "ipad3"},
    {"ipad2,", "ipad2"},
    {"ipad1,", "ipad1"},
    {"iphone3,", "iphone3"},
    {"iphone4,", "iphone4"},
    {"ipod4,", "ipod4"},
    {"ipod5,", "ipod5"},
}};
}  // namespace

// The first mark found wins, so "ipad4,1" gives "ipad3". Without a listed mark, text holding "ip"
// gives "unknown" ("ipad7,3") and anything else, "linux" included, gives "android".
std::string DeviceManager::deviceNameFor(std::string_view os) {
    for (const auto& [mark, name] : DEVICE_NAMES) {
        if (os.find(mark) != std::string_view::npos) return std::string(name);
    }
    return os.find("ip") != std::string_view::npos ? "unknown" : "android";
}

std::string DeviceManager::hashAdvertisingId(const std::string& systemId, bool international) {
    return crypto::md5Hex(systemId + (international ? "int" : "ru"));
}

std::string DeviceManager::deviceOS() const {
    return "linux";
}

void DeviceManager::initialize(std::shared_ptr<MobileConfigVO> config) {
    _config = std::move(config);
    AdvertExtension& extension = AdvertExtension::instance();
    const bool supported = extension.isSupported();
    if (supported) {
        ADMobInitializer::instance().init("");
        extension.requestAdvertisingId(
            Callback<const std::string&>(shared_from_this(), &DeviceManager::onAdvertisingId));
    }
    UserIdentification::setAdvertisingID(SharedObjectModel::getText(FILE_UINFO, KEY_ADV_ID));
    // A stored identifier spares the wait for the extension; its later answer can still set the
    // current identifier, but reports nothing more.
    if (!UserIdentification::advertisingID().empty() || !supported) reportReady();
}

void DeviceManager::onAdvertisingId(const std::string& systemId) {
    if (!systemId.empty() && systemId != "limited") {
        UserIdentification::setCurrentAdvertisingID(
            hashAdvertisingId(systemId, _config && _config->isInternational));
    }
    // A stored identifier is not replaced: when the system's has changed, only the current one
    // follows it.
    const std::string& current = UserIdentification::currentAdvertisingID();
    if (!current.empty() && UserIdentification::advertisingID().empty()) {
        UserIdentification::setAdvertisingID(current);
        SharedObjectModel::setSetting(FILE_UINFO, KEY_ADV_ID, current);
        SharedObjectModel::flushData(FILE_UINFO);
    }
    reportReady();
}

void DeviceManager::reportReady() {
    if (std::exchange(_reported, true)) return;
    events.dispatch(MobileEvents::DEVICE_MANAGER_INITIALIZED);
}

bool DeviceManager::isTablet() {
    // The first answer is kept, so the configuration and setScreenFacts have to come before it.
    if (_tablet) return *_tablet;
    if (!_screen) {
        const double w = _config ? _config->stageWidth : 0;
        const double h = _config ? _config->stageHeight : 0;
        _screen = ScreenFacts{std::min(w, h), device::screenDpi()};
    }
    const bool mobile = _config && _config->isMobile;
    // 1080 pixels at 320 dpi are 3.375 inches, a tablet; at 400 dpi they are 2.7, a phone. An
    // unknown density (0) is tested before the division and means no tablet.
    _tablet = mobile && _screen->dpi > 0 && _screen->shorterSide / _screen->dpi > TABLET_INCHES;
    return *_tablet;
}

std::string DeviceManager::deviceName() {
    if (!_deviceName) _deviceName = deviceNameFor(deviceOS());
    return *_deviceName;
}

}  // namespace trivok
