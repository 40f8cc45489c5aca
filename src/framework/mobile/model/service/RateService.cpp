/*
 * Works out the store address for the configured platform and opens it. An address the desktop
 * cannot browse is swapped for the configured web link, and gotoStore returns true only when the
 * opener accepts the result.
 */
#include "framework/mobile/model/service/RateService.hpp"

#include <stdexcept>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/device/Browser.hpp"

namespace trivok {

namespace {
constexpr std::string_view ANDROID_STORE = "market://details?id=";
constexpr std::string_view IOS_REVIEWS =
    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?onlyLatestVersion=false&id=";
}  // namespace

RateService::RateService(std::shared_ptr<MobileConfigVO> config, Opener opener)
    : _config(std::move(config)), _opener(std::move(opener)) {
    // A caller can pass its own opener to receive the address; an empty one falls back to the
    // system browser.
    if (!_opener) _opener = [](std::string_view url) { return device::openInBrowser(url); };
}

void RateService::initialize() {
    if (_initialized) throw std::logic_error("RateService is already initialized");
    _initialized = true;
}

std::string RateService::storeAddress() const {
    if (!_config) return {};
    if (_config->platform == Platform::ANDROID) {
        return std::string(ANDROID_STORE) + _config->androidAppID;
    }
    if (_config->platform == Platform::IOS) {
        // The review page's host is a setting; without one there is no page.
        const std::string host =
            _config->getConfigJSONSetting("mobile_ios_reviews_host", "").value();
        return host.empty() ? std::string() : host + std::string(IOS_REVIEWS) + _config->appleAppID;
    }
    return {};
}

bool RateService::gotoStore() {
    std::string address = storeAddress();
    // Past this check _config is not null, since storeAddress returns an empty string without one;
    // the link lookup below relies on that.
    if (address.empty()) {
        Log::info("RateService :: gotoStore :: no store page on", _config ? _config->platform : "");
        return false;
    }
    // The desktop has no handler for a store's own scheme: its web page stands in for it.
    if (!device::isBrowsableUrl(address))
        address = _config->getSocialMobileStoreLink().value_or("");
    if (address.empty() || !_opener(address)) {
        Log::warn("RateService :: gotoStore :: the store page could not be opened");
        return false;
    }
    return true;
}

}  // namespace trivok
