/*
 * Fills a new offline save with the starting profile and answers the login from that save. The
 * rating later goes back into the same profile object, under the field name taken from the config,
 * and listeners then receive the whole save.
 */
#include "core/net/MyServerManager.hpp"

#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/debug/Log.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/OfflineGameModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mvc/BaseGameModel.hpp"

namespace trivok {

void MyServerManager::onNewOfflineSaveCreated(nlohmann::json& save) {
    // Indexing creates the profile entry when the save has none yet.
    nlohmann::json& profile = save[_config->userModelProfileFieldName];
    profile["userMoney"] = 0;
    profile["userRating"] = 0;
    profile["userLevel"] = 1;
    profile["userHints"] = 5;
    profile["energy"] = 5;
    save["user_boosters"] = nlohmann::json::array();
}

void MyServerManager::emulateResponseOnOffline(GameServerRequest& request) {
    if (request.getMethod() != "auth") {
        GameServerManager::emulateResponseOnOffline(request);
        return;
    }
    Log::info("GameServerManager :: emulateResponseOnOffline :: " + request.getMethod());
    // Dumping and parsing gives the answer its own copy, so changes made to it do not reach the
    // save.
    request.emulateResponseWithObject(
        {{"data", nlohmann::json::parse(getOfflineSave().dump())}, {"result", "success"}});
    onAuthorized(request);
}

void MyServerManager::saveGameModelData(const BaseGameModel& model) {
    nlohmann::json& save = getOfflineSave();
    save[_config->userModelProfileFieldName]["userRating"] = model.userRating();
    offline().flush();
    events.dispatch(MobileEvents::MOBILE_GAMESAVE_UPDATED, save);
}

}  // namespace trivok
