#include "framework/mobile/Mobile.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/net/GameServerManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/debug/Log.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/DeviceManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/social/SocialManager.hpp"
#include "platform/display/Display.hpp"

namespace trivok {

namespace {
constexpr int DEVICE_ANSWERED = 1;
constexpr int GAME_SERVICE_ANSWERED = 2;
}  // namespace

Mobile::Mobile(Display* stage, std::shared_ptr<GameServerManager> server)
    : _stage(stage), _server(std::move(server)) {
    if (!_stage) throw std::invalid_argument("nativeStage can not be null");
}

// The checker holds this facade weakly, so nothing needs undoing here.
Mobile::~Mobile() = default;

void Mobile::initialize(std::shared_ptr<MobileConfigVO> config) {
    _config = std::move(config);
    const auto self = shared_from_this();
    NetworkCheckerService::getInstance()->events.listen(
        MobileEvents::INTERNET_AVAILABLE_CHANGED, self,
        [](Mobile& m, std::string_view, bool& online) { m.onInternetChanged(online); });
    // Minimised or only out of focus, the player may never come back: write what is stored.
    _stage->deactivated().add(Callback<>(self, &Mobile::onDeactivate));
    _stage->focusLost().add(Callback<>(self, &Mobile::onDeactivate));
    _device = std::make_shared<DeviceManager>();
    _social = std::make_shared<SocialManager>();
    _gameService = std::make_shared<GameService>();
    // No social network is active, so the language of the "no" network applies.
    LanguageManager::onSocialNetworkChanged(_social->getLanguage());
    _device->start(
        Callback<bool>(self, [](Mobile& m, bool) { m.onServiceReady(DEVICE_ANSWERED); }));
    _gameService->start(
        Callback<bool>(self, [](Mobile& m, bool) { m.onServiceReady(GAME_SERVICE_ANSWERED); }));
}

void Mobile::onServiceReady(int which) {
    _answered |= which;
    if (_answered != (DEVICE_ANSWERED | GAME_SERVICE_ANSWERED) || _initializedSent) return;
    _initializedSent = true;
    events.dispatch(MobileEvents::MOBILE_INITIALIZED);
}

bool Mobile::canRestorePreviousSocialNetwork() const {
    const nlohmann::json last = SharedObjectModel::getSetting("uinfo", "last_soc_net", "no");
    return last.is_string() && last.get<std::string>() != SocialManager::NETWORK_NO;
}

void Mobile::restorePreviousSocialNetwork() {
    // No social network can be reconnected on this computer: it counts as connected offline, and
    // the authorisation follows either way.
    Log::info("Mobile :: restorePreviousSocialNetwork :: offline");
    authorize();
}

void Mobile::authorize() {
    _server->authorize();
}

void Mobile::onDeactivate() {
    SharedObjectModel::flushData();
}

void Mobile::onInternetChanged(bool& online) {
    events.dispatch(MobileEvents::INTERNET_AVAILABLE_CHANGED, online);
}

}  // namespace trivok
