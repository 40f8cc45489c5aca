/*
 * Two things race during the turn: the worker's answer, which arrives in onAnswer, and the seat's
 * clock, which loopOnFrame looks at. A move leads to showMove, which publishes it and queues the
 * next turn; a spent clock leads to timeOut, the engine's reply, an announcement and onContinue.
 * Three flags record a running search, a requested cancel and a spent clock, and cancel reads them
 * to decide whether it must wait for the worker.
 */
#include "flow/commands/CommandMoveAI.hpp"

#include "bridge/EnginesManager.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/PeerSend.hpp"
#include "flow/commands/TurnOutcome.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {

void CommandMoveAI::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    if (!engine || !gameSession || !gameModel->enginesManager) {
        finish();
        return;
    }
    _playerMoves = gameSession->getPlayerByColor(engine->currentUserColorToMove());
    if (!_playerMoves) {
        finish();
        return;
    }
    // Created before the loop begins, because loopOnFrame does nothing without it.
    _slowTimeUpdate.emplace(CLOCK_REDRAW_MS);
    loopBegin();
    // A clock spent before the turn began ends it at once: the engine's answer, which may come
    // before the clock is next looked at, must not play a move on no time.
    if (TurnOutcome::redrawClock(*_playerMoves)) {
        timeOut();
        return;
    }
    // Set before the request: if the answer came during the call, setting it afterwards would
    // leave a finished search marked as running.
    _inProgress = true;
    gameModel->enginesManager->makeAIMove(
        *_playerMoves,
        Callback<std::optional<ChessMoveMadeModel>>(
            shared_from_this(), [](BaseCommand& self, std::optional<ChessMoveMadeModel> move) {
                static_cast<CommandMoveAI&>(self).onAnswer(std::move(move));
            }));
}

void CommandMoveAI::onAnswer(std::optional<ChessMoveMadeModel> move) {
    _inProgress = false;
    // An answer that arrives after the command has finished is dropped.
    if (isFinished) return;
    if (move) {
        // A cancel that the move overtook still holds the lock screen: the move stands, and the
        // turn ends as the canceller expects, with the lock released.
        if (_manuallyCanceled) LockScreen::unlock();
        showMove(*move);
        return;
    }
    if (_manuallyCanceled) {
        LockScreen::unlock();
        // Carries out the cancel that cancel() put off while the worker was searching.
        BaseCommand::cancel();
        return;
    }
    // No move and no cancel asked for through this command: the turn is not finished here. After a
    // time-out it ends through onContinue.
    Log::warn("CommandMoveAI :: move is urgently cancelled");
}

void CommandMoveAI::showMove(const ChessMoveMadeModel& move) {
    GameEngine* engine = gameModel->engine();
    // How many last moves to mark: one in the two-player game, otherwise one for each other player
    // still in, so 4 alive gives 3.
    const int n = gameSession->gameIndex == GameSessionInfoVO::GAME_CHESS2 || !engine
                      ? 1
                      : engine->playersAliveCount() - 1;
    gameModel->playerMoveComplete();
    // Only the display is refreshed: the move is already made, so a clock found at zero must not
    // put the seat out.
    redrawClock(false);
    PeerSend::move(*gameSession, *_playerMoves, move.move.cellFrom, move.move.cellTo,
                   move.move.pawnTransormFigure);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{n});
    vibroSound(move.move.moveCheckStatus == 0 ? GameSounds::MOVED : GameSounds::MOVEDWARN,
               MOVE_VIBRATION_SECONDS);
    // After a cancel no next turn is queued; what follows is left to whoever cancelled.
    if (!_manuallyCanceled) {
        if (const auto queue = manager()) queue->add<CommandNextPlayerMove>();
    }
    finish();
}

void CommandMoveAI::loopOnFrame() {
    if (_timedOut || !_slowTimeUpdate || !_slowTimeUpdate->check()) return;
    redrawClock(true);
}

void CommandMoveAI::redrawClock(bool mayTimeOut) {
    if (!_playerMoves) return;
    if (TurnOutcome::redrawClock(*_playerMoves) && mayTimeOut) timeOut();
}

void CommandMoveAI::timeOut() {
    // Set first, so that no later frame reports the time-out again and a cancel from here on ends
    // the command directly instead of waiting for the search.
    _timedOut = true;
    loopStop();
    PeerSend::timeOut(*gameSession);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    gameModel->enginesManager->playerTimeOut(Callback<>(shared_from_this(), [](BaseCommand& self) {
        static_cast<CommandMoveAI&>(self).onTimeOutAnswer();
    }));
}

void CommandMoveAI::onTimeOutAnswer() {
    // The turn may have been cancelled while the engine was handling the time-out.
    if (isFinished || !gameModel) return;
    // Brings the model's view of who is still in up to date before the announcement is made.
    gameModel->updateDeadOrAlivePlayersInfo();
    TurnOutcome::announceTimeOut(
        *this, *gameSession, _playerMoves->color, false,
        [](BaseCommand& self) { static_cast<CommandMoveAI&>(self).onContinue(); });
    vibroSound("time", TIME_VIBRATION_SECONDS);
}

void CommandMoveAI::onContinue() {
    if (isFinished || !gameModel) return;
    // The follow-up is handed to the queue before this command finishes, as in showMove.
    if (const auto queue = manager()) {
        TurnOutcome::continueAfterTimeOut(*queue, *gameSession, *gameModel, false);
    }
    finish();
}

void CommandMoveAI::cancel() {
    if (_inProgress && !_timedOut && gameModel && gameModel->enginesManager) {
        // The lock taken here is released in onAnswer, whether the worker returns a move or
        // nothing.
        LockScreen::lock();
        _manuallyCanceled = true;
        gameModel->enginesManager->cancelAIMoving();
        return;
    }
    BaseCommand::cancel();
}

void CommandMoveAI::onFinished() {
    // A cancelled turn stops its clock, or the next save would store the time still running.
    if (_playerMoves) _playerMoves->moveComplete();
    loopStop();
    // Drops this object's bus subscriptions, so no event reaches a finished turn.
    EVENTS::instance().stopListenAll(this);
    BaseCommand::onFinished();
}

}  // namespace trivok
