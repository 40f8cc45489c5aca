#pragma once
// The one queue that plays a game as a sequence of commands, one at a time: each command does a
// step (a pause, a turn's wait, the end), queues its successor and finishes, and the queue starts
// the next at once, inside that same call; so between two turns it is never empty, and
// "commands_all_done" comes only when a chain ends with nothing queued. A command put in front
// (a hint, an undo) pauses the running one, which is resumed, not restarted, when its turn comes
// back.
//
// The turn dispatch queues the waiting commands by kind (computer, person here, remote player,
// confirmation of an elimination, game over) through the factories registered for each kind.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bridge/GameFlowServices.hpp"
#include "flow/commands/base/CommandParams.hpp"

namespace trivok {

class BaseCommand;
class MainGameModel;
class ModelGameXXBase;

// The commands a turn may hand over to.
enum class TurnCommand { MoveAI, WaitMove, WaitPvPMove, WaitConfirmDeath, GameOver };

class CommandsManager final : public CommandQueue,
                              public std::enable_shared_from_this<CommandsManager> {
  public:
    using Factory = std::function<std::shared_ptr<BaseCommand>()>;
    static constexpr std::size_t TURN_COMMANDS = 5;

    // Binds the queue to a game: commands made from now on get these models.
    void initGameSession(const std::shared_ptr<MainGameModel>& main,
                         const std::shared_ptr<ModelGameXXBase>& game);

    // Queues a sleep of `beforeMs` (when above 0), the command, a sleep of `afterMs` (when above
    // 0), and starts the head when nothing runs.
    template <class T>
    void add(std::optional<CommandUserData> userData = std::nullopt, int beforeMs = 0,
             int afterMs = 0) {
        addCommand(makeFactory<T>(), std::move(userData), beforeMs, afterMs);
    }
    void addCommand(const Factory& factory, std::optional<CommandUserData> userData = std::nullopt,
                    int beforeMs = 0, int afterMs = 0);
    // The same three entries in front of the whole queue; a running command is paused and goes
    // back to the head behind them.
    template <class T>
    void unshift(std::optional<CommandUserData> userData = std::nullopt, int beforeMs = 0,
                 int afterMs = 0) {
        unshiftCommand(makeFactory<T>(), std::move(userData), beforeMs, afterMs);
    }
    void unshiftCommand(const Factory& factory,
                        std::optional<CommandUserData> userData = std::nullopt, int beforeMs = 0,
                        int afterMs = 0);
    // Empties the queue, ending the paused commands waiting in it, then cancels the running one.
    void clear() override;
    // Drops every command, running or waiting, without ending any: at the end of a run, when
    // nothing may run any more. The commands hold the game's models, which hold this queue.
    void dispose();
    // Ends the paused commands waiting in the queue and empties it; the running one stays.
    void clearWaitingStack();
    // From a command that finished or was cancelled: disposes it and starts the next.
    void onCommandFinished(BaseCommand& command);

    [[nodiscard]] std::shared_ptr<BaseCommand> currentCommand() const { return _currentCommand; }
    [[nodiscard]] std::size_t waitingCount() const { return _commands.size(); }

    // The command that a turn of that kind waits in; unset kinds are refused with a log line.
    void setTurnCommand(TurnCommand kind, Factory factory);
    template <class T>
    void setTurnCommand(TurnCommand kind) {
        setTurnCommand(kind, makeFactory<T>());
    }
    // Queues the turn command of that kind; false when none is registered.
    bool addTurnCommand(TurnCommand kind, std::optional<CommandUserData> userData = std::nullopt,
                        int beforeMs = 0);

    // A plain call queued as a command of its own, which finishes when the call returns.
    void add(std::string name, Command command, int pauseBeforeMs = 0,
             int pauseAfterMs = 0) override;

  private:
    template <class T>
    static Factory makeFactory() {
        return [] { return std::make_shared<T>(); };
    }
    // The entries sleep before, command, sleep after, initialised and in running order.
    std::vector<std::shared_ptr<BaseCommand>> makeEntries(const Factory& factory,
                                                          std::optional<CommandUserData> userData,
                                                          int beforeMs, int afterMs);
    std::shared_ptr<BaseCommand> makeSleep(int ms);
    void initCommand(BaseCommand& command, CommandParams params);
    // Cancels the paused ones among `taken` from tail to head, with no command started meanwhile.
    void endPaused(std::deque<std::shared_ptr<BaseCommand>>& taken);
    void checkNextCommand();

    std::deque<std::shared_ptr<BaseCommand>> _commands;
    std::shared_ptr<BaseCommand> _currentCommand;
    std::weak_ptr<MainGameModel> _mainModel;
    std::weak_ptr<ModelGameXXBase> _gameModel;
    std::array<Factory, TURN_COMMANDS> _turnCommands;
    bool _holdStart = false;
};

}  // namespace trivok
