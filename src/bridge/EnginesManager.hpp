#pragma once
// The main side's one access to the rules engines and the computer player, for the whole run.
// For each game it builds a mirror engine on the main thread, which the game flow and the views
// read directly; every change is applied to the mirror at once and sent as a JSON command to the
// AI worker's engine, and the caller's callback runs on the main loop when the worker answers.
// Only the worker searches: the computer's move is played there first and taken over by the
// mirror from the reply.
//
// A computer-move request that a cancel, a time-out, an applied position, a reset, a clear or a
// new game overtakes is stopped: its reply gives no move and touches no mirror. When such a reply
// still carries a move, the worker takes it back first, and every command sent after the stop
// waits for that reply, so the two engines always hold the same moves.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "bridge/worker/GameEngines.hpp"
#include "engine/base/GameEngine.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BackgroundWorker;
class ChessOpeningsManager;
class GameOpenings;
class PlayerSeat;

class EnginesManager : public std::enable_shared_from_this<EnginesManager> {
  public:
    // Build switch: the search runs in the worker. Without it every operation works on the mirror
    // alone and calls back at once (a test seam).
    static constexpr bool USE_WORKER = true;
    static constexpr std::string_view CHESS2 = GameTypes::CHESS2;
    static constexpr std::string_view TRIVOK = GameTypes::TRIVOK;
    // When not 0, the depth of every computer move; the developer panel sets it.
    static inline int DBG_DEPTH = 0;

    struct Options {
        bool useWorker = USE_WORKER;
        // What runs on the worker's thread, given the seed of its books; the AI worker unless a
        // test watches it.
        std::function<void(BackgroundWorker&, std::uint64_t seed)> workerBody;
    };

    // The bridge is held by shared_ptr (the registry of run-long objects makes it); its worker
    // starts with the first command, or at once through create. The main loop must be installed.
    EnginesManager() : EnginesManager(Options{}) {}
    explicit EnginesManager(Options options);
    static std::shared_ptr<EnginesManager> create(Options options);
    static std::shared_ptr<EnginesManager> create() { return create(Options{}); }
    ~EnginesManager();
    EnginesManager(const EnginesManager&) = delete;
    EnginesManager& operator=(const EnginesManager&) = delete;

    // Stops the worker and waits for its thread, detaching its replies from the main loop first:
    // the end of a run calls it before the loop goes, whoever still holds the bridge. Later
    // commands are dropped unanswered. The destructor does the same.
    void shutdown();
    // Whether the worker's thread has been started and not shut down.
    [[nodiscard]] bool workerRunning() const;

    // The current game's mirror; none before the first game and after clearGameSession.
    [[nodiscard]] GameEngine* engine() const { return _engine.get(); }

    void initGameType(const std::shared_ptr<GameOpenings>& mainModel, std::string_view type,
                      Callback<> callback);
    void initGameSession(Callback<> callback, const std::optional<std::string>& moves = {});
    void resetGameSession(Callback<> callback);
    void clearGameSession();
    // A person's move (or a peer's): false at once when the mirror refuses it.
    void makeUserMove(Cell from, Cell to, PieceBit promotionPiece, Callback<bool> callback);
    // The computer's move for `difficulty` (0 to 1) with `secondsLeft` on its clock (-1: none);
    // none when the worker played nothing or the request was stopped.
    void makeAIMove(double difficulty, int secondsLeft,
                    Callback<std::optional<ChessMoveMadeModel>> callback);
    void makeAIMove(const PlayerSeat& seat, Callback<std::optional<ChessMoveMadeModel>> callback);
    void cancelAIMoving();
    void playerDeadConfirm(Callback<> callback);
    // Colour -1 means the side to move of the mirror.
    void playerTimeOut(Callback<> callback, Colour colour = -1);
    void applyPosition(Callback<> callback, const std::string& moves);
    // The hinted move's cells; (0, 0) when there is none.
    void hint(Callback<Cell, Cell> callback);
    // Count 0 means as many moves as there are players.
    void undoMove(Callback<> callback, int count);

    // The search depth for a strength and the seconds left, drawn with the main loop's random
    // source.
    int chooseOptimalDepth(double difficulty, int secondsLeft);

    // The shared stop flag as the worker reads it.
    [[nodiscard]] int stopAI() const;
    // The last request id given: 0 at first, never reset.
    [[nodiscard]] int lastRequestId() const;
    // Requests sent or waiting to be sent and not answered yet.
    [[nodiscard]] std::size_t pendingCount() const;

  private:
    struct State;
    // How a request's reply is treated beyond its callback.
    enum class Kind { Plain, AIMove, Hint };
    // Runs on the main thread with the reply; `stopped` tells that the request was overtaken.
    using ReplyHandler = std::function<void(EnginesManager&, const nlohmann::json&, bool stopped)>;

    void startWorker();
    void send(std::string_view act, const nlohmann::json& command, Kind kind, ReplyHandler onReply);
    void onWorkerToMain();
    std::shared_ptr<ChessOpeningsManager> openingsManager(
        const std::shared_ptr<GameOpenings>& model, std::string_view type);
    void stopPendingAIMoves();

    Options _options;
    std::unique_ptr<GameEngine> _engine;
    std::unique_ptr<State> _state;
};

}  // namespace trivok
