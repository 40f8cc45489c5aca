#pragma once
// The model of the game being played: the session record it was started with, the engine bridge
// with its mirror engine, and the command queue that plays the turns. It prepares the engines,
// has the game flow seed the queue (GameTurns), begins and completes turns with their clocks, saves
// the unfinished game after every local turn, restarts and quits. The models of the two game forms
// derive from it and choose the engine type.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EventData.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class CommandsManager;
class EnginesManager;
class GameEngine;
class GameSessionInfoVO;
class GameTurns;
class MainGameModel;
class PlayerInfo;

class ModelGameXXBase : public std::enable_shared_from_this<ModelGameXXBase> {
  public:
    // The sleep in front of a local game's first turn, in ms.
    static constexpr int START_DELAY_MS = 100;

    ModelGameXXBase() = default;
    explicit ModelGameXXBase(const std::shared_ptr<MainGameModel>& main) : mainModel(main) {}
    virtual ~ModelGameXXBase() = default;
    ModelGameXXBase(const ModelGameXXBase&) = delete;
    ModelGameXXBase& operator=(const ModelGameXXBase&) = delete;

    // The legal target cells of the piece on `cell`; none in the base.
    [[nodiscard]] virtual std::optional<std::vector<Cell>> getCellsToMoveTo(Cell cell);
    // Prepares the engines (the type, then the game, each answered by the worker), seeds the queue
    // and calls `callback` once.
    virtual void init(std::shared_ptr<GameSessionInfoVO> session, Callback<> callback);
    virtual void checkMileStone() {}
    virtual void pvpEveryoneIsReady() {}
    // A peer's "move", "tout" or "confirm": it counts only from the device that plays the seat
    // to move, and is read strictly and handed to the command of that seat's turn. One that
    // arrives before that command listens (this device still shows a count-down, or still
    // applies the move before, which its sender did not wait for) is held, in order, until it
    // does.
    virtual void pvpProcessIncoming(const PvPMessage& message);
    // The command of a remote seat's turn hears `actions` from now on (none: it stopped); the
    // first action held for that seat is handed to it at once.
    void pvpTurnListens(std::vector<std::string> actions);
    // Once a turn has begun, the held actions are checked against the seat to move, in order:
    // one for another seat is refused, the first for this seat goes to its turn command.
    void pvpReleaseHeld();
    // A peer's device left or gave up: unless a running command takes the departure over, the
    // toast of `textKey` shows and its seat is put out.
    void pvpPlayerDisconnected(const std::optional<PvPPeerInfo>& opponent,
                               const std::string& textKey);
    // The seat leaves the game as if its time ran out, and the turn order goes on without it.
    void pvpKillPlayer(const std::shared_ptr<PlayerInfo>& seat);
    // Resets the engines and the seats and seeds the queue anew; `callback` runs at the end.
    virtual void restart(Callback<> callback = {});
    // Releases the engine's game, the queue and every bus subscription.
    virtual void destroy(bool quiet = false);

    // The game's mirror engine; none between games.
    [[nodiscard]] virtual GameEngine* engine() const;
    // The seat of `colour` becomes the current mover, its clock starts when `startClock`, and the
    // views hear "turn_cnahged".
    virtual void playerMoveBegin(Colour colour, bool startClock = true);
    // The mover's clock stops, nobody moves; a local game saves its unfinished-game record.
    void playerMoveComplete();
    void playerMovePause(bool paused);
    // The menu's or the background's hold of the clocks: the mover's clock stops, and a turn
    // that begins meanwhile begins held.
    void holdClocks(bool held);
    [[nodiscard]] bool clocksHeld() const { return _clocksHeld; }
    // Copies the seats' places and liveness from the engine.
    virtual void updateDeadOrAlivePlayersInfo();
    // The engine ends the game as a stalemate: a draw for the result.
    void finishGameWithDraw();
    // Leaves the game: the queue stops, the main model drops this model and goes home.
    void quit(Callback<> callback = {});
    void gameEndedCalculateResult(bool giveUp = false);

    std::weak_ptr<MainGameModel> mainModel;
    std::shared_ptr<EnginesManager> enginesManager;
    // The game flow's queue that plays the turns; the main model's turns make and seed it.
    std::shared_ptr<CommandsManager> commandsManager;
    std::shared_ptr<GameSessionInfoVO> gameSessionInfo;

  protected:
    // "chess2" or "trivok"; none in the base, which then prepares nothing.
    [[nodiscard]] virtual std::string_view engineType() const { return {}; }

  private:
    void onEngineTypeReady();
    void onGameReady();
    void onRestartReady();
    void initCommandsManager();
    void clearCommands();
    [[nodiscard]] std::shared_ptr<PlayerInfo> currentSeat() const;

    struct HeldAction {
        int number;
        PvPMessage message;
    };
    // Hands the action to the bus as the turn commands hear it.
    void pvpDispatch(const PvPMessage& message);
    // Whether a turn has begun, so that the seat to move is the one the sender meant.
    [[nodiscard]] bool pvpTurnSettled() const;

    std::deque<HeldAction> _heldActions;
    std::vector<std::string> _turnHears;
    int _heldCount = 0;
    Callback<> _onInitCompleteCallback;
    Callback<> _onRestartCallback;
    bool _clocksHeld = false;
    std::shared_ptr<GameTurns> _turns;  // the main model's, kept for after it is gone
};

}  // namespace trivok
