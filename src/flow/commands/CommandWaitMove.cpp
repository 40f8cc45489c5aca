/*
 * Turns touches into one engine move while a one-shot timer keeps the mover's clock on screen. One
 * touch selects a piece, a later one goes through makeMove() to the engine, and onMoveAnswer()
 * either reopens the turn or closes it. When the clock runs out, timeOut() takes the other way out
 * through onTimeOutAnswer() and onContinue(). These paths share _lock: while it is set, touches,
 * clock ticks and late promotion answers are dropped.
 */
#include "flow/commands/CommandWaitMove.hpp"

#include <cmath>

#include "bridge/EnginesManager.hpp"
#include "engine/chess2/Chess2Engine.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/PeerSend.hpp"
#include "flow/commands/TurnOutcome.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/highscore/HighscoreManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

void CommandWaitMove::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    if (!engine || !gameSession) {
        finish();
        return;
    }
    _playerMoves = gameSession->getPlayerByColor(engine->currentUserColorToMove());
    const bool chess2 = gameSession->gameIndex == GameSessionInfoVO::GAME_CHESS2;
    _fieldSizeX = chess2 ? Chess2Engine::FIELD_CELLS : TrivokEngine::FIELD_CELLS;
    // Counted at the start of the turn, so a player whom this move puts out is still included;
    // three alive give 2.
    _prevMovesN = chess2 ? 1 : engine->playersAliveCount() - 1;
    EVENTS::instance().listen(
        EVENTS::ev_FIELD_MOUSEDOWN, shared_from_this(),
        [](BaseCommand& self, std::string_view, std::vector<FieldMouseDownInfo>& touches) {
            if (touches.empty()) return;
            static_cast<CommandWaitMove&>(self).onTouch(touches[0].cellX, touches[0].cellY);
        });
    scheduleClock(0);
}

void CommandWaitMove::onTouch(int cellX, int cellY) {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    if (_lock || !engine || !_playerMoves) return;
    // Cells are numbered row by row: on a field 8 wide, x 4 and y 6 give 6 * 8 + 4 = 52.
    const Cell cell = cellY * _fieldSizeX + cellX;
    const auto& field = engine->field();
    if (cell < 0 || static_cast<std::size_t>(cell) >= field.size()) return;
    const CellCode code = field[static_cast<std::size_t>(cell)];
    // Colours are bits within the cell code, and a code of zero or less is never the mover's.
    const bool own = code > 0 && (code & _playerMoves->color) != 0;
    // A touch on an own piece lands here even with a piece selected: the same piece again drops
    // the selection, another one replaces it. With nothing selected, a touch elsewhere does
    // nothing.
    if (!_ptMoveFrom || own) {
        if (_ptMoveFrom && _ptMoveFrom->x == cellX && _ptMoveFrom->y == cellY) {
            _ptMoveFrom.reset();
            EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE,
                                        std::optional<MoveSelection>{});
        } else if (own) {
            _ptMoveFrom = CellPoint{cellX, cellY};
            const auto targets = gameModel->getCellsToMoveTo(cell).value_or(std::vector<Cell>{});
            EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE,
                                        std::optional<MoveSelection>{{*_ptMoveFrom, targets}});
        }
        return;
    }
    const Cell from = _ptMoveFrom->y * _fieldSizeX + _ptMoveFrom->x;
    // The target is not compared with the ones shown; whether the move is allowed is left to the
    // engine's answer.
    if (!engine->isTransformMove(from, cell)) {
        makeMove(from, cell, ChessCodes::FIGURE_QUEEN);
        return;
    }
    if (!choosePromotion) {
        makeMove(from, cell, ChessCodes::FIGURE_QUEEN);
        return;
    }
    // The dialog may be closed without a choice: then nothing comes back and the turn waits.
    choosePromotion(
        CellPoint{cellX, cellY}, _playerMoves->color,
        Callback<PieceBit>(shared_from_this(), [from, cell](BaseCommand& self, PieceBit piece) {
            auto& command = static_cast<CommandWaitMove&>(self);
            // The clock keeps running while the dialog is open, so the choice can come back after
            // the turn has ended, been paused or timed out, and is then ignored.
            if (!command.isFinished && !command._lock) command.makeMove(from, cell, piece);
        }));
}

void CommandWaitMove::makeMove(Cell from, Cell to, PieceBit piece) {
    if (!gameModel || !gameModel->enginesManager) return;
    // Locked until onMoveAnswer(), so a second touch cannot send another move and the clock cannot
    // expire while the engine decides.
    _lock = true;
    stopClock();
    _sent = {from, to, piece};
    gameModel->playerMovePause(true);
    gameModel->enginesManager->makeUserMove(
        from, to, piece, Callback<bool>(shared_from_this(), [](BaseCommand& self, bool accepted) {
            static_cast<CommandWaitMove&>(self).onMoveAnswer(accepted);
        }));
}

