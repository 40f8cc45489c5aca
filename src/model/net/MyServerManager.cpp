/*
 * Talks to the game server about online rooms and keeps the player's progress in the local saves.
 * Each room method builds its fields and hands them to one shared sender; the finished request
 * comes back to onQueryCompleted, which processes the answer or tries a local one before the
 * caller's completion runs. The rating and the unfinished game live in the current save, the
 * counters in a separate one. A second class offers these saves to the game flow and falls back to
 * its base class when the server client is of another type.
 */
#include "model/net/MyServerManager.hpp"

#include <cmath>

#include "engine/base/GameEngine.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/OfflineGameModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/utils/Log.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

namespace {
constexpr const char* GAME_NOT_FINISHED = "game_not_finished";

std::string counterKey(int gameIndex, const std::string& name) {
    return "gamstat_" + std::to_string(gameIndex) + "_" + name;
}

// A save may hold anything under the key, so a missing, non-numeric, non-finite or huge value
// counts as 0. The limit of 2e9 keeps the cast within int and leaves room for roughly 147 million
// more before an addition could overflow.
int counterValue(const nlohmann::json& save, const std::string& key) {
    const auto it = save.find(key);
    if (it == save.end() || !it->is_number()) return 0;
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::abs(value) > 2e9) return 0;
    return static_cast<int>(value);
}
}  // namespace

// -- the lobby ------------------------------------------------------------------------------

GameServerManager::RequestPtr MyServerManager::lobbyCall(Handler completion, nlohmann::json fields,
                                                         bool withLanguage) {
    const std::string url =
        _mobileConfigVO->getConfigJSONSetting("platform_mobile_url." + getPlatformCode(), "")
            .value_or("");
    // English is sent as 0 and every other language as 1.
    if (withLanguage) fields["lang"] = GameLanguage::instance()->getGameLanguage() == "en" ? 0 : 1;
    setCommomParametersIntoRequest(&fields);
    // shared_from_this throws unless a shared_ptr owns this client. The cast restores the derived
    // type, which the handler needs to name a method of this class.
    const auto self = std::static_pointer_cast<MyServerManager>(shared_from_this());
    return sendRequest(url, std::move(fields), std::move(completion), {},
                       Handler(self, &MyServerManager::onQueryCompleted));
}

GameServerManager::RequestPtr MyServerManager::pvpRoomCreate(Handler completion,
                                                             const GameSessionInfoVO& game) {
    Log::info("MyServerManager :: pvpRoomCreate");
    nlohmann::json fields = {{"action", "pvpcreateroom"}};
    game.addToObjectServerFields(&fields);
    return lobbyCall(std::move(completion), std::move(fields), true);
}

GameServerManager::RequestPtr MyServerManager::pvpRoomConnect(Handler completion, int gameIndex,
                                                              std::int64_t roomId, int playersNum,
                                                              const std::string& password) {
    Log::info("MyServerManager :: pvpRoomConnect, " + std::to_string(roomId));
    return lobbyCall(std::move(completion),
                     {{"action", "pvpconnect"},
                      {"gamei", gameIndex},
                      {"roomid", roomId},
                      {"pnum", playersNum},
                      {"password", password}},
                     true);
}

GameServerManager::RequestPtr MyServerManager::pvpGetList(Handler completion, int gameIndex) {
    Log::info("MyServerManager :: pvpGetList, " + std::to_string(gameIndex));
    return lobbyCall(std::move(completion), {{"action", "pvpgetlist"}, {"gamei", gameIndex}}, true);
}

GameServerManager::RequestPtr MyServerManager::pvpKillRoom(Handler completion,
                                                           std::int64_t roomId) {
    Log::info("MyServerManager :: pvpKillRoom, " + std::to_string(roomId));
    // Killing and leaving send the room's number as "room", while joining and restoring send it as
    // "roomid". The names go out to the server, so they cannot be unified on this side alone.
    return lobbyCall(std::move(completion), {{"action", "pvpkillroom"}, {"room", roomId}}, false);
}

GameServerManager::RequestPtr MyServerManager::pvpLeaveRoom(Handler completion, std::int64_t roomId,
                                                            int playersNum) {
    Log::info("MyServerManager :: pvpLeaveRoom, " + std::to_string(roomId));
    return lobbyCall(std::move(completion),
                     {{"action", "pvpleaveroom"}, {"room", roomId}, {"pnum", playersNum}}, false);
}

GameServerManager::RequestPtr MyServerManager::pvpRestoreRoom(Handler completion,
                                                              const GameSessionInfoVO& game) {
    Log::info("MyServerManager :: pvpRestoreRoom");
    nlohmann::json fields = {{"action", "pvprestoreroom"}};
    game.addToObjectServerFields(&fields);
    // The fields written by the session hold no room number, so the room to restore is named here.
    fields["roomid"] = game.pvpRoomID;
    return lobbyCall(std::move(completion), std::move(fields), true);
}

