/*
 * Opens the first turn: it tells the model whose move begins, then queues that colour's player.
 */
#include "core/controller/commands/CommandStartGame.hpp"

#include "core/controller/commands/TurnDispatch.hpp"
#include "core/model/ModelGameXXBase.hpp"
#include "core/model/vo/GameSessionInfoVO.hpp"
#include "framework/debug/Log.hpp"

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
    // Runs on both paths, so the command ends even when the engine, session or queue is missing.
    finish();
}

}  // namespace trivok
