#pragma once
// The game's own server client: the room lobby of online play (create, list, join, keep alive,
// remove, leave), the player's rating, the unfinished game and the statistics counters in the
// local saves, its own template for a new save, and the local answers given when a request
// cannot reach the server.
//
// A lobby call made with a completion sees exactly one call of it: with the server's answer,
// with the local answer (a creation offline is answered {"emulated": true}), or with the failed
// request.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/net/GameServerManager.hpp"
#include "model/vo/UnfinishedGame.hpp"

namespace trivok {

class BaseGameModel;
class GameEngine;
class GameSessionInfoVO;

class MyServerManager : public GameServerManager {
  public:
    using GameServerManager::GameServerManager;

    RequestPtr pvpRoomCreate(Handler completion, const GameSessionInfoVO& game);
    RequestPtr pvpRoomConnect(Handler completion, int gameIndex, std::int64_t roomId,
                              int playersNum, const std::string& password);
    RequestPtr pvpGetList(Handler completion, int gameIndex);
    RequestPtr pvpKillRoom(Handler completion, std::int64_t roomId);
    RequestPtr pvpLeaveRoom(Handler completion, std::int64_t roomId, int playersNum);
    RequestPtr pvpRestoreRoom(Handler completion, const GameSessionInfoVO& game);

    // Writes the model's rating into the profile of the local save, writes the file at once and
    // announces the save.
    void saveGameModelData(const BaseGameModel& model) override;

    // "game_not_finished" of the current save: phase 2 clears it; otherwise `record` (the game
    // model's save record) with the phase and, given an engine, its moves. In the live save only.
    void saveGameNotFinished(nlohmann::json record, int phase, const GameEngine* engine = nullptr);
    [[nodiscard]] nlohmann::json loadGameNotFinished();

    // The counters "gamstat_" + game + "_" + name, always in the save "no", never below 0.
    int gameStatisticChange(int gameIndex, const std::string& name, int delta = 1);
    int gameStatisticRead(int gameIndex, const std::string& name);
    int gameStatisticReadSum(const std::vector<int>& gameIndices,
                             const std::vector<std::string>& names);

  protected:
    void onNewOfflineSaveCreated(nlohmann::json& save) override;
    void emulateResponseOnOffline(GameServerRequest& request) override;
    void onParsingSocialMobileResponse(GameServerRequest& request) override;
    void onQueryCompleted(GameServerRequest& request);

  private:
    RequestPtr lobbyCall(Handler completion, nlohmann::json fields, bool withLanguage);
};

// The game flow's saves in the server client's: the unfinished game in the current save, the
// statistics counters in the save of play without a social network. A client that is not the
// game's own keeps both in its current save.
class ServerGameSaves final : public GameSaveStore {
  public:
    // The saves of `server`; of the running game's server client when none is given.
    explicit ServerGameSaves(std::shared_ptr<GameServerManager> server = nullptr)
        : _server(std::move(server)) {}

    nlohmann::json& save() override;
    void flush() override;
    void writeUnfinished(const GameSessionInfoVO* session, int durationSeconds, int phase,
                         const GameEngine* engine) override;
    [[nodiscard]] nlohmann::json readUnfinished() override;
    int changeStatistic(int gameIndex, const std::string& name, int delta) override;
    [[nodiscard]] int readStatistic(int gameIndex, const std::string& name) override;

  private:
    [[nodiscard]] GameServerManager& server() const;
    [[nodiscard]] MyServerManager* own() const;

    std::shared_ptr<GameServerManager> _server;
};

}  // namespace trivok
