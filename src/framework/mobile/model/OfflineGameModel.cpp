/*
 * Loads, merges and creates the local saves directly in the live records of SharedObjectModel, so
 * a change is visible at once to whoever holds the record but reaches the disk only through flush.
 * An empty name stands for currentSaveName throughout.
 */
#include "framework/mobile/model/OfflineGameModel.hpp"

#include <nlohmann/json.hpp>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

OfflineGameModel::OfflineGameModel(std::function<void(nlohmann::json&)> onNewSave,
                                   std::shared_ptr<MobileConfigVO> config)
    : _onNewSave(std::move(onNewSave)), _config(std::move(config)) {
    // The default save exists from construction on, so onNewSave may already run here.
    loadSave(SAVE_NAME_NO);
}

nlohmann::json& OfflineGameModel::loadSave(const std::string& name, bool createWhenEmpty) {
    const std::string saveName = nameOr(name);
    nlohmann::json& live = SharedObjectModel::getSharedObjectData(fileOf(saveName));
    // createNewSave fills the same record that `live` refers to, so the reference returned below
    // shows the new save.
    if ((live.is_null() || live.empty()) && createWhenEmpty) createNewSave(saveName, true);
    return live;
}

nlohmann::json& OfflineGameModel::saveSave(const nlohmann::json& data, const std::string& name,
                                           bool flushNow) {
    const std::string saveName = nameOr(name);
    nlohmann::json& live = SharedObjectModel::getSharedObjectData(fileOf(saveName));
    if (!data.is_object()) return live;
    if (!live.is_object()) live = nlohmann::json::object();
    // The merge is one level deep: a nested object in `data` replaces the stored one whole, while
    // top-level keys that `data` lacks stay.
    for (const auto& [key, value] : data.items())
        live[key] = value;
    if (flushNow) flush(saveName);
    return live;
}

nlohmann::json OfflineGameModel::createNewSave(const std::string& name, bool store) {
    const std::string saveName = nameOr(name);
    const std::string profileKey = _config ? _config->userModelProfileFieldName : "user";
    nlohmann::json save = {
        {"saveName", saveName},
        {profileKey, {{"level", "1"}, {"register", Loop::main().utcMillis() / 1000}}}};
    if (_onNewSave) _onNewSave(save);
    if (store) {
        nlohmann::json& live = SharedObjectModel::getSharedObjectData(fileOf(saveName));
        live = save;
        flush(saveName);
    }
    return save;
}

void OfflineGameModel::flush(const std::string& name) {
    SharedObjectModel::flushData(fileOf(nameOr(name)));
}

}  // namespace trivok
