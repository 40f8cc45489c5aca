#include "framework/core/net/GameServerManager.hpp"

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/debug/Log.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/OfflineGameModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"

namespace trivok {

GameServerManager::GameServerManager(std::shared_ptr<MobileConfigVO> config)
    : _config(std::move(config)) {}

GameServerManager::~GameServerManager() = default;

void GameServerManager::init(std::shared_ptr<DeviceManager> device,
                             std::shared_ptr<SocialManager> social,
                             std::shared_ptr<GameService> gameService) {
    _device = std::move(device);
    _social = std::move(social);
    _gameService = std::move(gameService);
}

OfflineGameModel& GameServerManager::offline() {
    if (!_offlineGameModel) {
        // The hook lives inside the model this client owns, so it never outlives the client.
        _offlineGameModel = std::make_unique<OfflineGameModel>(
            [this](nlohmann::json& save) { onNewOfflineSaveCreated(save); }, _config);
    }
    return *_offlineGameModel;
}

nlohmann::json& GameServerManager::getOfflineSave() {
    return offline().loadSave();
}

void GameServerManager::saveOfflineSave(const nlohmann::json& data, bool flush, bool notify) {
    nlohmann::json& live = offline().saveSave(data, {}, flush);
    if (notify) events.dispatch(MobileEvents::MOBILE_GAMESAVE_UPDATED, live);
}

void GameServerManager::onNewOfflineSaveCreated(nlohmann::json& save) {
    save["boosters"] = nlohmann::json::array();
}

void GameServerManager::authorize() {
    const bool online = NetworkCheckerService::getInstance()->hasInternet();
    const nlohmann::json& save = getOfflineSave();
    Log::info("GameServerManager :: authorize :: " + std::string(online ? "ONLINE" : "OFFLINE") +
              " soc: " + _socialNetworkCode + ", soc-uid: ");
    GameServerRequest request("auth");
    const std::string profileKey = _config->userModelProfileFieldName;
    if (save.contains(profileKey) && save[profileKey].contains("level")) {
        request.fields["level"] = save[profileKey]["level"];
    }
    // No social network can be active on this computer yet, so the answer is always local.
    emulateResponseOnOffline(request);
}

void GameServerManager::emulateResponseOnOffline(GameServerRequest& request) {
    Log::info("GameServerManager :: emulateResponseOnOffline :: " + request.getMethod());
    if (request.getMethod() != "auth") return;
    request.emulateResponseWithObject(nlohmann::json::parse(getOfflineSave().dump()));
    onAuthorized(request);
}

void GameServerManager::onAuthorized(GameServerRequest& request) {
    Log::info(std::string("GameServerManager :: onAuthorized :: ") +
              (request.networkError ? "error" : "OK"));
    if (request.networkError) {
        emulateResponseOnOffline(request);
        return;
    }
    _socialNetworkCodeAuthorized = _socialNetworkCode;
    events.dispatch(MobileEvents::MOBILE_AUTHORIZED, request);
}

}  // namespace trivok