// Every lobby call ends here. `failed` serves the log line alone: an answer without a body is
// logged as an error but still goes through processServerResponse, and just a network error leads
// to a local answer.
void MyServerManager::onQueryCompleted(GameServerRequest& request) {
    const bool failed = request.isNetworkError || request.responseJSON.is_null();
    Log::info(std::string("MyServerManager :: onQueryCompleted :: ") + (failed ? "error" : "OK"));
    if (request.isNetworkError) {
        emulateResponseOnOffline(request);
        // A local answer ran this again and completed the call there.
        if (request.isEmulated) return;
    } else {
        processServerResponse(request);
    }
    // The completion is taken out of the request before it runs, so another pass over the same
    // request finds none left to call. This keeps the rule of one call per request.
    const Handler completion = std::exchange(request.userDataCallback, Handler());
    completion(request);
}

// Authorisation is answered with the local save and room creation with a bare marker; every other
// method is left to the base class. The caller reads isEmulated afterwards to learn whether an
// answer was given.
void MyServerManager::emulateResponseOnOffline(GameServerRequest& request) {
    const std::string method = request.getMethod();
    if (method == "auth") {
        Log::info("GameServerManager :: emulateResponseOnOffline :: " + method);
        // The save is turned into text and parsed again, so the answer is a separate copy that
        // holds what JSON text can carry; a non-finite number, for example, arrives as null.
        request.emulateResponseWithObject(
            {{"data", nlohmann::json::parse(getOfflineSave().dump())}, {"result", "success"}});
        return;
    }
    if (method == "pvpcreateroom") {
        Log::info("GameServerManager :: emulateResponseOnOffline :: " + method);
        request.emulateResponseWithObject({{"emulated", true}});
        return;
    }
    GameServerManager::emulateResponseOnOffline(request);
}

void MyServerManager::onParsingSocialMobileResponse(GameServerRequest& request) {
    GameServerManager::onParsingSocialMobileResponse(request);
    if (request.isNetworkError || !request.responseJSON.is_object()) return;
    const nlohmann::json& answer = request.responseJSON;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object() || data->empty()) return;
    nlohmann::json changed = nlohmann::json::object();
    for (const auto& [key, value] : data->items()) {
        // Just the profile and the boosters are collected for the local save; other fields of the
        // answer are not stored.
        if (key == profileFieldName() || key == "user_boosters") changed[key] = value;
        if (key == "error" && value == "invalid_game_version") {
            if (request.getMethod() == MobileMethod::SOCIAL_AUTHORIZE) {
                // Start-up waits for the authorisation: the player plays from the local save.
                Log::warn(
                    "MyServerManager :: onParsingSocialMobileResponse :: the server wants a newer "
                    "game version; playing from the local save");
                // Marking the request as a network error makes it count as one that never reached
                // the server. The return comes before the save at the end, so nothing from this
                // answer is stored, even fields already collected.
                request.isNetworkError = true;
                return;
            }
            // For other methods the loop goes on after the mark, so a profile in the same answer
            // is still saved.
            request.stopPropagation = true;
        }
    }
    if (!changed.empty()) saveOfflineSave(changed);
}

void MyServerManager::onNewOfflineSaveCreated(nlohmann::json& save) {
    // Indexing creates a missing profile, and the first assignment below turns it into an object.
    // `save` itself must be an object or null, since indexing any other kind by name throws.
    nlohmann::json& profile = save[profileFieldName()];
    profile["userMoney"] = 0;
    profile["userRating"] = 0;
    profile["userLevel"] = 1;
    profile["userHints"] = 5;
    profile["energy"] = 5;
    save["user_boosters"] = nlohmann::json::array();
}

// -- the saves ------------------------------------------------------------------------------

void MyServerManager::saveGameModelData(const BaseGameModel& model) {
    nlohmann::json& save = getOfflineSave();
    nlohmann::json& profile = save[profileFieldName()];
    // A stored profile of another kind holds nothing readable; the rating must not be lost to it.
    if (!profile.is_object()) profile = nlohmann::json::object();
    profile["userRating"] = model.userRating();
    // The file is written before the event goes out, so listeners hear of a rating that is already
    // stored.
    offline().flush();
    events.dispatch(MobileEvents::MOBILE_GAMESAVE_UPDATED, save);
}

