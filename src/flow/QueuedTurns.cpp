/*
 * Translates the model's requests about turns into work on the command queue. seed binds the queue
 * to a game, tells it which command class serves each kind of turn and adds the opening commands;
 * nextMove and clear then act on the queue stored in the game, and do nothing before seed has
 * stored it.
 */
#include "flow/QueuedTurns.hpp"

#include "flow/commands/CommandGameOver.hpp"
#include "flow/commands/CommandInitPvP.hpp"
#include "flow/commands/CommandMoveAI.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandStartGame.hpp"
#include "flow/commands/CommandWaitConfirmDeath.hpp"
#include "flow/commands/CommandWaitMove.hpp"
#include "flow/commands/CommandWaitPvPMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "framework/system/SystemManager.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

void QueuedTurns::seed(ModelGameXXBase& game) {
    const auto registry = SystemManager::instance();
    const auto queue = registry->controllerRegister<CommandsManager>();
    game.commandsManager = queue;
    // Emptied before the new session is set, so that no command of an earlier game runs against
    // this one.
    queue->clear();
    queue->initGameSession(game.mainModel.lock(), game.shared_from_this());
    queue->setTurnCommand<CommandMoveAI>(TurnCommand::MoveAI);
    queue->setTurnCommand<CommandWaitMove>(TurnCommand::WaitMove);
    queue->setTurnCommand<CommandWaitConfirmDeath>(TurnCommand::WaitConfirmDeath);
    queue->setTurnCommand<CommandGameOver>(TurnCommand::GameOver);
    queue->setTurnCommand<CommandWaitPvPMove>(TurnCommand::WaitPvPMove);
    int delay = ModelGameXXBase::START_DELAY_MS;
    if (game.gameSessionInfo->isPvP) {
        queue->add<CommandInitPvP>();
        // The online set-up already waits for the other devices, so the command behind it gets no
        // start delay of its own.
        delay = 0;
    }
    if (game.gameSessionInfo->isRestoredGame) {
        queue->add<CommandNextPlayerMove>(std::nullopt, delay);
    } else {
        queue->add<CommandStartGame>(std::nullopt, delay);
    }
}

void QueuedTurns::nextMove(ModelGameXXBase& game) {
    if (!game.commandsManager) return;
    // Whatever was queued is dropped first, which leaves the next move as the only command added.
    game.commandsManager->clear();
    game.commandsManager->add<CommandNextPlayerMove>(CommandUserData{.toster = false});
}

void QueuedTurns::clear(ModelGameXXBase& game) {
    if (game.commandsManager) game.commandsManager->clear();
}

bool QueuedTurns::turnBegun(const ModelGameXXBase& game) const {
    const auto command = game.commandsManager ? game.commandsManager->currentCommand() : nullptr;
    if (!command || command->isFinished) return false;
    // These strings must match what each command's name() returns: a renamed command would
    // silently count as a turn not begun.
    const std::string_view name = command->name();
    return name == "CommandWaitMove" || name == "CommandMoveAI" || name == "CommandWaitPvPMove" ||
           name == "CommandWaitConfirmDeath";
}

}  // namespace trivok
