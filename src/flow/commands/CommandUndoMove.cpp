/*
 * Works out from the milestone how many moves to take back, has the engine undo them, and rebuilds
 * the turn when the answer arrives. The command stays current in between, so what it queues starts
 * after its finish().
 */
#include "flow/commands/CommandUndoMove.hpp"

#include "bridge/EnginesManager.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/UnfinishedGame.hpp"

namespace trivok {

void CommandUndoMove::start() {
    const std::optional<MilestoneInfo> mileinfo =
        params.userData ? params.userData->mileinfo : std::nullopt;
    if (!mileinfo || !gameModel || !gameModel->enginesManager) {
        finish();
        return;
    }
    // With curMove 10, msMove 7 and skipped 1, two moves are taken back; zero or less ends the
    // command without asking the engine.
    const int count = mileinfo->curMove - mileinfo->msMove - mileinfo->skipped;
    if (count <= 0) {
        finish();
        return;
    }
    gameModel->enginesManager->undoMove(
        Callback<>(shared_from_this(),
                   [](BaseCommand& self) { static_cast<CommandUndoMove&>(self).onAnswer(); }),
        count);
}

void CommandUndoMove::onAnswer() {
    const auto queue = manager();
    if (!queue || !gameModel) {
        finish();
        return;
    }
    // The stored game must lose the undone moves too.
    if (mainModel && gameSession && !gameSession->isPvP) {
        mainModel->saveGameNotFinished(*gameModel, UnfinishedGame::PHASE_PLAYING,
                                       gameModel->engine());
    }
    // Emptied before the add, or the new turn would be dropped as well; a paused turn that was
    // waiting is cancelled here, not resumed.
    queue->clearWaitingStack();
    queue->add<CommandNextPlayerMove>(std::nullopt, RESUME_DELAY_MS);
    const GameEngine* engine = gameModel->engine();
    // Three players alive mark the last two moves, two mark one.
    const int n =
        !gameSession || gameSession->gameIndex == GameSessionInfoVO::GAME_CHESS2 || !engine
            ? 1
            : engine->playersAliveCount() - 1;
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{n});
    finish();
}

}  // namespace trivok
