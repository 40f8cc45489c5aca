#pragma once
// The unfinished-game record "game_not_finished" of the local save: the session's save record,
// the game's duration, the phase, and the engine's moves. Writing it builds the record; reading
// it back trusts nothing: the session must read whole and the moves must replay on a scratch
// engine to the stored count, else there is no game to restore.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace trivok {

class GameEngine;
class GameSessionInfoVO;

// Where the record and the statistics counters live. This default keeps both in the one save
// object it is given; the game's server client keeps the record in the current save and the
// counters in the save of play without a social network.
class GameSaveStore {
  public:
    virtual ~GameSaveStore() = default;
    // The live save object that holds the record; edits stay in memory until flush.
    virtual nlohmann::json& save() = 0;
    virtual void flush() = 0;

    // The record of `session` in `phase` (cleared for PHASE_CLEARED or no session), in the
    // live save only.
    virtual void writeUnfinished(const GameSessionInfoVO* session, int durationSeconds, int phase,
                                 const GameEngine* engine);
    // The stored record as it is; null for none.
    [[nodiscard]] virtual nlohmann::json readUnfinished();
    // Changes a counter by `delta`, never below 0, writes it at once and answers its value.
    virtual int changeStatistic(int gameIndex, const std::string& name, int delta);
    [[nodiscard]] virtual int readStatistic(int gameIndex, const std::string& name);
};

class UnfinishedGame {
  public:
    static constexpr std::string_view SAVE_KEY = "game_not_finished";
    static constexpr int PHASE_STARTED = 0;
    static constexpr int PHASE_PLAYING = 1;
    // Stores null: no unfinished game.
    static constexpr int PHASE_CLEARED = 2;
    // Longest duration a record may carry, in seconds.
    static constexpr int DURATION_LIMIT = 7 * 24 * 3600;

    // The record for `phase` (null for PHASE_CLEARED); moves only with an engine.
    static nlohmann::json record(const GameSessionInfoVO& session, int durationSeconds, int phase,
                                 const GameEngine* engine);
    // A session ready to resume from a phase-1 record (isRestoredGame, restoreMoves and
    // restoreeTimeDuration set); none for any other record or one that fails to replay.
    static std::shared_ptr<GameSessionInfoVO> restore(const nlohmann::json& record);
};

}  // namespace trivok
