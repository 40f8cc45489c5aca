/*
 * Opens the first turn through the same playerMoveBegin() and queueMover() pair that later turns
 * use. With no engine, session or queue it logs an error and still calls finish(), so that the
 * queue is not left waiting on it.
 */
#include "flow/commands/CommandStartGame.hpp"

#include "flow/commands/TurnDispatch.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

void CommandStartGame::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    const auto queue = manager();
    if (engine && gameSession && queue) {
        const Colour colour = engine->currentUserColorToMove();
        gameModel->playerMoveBegin(colour, true);
        TurnDispatch::queueMover(*queue, *gameSession, gameSession->getPlayerByColor(colour).get());
    } else {
        Log::error("CommandStartGame :: start :: no game to start");
    }
    finish();
}

}  // namespace trivok
