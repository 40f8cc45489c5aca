#pragma once
// The player's local saves, one per social network, each the record of the storage file "offline/"
// followed by the save's name. The game can always be played from them, with or without a server.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace trivok {

struct MobileConfigVO;

class OfflineGameModel {
  public:
    static constexpr const char* SAVE_NAME_NO = "no";

    // `onNewSave` adds the client's entries to every new save before it is stored.
    OfflineGameModel(std::function<void(nlohmann::json&)> onNewSave,
                     std::shared_ptr<MobileConfigVO> config);

    std::string currentSaveName = SAVE_NAME_NO;

    // The live record of the save (the current one by default), created and stored when empty.
    nlohmann::json& loadSave(const std::string& name = {}, bool createWhenEmpty = true);
    // Copies each top-level entry of `data` into the live save; writes the file when `flush`.
    nlohmann::json& saveSave(const nlohmann::json& data, const std::string& name = {},
                             bool flush = false);
    nlohmann::json createNewSave(const std::string& name = {}, bool store = false);
    void flush(const std::string& name = {});

    [[nodiscard]] static std::string fileOf(const std::string& saveName) {
        return "offline/" + saveName;
    }

  private:
    [[nodiscard]] const std::string& nameOr(const std::string& name) const {
        return name.empty() ? currentSaveName : name;
    }

    std::function<void(nlohmann::json&)> _onNewSave;
    std::shared_ptr<MobileConfigVO> _config;
};

}  // namespace trivok
