/*
 * Owns the current network API and turns its events into the manager's own. switchApiTo builds an
 * API through the factory, listens to it and starts it; onApiReport then ends the switch and
 * passes the outcome on. The _initializing flag spans that time and keeps switches from
 * overlapping. The manager must be held by a shared_ptr, because switching calls shared_from_this.
 */
#include "framework/mobile/model/social/SocialManager.hpp"

#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/social/SocialNetworkAPIs.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

SocialManager::ApiFactory SocialManager::defaultApiFactory() {
    return [](std::string_view code, Display* stage,
              std::shared_ptr<MobileConfigVO> config) -> std::shared_ptr<SocialAPIBase> {
        if (code == FB_SOCIAL_API) return std::make_shared<FBSocialAPI>(stage, std::move(config));
        if (code == VK_SOCIAL_API) return std::make_shared<VKSocialAPI>(stage, std::move(config));
        if (code == OK_SOCIAL_API) return std::make_shared<OKSocialAPI>(stage, std::move(config));
        if (code == MM_SOCIAL_API) return std::make_shared<MMSocialAPI>(stage, std::move(config));
        return std::make_shared<NullSocialAPI>(stage, std::move(config));
    };
}

SocialManager::SocialManager(Display* stage, std::shared_ptr<MobileConfigVO> config,
                             ApiFactory factory)
    : _stage(stage), _config(std::move(config)), _factory(std::move(factory)) {}

std::shared_ptr<SocialManager> SocialManager::create(Display* stage,
                                                     std::shared_ptr<MobileConfigVO> config,
                                                     ApiFactory factory) {
    auto manager = std::make_shared<SocialManager>(stage, std::move(config), std::move(factory));
    // The first switch cannot run in the constructor, where shared_from_this has no owner yet and
    // throws.
    manager->switchApiTo(NO_SOCIAL_API, true);
    return manager;
}

bool SocialManager::isNetworkCode(std::string_view code) {
    return code == FB_SOCIAL_API || code == VK_SOCIAL_API || code == OK_SOCIAL_API ||
           code == MM_SOCIAL_API;
}

std::string SocialManager::knownCodeOr(std::string_view code) {
    return isNetworkCode(code) ? std::string(code) : std::string(NO_SOCIAL_API);
}

bool SocialManager::switchApiTo(const std::string& code, bool force) {
    if (_initializing || (code == _code && !force)) return false;
    // Set before the start because NullSocialAPI reports within startInitialization; set
    // afterwards, the flag would stay true and refuse later switches.
    _initializing = true;
    _code = code;
    std::shared_ptr<SocialAPIBase> api = _factory ? _factory(code, _stage, _config) : nullptr;
    if (!api) api = std::make_shared<NullSocialAPI>(_stage, _config);
    // A late event of the replaced API would otherwise be taken for the new one's outcome.
    if (_api) _api->events.stopListenAll(this);
    _api = api;
    const auto self = shared_from_this();
    api->events.listen(MobileSocialEvents::SOCIAL_API_INITIALIZED, self,
                       [](SocialManager& m) { m.onApiReport(true); });
    api->events.listen(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED, self,
                       [](SocialManager& m) { m.onApiReport(false); });
    // A code that names no network is logged as "no", though _code keeps its text.
    Log::info("SocialManager :: switchApiTo :: " + knownCodeOr(code));
    // The local pointer keeps this API alive during the call even if a listener starts another
    // switch and replaces _api.
    api->startInitialization();
    return true;
}

void SocialManager::onApiReport(bool initialized) {
    // Cleared before the dispatch, so that a listener can start the next switch from its handler.
    _initializing = false;
    if (initialized) {
        events.dispatch(MobileSocialEvents::SOCIAL_API_INITIALIZED, SocialNetworkChange{});
    } else {
        events.dispatch(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED);
    }
}

std::string SocialManager::userID() const {
    return _api ? _api->userID() : std::string();
}

std::string SocialManager::getLanguage() const {
    return _api ? _api->getLanguage() : "ru";
}

}  // namespace trivok
