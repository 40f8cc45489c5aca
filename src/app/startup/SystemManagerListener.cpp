/*
 * Passes the save from both events through one helper into the system manager's current game
 * model.
 */
#include "app/startup/SystemManagerListener.hpp"

#include <nlohmann/json.hpp>

#include "framework/core/SystemManager.hpp"
#include "framework/mvc/BaseGameModel.hpp"

namespace trivok {

namespace {
// With no game model set, the save is dropped, not kept for later.
void copyIntoModel(const nlohmann::json& save) {
    if (const auto model = SystemManager::instance()->gameModel()) {
        model->updateModelFromObject(save);
    }
}
}  // namespace

void SystemManagerListener::onAuthorized(const nlohmann::json& save) {
    copyIntoModel(save);
}

void SystemManagerListener::onGameSaveUpdated(const nlohmann::json& save) {
    copyIntoModel(save);
}

}  // namespace trivok