void MyServerManager::saveGameNotFinished(nlohmann::json record, int phase,
                                          const GameEngine* engine) {
    nlohmann::json& save = getOfflineSave();
    if (phase == 2) {
        // The key stays with a null value instead of being erased; loadGameNotFinished gives null
        // for a cleared game and for one never saved. No path of this method writes the file, so a
        // caller who needs it on disk must flush.
        save[GAME_NOT_FINISHED] = nullptr;
        return;
    }
    // Setting a named field on text, a number or an array would throw, so a record of another kind
    // is replaced by an empty object. Without an engine the record gets 0 moves and a null list.
    if (!record.is_object()) record = nlohmann::json::object();
    record["phase"] = phase;
    record["movesN"] = engine ? engine->getMovesListLenght() : 0;
    record["moves"] = engine ? nlohmann::json(engine->getMovesListString()) : nlohmann::json();
    save[GAME_NOT_FINISHED] = std::move(record);
}

nlohmann::json MyServerManager::loadGameNotFinished() {
    const nlohmann::json& save = getOfflineSave();
    const auto it = save.find(GAME_NOT_FINISHED);
    return it == save.end() ? nlohmann::json() : *it;
}

int MyServerManager::gameStatisticChange(int gameIndex, const std::string& name, int delta) {
    nlohmann::json& save = offline().loadSave(OfflineGameModel::SAVE_NAME_NO);
    const std::string key = counterKey(gameIndex, name);
    // A stored 3 with a delta of -1 becomes 2, and a stored 0 stays 0. The value returned is the
    // one stored, after this lower limit.
    const int value = std::max(0, counterValue(save, key) + delta);
    save[key] = value;
    offline().flush(OfflineGameModel::SAVE_NAME_NO);
    return value;
}

int MyServerManager::gameStatisticRead(int gameIndex, const std::string& name) {
    return counterValue(offline().loadSave(OfflineGameModel::SAVE_NAME_NO),
                        counterKey(gameIndex, name));
}

int MyServerManager::gameStatisticReadSum(const std::vector<int>& gameIndices,
                                          const std::vector<std::string>& names) {
    int sum = 0;
    // Every game is combined with every name: 2 games and 3 names add up 6 counters. An empty list
    // gives 0, and a repeated entry is counted again.
    for (const int game : gameIndices)
        for (const auto& name : names)
            sum += gameStatisticRead(game, name);
    return sum;
}

// -- the game flow's saves -------------------------------------------------------------------

GameServerManager& ServerGameSaves::server() const {
    // The client is chosen on each call, so without a given one the saves follow the running
    // game's. In that case the system and its server must already exist.
    return _server ? *_server : *SystemManager::instance()->server();
}

MyServerManager* ServerGameSaves::own() const {
    // Null means that the client is of another type; the methods below take that as the sign to
    // use the base class's storage.
    return dynamic_cast<MyServerManager*>(&server());
}

nlohmann::json& ServerGameSaves::save() {
    return server().getOfflineSave();
}

void ServerGameSaves::flush() {
    // Changes made through save() are already in the live save, so no further fields are passed.
    server().saveOfflineSave(nlohmann::json::object(), true, false);
}

void ServerGameSaves::writeUnfinished(const GameSessionInfoVO* session, int durationSeconds,
                                      int phase, const GameEngine* engine) {
    MyServerManager* client = own();
    if (!client) {
        // The qualified name calls the base version directly; an unqualified call would come back
        // to this override without end.
        GameSaveStore::writeUnfinished(session, durationSeconds, phase, engine);
        return;
    }
    // A missing session clears the record whatever the phase. saveGameNotFinished compares with a
    // literal 2, so PHASE_CLEARED has to stay equal to it.
    if (!session || phase == UnfinishedGame::PHASE_CLEARED) {
        client->saveGameNotFinished(nullptr, UnfinishedGame::PHASE_CLEARED);
        return;
    }
    // The session and the duration form the base record, to which the client adds the phase and
    // the moves.
    client->saveGameNotFinished(
        {{"gsi", session->serailizeForSharedObject()}, {"t", durationSeconds}}, phase, engine);
}

nlohmann::json ServerGameSaves::readUnfinished() {
    MyServerManager* client = own();
    return client ? client->loadGameNotFinished() : GameSaveStore::readUnfinished();
}

int ServerGameSaves::changeStatistic(int gameIndex, const std::string& name, int delta) {
    MyServerManager* client = own();
    return client ? client->gameStatisticChange(gameIndex, name, delta)
                  : GameSaveStore::changeStatistic(gameIndex, name, delta);
}

int ServerGameSaves::readStatistic(int gameIndex, const std::string& name) {
    MyServerManager* client = own();
    return client ? client->gameStatisticRead(gameIndex, name)
                  : GameSaveStore::readStatistic(gameIndex, name);
}

}  // namespace trivok