void CommandWaitMove::onMoveAnswer(bool accepted) {
    if (isFinished || !gameModel) return;
    _lock = false;
    // After a refusal _ptMoveFrom is kept, so the piece stays selected and another target can be
    // touched at once.
    if (!accepted) {
        gameModel->playerMovePause(false);
        scheduleClock(0);
        return;
    }
    gameSession->isHumanMadeAMove = true;
    gameModel->playerMoveComplete();
    // Drawn without the right to time out: an accepted move stands even if the clock now reads
    // zero.
    redrawClock(false);
    countMove();
    PeerSend::move(*gameSession, *_playerMoves, _sent.from, _sent.to, _sent.piece);
    _ptMoveFrom.reset();
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{_prevMovesN});
    if (const auto queue = manager()) queue->add<CommandNextPlayerMove>();
    finish();
}

void CommandWaitMove::countMove() {
    GameEngine* engine = gameModel->engine();
    if (!engine || !mainModel) return;
    const ChessMoveInfo* last = engine->getLastMoveObject();
    mainModel->gameStatisticChange(0, "moves", 1);
    if (last && last->eatenFigure) mainModel->gameStatisticChange(0, "figeat", 1);
    if (last && (last->moveCheckStatus & GameEngine::MOVE_CHECKMATE) != 0) {
        const int perRound = gameSession->gameIndex == GameSessionInfoVO::GAME_TRIVOK ? 3 : 2;
        // Rounds are rounded up: a mate on move 7 falls in round (7 + 2) / 3 = 3 with three moves
        // a round, and in round (7 + 1) / 2 = 4 with two.
        const int rounds = (engine->getMovesListLenght() + perRound - 1) / perRound;
        if (const std::string_view key = HighscoreManager::mateAchievement(rounds); !key.empty())
            HighscoreManager::unlockAchievement(key);
    }
}

void CommandWaitMove::scheduleClock(Millis delay) {
    // The old timer goes first, so at most one is pending.
    stopClock();
    if (isFinished || !_playerMoves || !_playerMoves->hasClock()) return;
    _clockTimer =
        Loop::main().setTimeout(delay, Callback<>(shared_from_this(), [](BaseCommand& self) {
                                    static_cast<CommandWaitMove&>(self).onClockTick();
                                }));
}

void CommandWaitMove::stopClock() {
    if (_clockTimer == TimerId()) return;
    Loop::main().clearTimer(_clockTimer);
    _clockTimer = TimerId();
}

void CommandWaitMove::onClockTick() {
    // This timer has fired, so its id is forgotten before scheduleClock() could try to clear it.
    _clockTimer = TimerId();
    if (isFinished || _lock || !_playerMoves) return;
    // Held from outside the turn (the menu, the background): look again until it runs.
    if (_playerMoves->timeIsMoving() && _playerMoves->timeIsPaused()) {
        scheduleClock(HELD_CLOCK_POLL_MS);
        return;
    }
    redrawClock(true);
    if (_lock) return;  // timed out
    // Without a value nothing is scheduled and the redraws stop.
    if (const auto next = _playerMoves->msUntilTextChanges()) scheduleClock(*next);
}

void CommandWaitMove::redrawClock(bool mayTimeOut) {
    if (!_playerMoves) return;
    if (TurnOutcome::redrawClock(*_playerMoves) && mayTimeOut) timeOut();
}

void CommandWaitMove::timeOut() {
    stopClock();
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    _lock = true;
    // Kept apart from _lock because resume() would otherwise unlock a turn whose time is already
    // up.
    _timedOut = true;
    if (gameSession->isPvP) _playerMoves->pvpIsOnline = false;
    // The room hears of it before this device's engine does.
    PeerSend::timeOut(*gameSession);
    gameModel->enginesManager->playerTimeOut(Callback<>(shared_from_this(), [](BaseCommand& self) {
        static_cast<CommandWaitMove&>(self).onTimeOutAnswer();
    }));
}

void CommandWaitMove::onTimeOutAnswer() {
    if (isFinished || !gameModel) return;
    gameModel->updateDeadOrAlivePlayersInfo();
    // The same test as own() in CommandWaitConfirmDeath.
    const bool you = _playerMoves->isMe && (!gameSession->getHumanEnemy(1) || gameSession->isPvP);
    TurnOutcome::announceTimeOut(
        *this, *gameSession, _playerMoves->color, you,
        [](BaseCommand& self) { static_cast<CommandWaitMove&>(self).onContinue(); });
    vibroSound("time", TIME_VIBRATION_SECONDS);
}

void CommandWaitMove::onContinue() {
    if (isFinished || !gameModel) return;
    if (const auto queue = manager()) {
        TurnOutcome::continueAfterTimeOut(*queue, *gameSession, *gameModel, true);
    }
    finish();
}

void CommandWaitMove::pause() {
    BaseCommand::pause();
    _lock = true;
    stopClock();
    if (gameModel) gameModel->playerMovePause(true);
}

void CommandWaitMove::resume() {
    BaseCommand::resume();
    _lock = _timedOut;
    if (gameModel) gameModel->playerMovePause(false);
    if (!_lock) scheduleClock(0);
}

void CommandWaitMove::onFinished() {
    // Cancelled while paused (an undo): the seat's clock must run again at its next turn.
    if (isPaused && gameModel) gameModel->playerMovePause(false);
    stopClock();
    // Listening ends with the turn, so a touch meant for the next one cannot reach this command.
    EVENTS::instance().stopListenAll(this);
    BaseCommand::onFinished();
}

}  // namespace trivok
