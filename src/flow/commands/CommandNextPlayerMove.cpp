/*
 * Reads from the engine whose turn it is and what state the game is in, begins that turn in the
 * model, and queues one follow-up command. The queue still holds this command as current while
 * start() runs, so the follow-up only waits until the closing finish() lets it begin.
 */
#include "flow/commands/CommandNextPlayerMove.hpp"

#include "flow/commands/TurnDispatch.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

void CommandNextPlayerMove::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    const auto queue = manager();
    if (!engine || !gameSession || !queue) {
        Log::error("CommandNextPlayerMove :: start :: no game to continue");
        finish();
        return;
    }
    const Colour colour = engine->currentUserColorToMove();
    // Elimination is tested first, so a game that also counts as ended still shows the death
    // before GameOver is queued.
    if (engine->isCurrentPlayerDied() != 0 && engine->isCurrentPlayerDeadNeedConfirm()) {
        gameModel->playerMoveBegin(colour, false);
        gameModel->updateDeadOrAlivePlayersInfo();
        queue->addTurnCommand(TurnCommand::WaitConfirmDeath);
    } else if (engine->isGameEnded() || engine->is3PositionRepeatsDraw() ||
               engine->canDemandDraw() != 0) {
        gameModel->playerMoveBegin(colour, false);
        queue->addTurnCommand(TurnCommand::GameOver, params.userData);
    } else {
        gameModel->playerMoveBegin(colour, true);
        TurnDispatch::queueMover(*queue, *gameSession, gameSession->getPlayerByColor(colour).get());
    }
    finish();
}

}  // namespace trivok
