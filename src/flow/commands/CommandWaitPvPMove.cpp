/*
 * Waits for the room to deliver a remote seat's move or time-out and applies whichever comes first
 * to this device's engine. Frames redraw an estimated clock in the meantime, and both handlers
 * replace that estimate with the final time before asking the engine. _applying lets just one of
 * them through. The engine's answer then queues the next turn or, after a refused move, puts the
 * seat out.
 */
#include "flow/commands/CommandWaitPvPMove.hpp"

#include <nlohmann/json.hpp>

#include "bridge/EnginesManager.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/TurnOutcome.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/PeerGameActions.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {

void CommandWaitPvPMove::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    if (!engine || !gameSession) {
        finish();
        return;
    }
    _playerMoves = gameSession->getPlayerByColor(engine->currentUserColorToMove());
    _prevMovesN = gameSession->gameIndex == GameSessionInfoVO::GAME_CHESS2
                      ? 1
                      : engine->playersAliveCount() - 1;
    // Its presence also means that the clock is still being redrawn; resetting it stops the frame
    // redraws for the rest of the turn.
    _slowTimeUpdate.emplace(CLOCK_REDRAW_MS);
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_ENEMY_MOVED, shared_from_this(),
               [](BaseCommand& self, std::string_view, EnemyMove& move) {
                   static_cast<CommandWaitPvPMove&>(self).onEnemyMoved(move);
               });
    bus.listen(EVENTS::ev_ENEMY_TIMEOUT, shared_from_this(),
               [](BaseCommand& self) { static_cast<CommandWaitPvPMove&>(self).onEnemyTimeout(); });
    loopBegin();
    // A move or time-out that came before this turn began is applied now.
    gameModel->pvpTurnListens({PeerGameActions::MOVE, PeerGameActions::TOUT});
}

void CommandWaitPvPMove::loopOnFrame() {
    if (!_playerMoves || !_slowTimeUpdate || !_slowTimeUpdate->check()) return;
    // This device never times a remote seat out: its owner does and says so.
    if (TurnOutcome::redrawClock(*_playerMoves)) _slowTimeUpdate.reset();
}

void CommandWaitPvPMove::onEnemyMoved(const EnemyMove& move) {
    if (_applying || isFinished || !_playerMoves || !gameModel || !gameModel->enginesManager)
        return;
    // A seat already timed out or gone may still have a move on its way, and that move must not be
    // played.
    if (!_playerMoves->pvpIsOnline) {
        Log::warn("CommandWaitPvPMove :: onEnemyMoved :: player is already dead, ignore him");
        return;
    }
    Log::log("CommandWaitPvPMove :: onEnemyMoved :: ",
             nlohmann::json{{"i", move.i}, {"j", move.j}, {"p", move.p}, {"t", move.t}}.dump());
    _applying = true;
    _slowTimeUpdate.reset();
    // The local count is closed before the owner's remaining time overwrites it, so the estimate's
    // error is not carried into later turns. The result of the redraw is ignored: a time of zero
    // does not undo the move.
    gameModel->playerMoveComplete();
    _playerMoves->setTimeSecondsRemain(move.t);
    TurnOutcome::redrawClock(*_playerMoves);
    gameModel->enginesManager->makeUserMove(
        move.i, move.j, move.p,
        Callback<bool>(shared_from_this(), [](BaseCommand& self, bool accepted) {
            static_cast<CommandWaitPvPMove&>(self).onMoveAnswer(accepted);
        }));
}

void CommandWaitPvPMove::onMoveAnswer(bool accepted) {
    if (isFinished || !gameModel) return;
    if (!accepted) {
        // The devices no longer agree on the game: the one that sent the move leaves it.
        Log::warn("CommandWaitPvPMove :: onMoveAnswer :: the engine refused the peer's move");
        // Copied so that neither depends on this command's members once finish() has run. The turn
        // ends before the seat is removed, so pvpKillPlayer() does not find this command still
        // waiting.
        const auto seat = _playerMoves;
        const auto model = gameModel;
        finish();
        model->pvpKillPlayer(seat);
        return;
    }
    auto& bus = EVENTS::instance();
    bus.dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    bus.dispatch(EVENTS::ev_FIELD_REDRAW);
    bus.dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{_prevMovesN});
    GameEngine* engine = gameModel->engine();
    const ChessMoveInfo* last = engine ? engine->getLastMoveObject() : nullptr;
    vibroSound(last && last->moveCheckStatus != 0 ? GameSounds::MOVEDWARN : GameSounds::MOVED,
               0.05);
    if (const auto queue = manager()) queue->add<CommandNextPlayerMove>();
    finish();
}

// Unlike a move, a time-out marks the seat offline, so a move arriving late is dropped by the
// check in onEnemyMoved().
void CommandWaitPvPMove::onEnemyTimeout() {
    if (_applying || isFinished || !_playerMoves || !gameModel || !gameModel->enginesManager)
        return;
    Log::log("CommandWaitPvPMove :: onEnemyTimeout :: {}");
    _applying = true;
    _slowTimeUpdate.reset();
    gameModel->playerMoveComplete();
    _playerMoves->setTimeSecondsRemain(0);
    TurnOutcome::redrawClock(*_playerMoves);
    _playerMoves->pvpIsOnline = false;
    loopStop();
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    gameModel->enginesManager->playerTimeOut(Callback<>(shared_from_this(), [](BaseCommand& self) {
        auto& command = static_cast<CommandWaitPvPMove&>(self);
        if (command.isFinished || !command.gameModel) return;
        command.gameModel->updateDeadOrAlivePlayersInfo();
        EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
        EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{0});
        // The pause keeps the redrawn field on screen for 1000 ms before the next turn is looked
        // at.
        if (const auto queue = command.manager())
            queue->add<CommandNextPlayerMove>(std::nullopt, AFTER_TIMEOUT_MS);
        command.finish();
    }));
}

void CommandWaitPvPMove::onFinished() {
    // The empty list takes back the MOVE and TOUT request from start().
    if (gameModel) gameModel->pvpTurnListens({});
    loopStop();
    EVENTS::instance().stopListenAll(this);
    BaseCommand::onFinished();
}

}  // namespace trivok
