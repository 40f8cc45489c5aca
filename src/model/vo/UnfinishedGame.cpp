/*
 * Builds the save record of a game in progress and turns such a record back into a session that
 * can resume. The store's default methods put the record and the per-game counters as plain keys
 * into the one object that save() answers. Only a counter change is flushed here; a written record
 * waits for a later flush by someone else. On the way back, restore checks the plain fields first,
 * then the session and its seats, and last replays the moves, so the costliest test runs only on a
 * record that passed the others.
 */
#include "model/vo/UnfinishedGame.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "bridge/worker/GameEngines.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/utils/Log.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

namespace {

using Json = nlohmann::json;

// The colours of the seats, sorted, must be those of the game's form, each once.
bool seatsFitTheForm(const GameSessionInfoVO& session) {
    std::vector<Colour> held;
    for (const auto& seat : session.players)
        held.push_back(seat->color);
    // Sorting makes the comparison independent of seat order, and a repeated or missing colour
    // leaves the lists unequal. The literal lists must stay in ascending order of their codes, or
    // no session would match.
    std::sort(held.begin(), held.end());
    const std::vector<Colour> two = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK};
    const std::vector<Colour> three = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK,
                                       ChessCodes::COLOR_RED};
    return held == (session.gameIndex == GameSessionInfoVO::GAME_CHESS2 ? two : three);
}

// Answers null when the key is absent, not an integer or out of range. The value is compared as 64
// bits, so a number too wide for int is refused instead of being cut down into the range. The
// pointer leads into the record and lasts only as long as it does.
const Json* intField(const Json& record, const char* key, int low, int high) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return nullptr;
    const auto value = found->get<std::int64_t>();
    return value < low || value > high ? nullptr : &*found;
}

std::shared_ptr<GameSessionInfoVO> refuse(const char* why) {
    Log::warn("UnfinishedGame :: restore :: ", why);
    return nullptr;
}

}  // namespace

namespace {
constexpr std::string_view STATISTIC_PREFIX = "gamstat_";

// Game index 2 and the name "wins" give "gamstat_2_wins".
std::string statisticKey(int gameIndex, const std::string& name) {
    return std::string(STATISTIC_PREFIX) + std::to_string(gameIndex) + "_" + name;
}
}  // namespace

void GameSaveStore::writeUnfinished(const GameSessionInfoVO* session, int durationSeconds,
                                    int phase, const GameEngine* engine) {
    // With no session the key stays in the save holding null, which restore later turns down as
    // not being an object.
    save()[std::string(UnfinishedGame::SAVE_KEY)] =
        session ? UnfinishedGame::record(*session, durationSeconds, phase, engine) : Json();
}

Json GameSaveStore::readUnfinished() {
    const Json& live = save();
    const auto found = live.find(std::string(UnfinishedGame::SAVE_KEY));
    return found == live.end() ? Json() : *found;
}

int GameSaveStore::changeStatistic(int gameIndex, const std::string& name, int delta) {
    // A stored 1 changed by -3 gives -2, which is kept as 0.
    const int value = std::max(0, readStatistic(gameIndex, name) + delta);
    save()[statisticKey(gameIndex, name)] = value;
    flush();
    return value;
}

int GameSaveStore::readStatistic(int gameIndex, const std::string& name) {
    const Json& live = save();
    const auto found = live.find(statisticKey(gameIndex, name));
    // A counter of the wrong kind reads as 0, so the next change counts from there and overwrites
    // it.
    return found != live.end() && found->is_number_integer() ? found->get<int>() : 0;
}

Json UnfinishedGame::record(const GameSessionInfoVO& session, int durationSeconds, int phase,
                            const GameEngine* engine) {
    if (phase == PHASE_CLEARED) return nullptr;
    Json out = {{"gsi", session.serailizeForSharedObject()},
                {"t", durationSeconds},
                {"phase", phase},
                {"movesN", engine ? engine->getMovesListLenght() : 0},
                {"moves", nullptr}};
    // Without an engine "moves" stays null, and restore refuses such a record because it wants a
    // text there.
    if (engine) out["moves"] = engine->getMovesListString();
    return out;
}

std::shared_ptr<GameSessionInfoVO> UnfinishedGame::restore(const Json& record) {
    if (!record.is_object()) return nullptr;
    const Json* phase = intField(record, "phase", PHASE_STARTED, PHASE_CLEARED);
    // Another phase is an ordinary state, not damage, so it ends here without the warning that
    // refuse logs.
    if (!phase || phase->get<int>() != PHASE_PLAYING) return nullptr;
    const Json* duration = intField(record, "t", 0, DURATION_LIMIT);
    const Json* movesN = intField(record, "movesN", 0, 1'000'000);
    const auto moves = record.find("moves");
    const auto gsi = record.find("gsi");
    if (!duration || !movesN || moves == record.end() || !moves->is_string() ||
        gsi == record.end()) {
        return refuse("malformed record");
    }
    auto session = std::make_shared<GameSessionInfoVO>();
    if (!session->deSerailizeFromSharedObject(*gsi)) return refuse("malformed session");
    if (session->isPvP || !seatsFitTheForm(*session)) return refuse("seats do not fit the game");

    const auto text = moves->get<std::string>();
    const std::string_view type = session->gameIndex == GameSessionInfoVO::GAME_CHESS2
                                      ? GameTypes::CHESS2
                                      : GameTypes::TRIVOK;
    // The moves are tried on an engine of their own, so a bad record disturbs no running game.
    const auto scratch = makeGameEngine(type, nullptr, EngineParams{0});
    scratch->reset();
    if (!scratch->replayPosition(text).ok() ||
        scratch->getMovesListLenght() != movesN->get<int>()) {
        return refuse("moves do not replay");
    }
    // These fields are filled in only after the last check, so a caller gets a complete session or
    // none.
    session->isRestoredGame = true;
    session->restoreMoves = text;
    session->restoreeTimeDuration = duration->get<int>();
    return session;
}

}  // namespace trivok
