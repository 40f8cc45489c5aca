/*
 * Runs one game from engine set-up to teardown as a chain of callbacks: init asks the engines
 * manager for the engine type, onEngineTypeReady asks it for the session, and onGameReady fills
 * the command queue and then tells the caller. A restart resets the engine session and fills the
 * queue again, keeping the same session record. Board questions go to the engine reached through
 * the manager, while the seats and the current mover live in gameSessionInfo. The callbacks arrive
 * later, so each stage checks again that the record and the manager are still there.
 */
#include "core/model/ModelGameXXBase.hpp"

#include "EVENTS.hpp"
#include "core/controller/CommandsManager.hpp"
#include "core/controller/EnginesManager.hpp"
#include "core/controller/commands/CommandGameOver.hpp"
#include "core/controller/commands/CommandInitPvP.hpp"
#include "core/controller/commands/CommandMoveAI.hpp"
#include "core/controller/commands/CommandNextPlayerMove.hpp"
#include "core/controller/commands/CommandStartGame.hpp"
#include "core/controller/commands/CommandWaitConfirmDeath.hpp"
#include "core/controller/commands/CommandWaitMove.hpp"
#include "core/model/MainGameModel.hpp"
#include "core/model/UnfinishedGame.hpp"
#include "core/model/vo/GameSessionInfoVO.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/debug/Log.hpp"

namespace trivok {

std::optional<std::vector<Cell>> ModelGameXXBase::getCellsToMoveTo(Cell cell) {
    GameEngine* mirror = engine();
    return mirror ? mirror->getCellsToMoveTo(cell) : std::nullopt;
}

GameEngine* ModelGameXXBase::engine() const {
    return enginesManager ? enginesManager->engine() : nullptr;
}

void ModelGameXXBase::init(std::shared_ptr<GameSessionInfoVO> session, Callback<> callback) {
    gameSessionInfo = std::move(session);
    _onInitCompleteCallback = std::move(callback);
    // Without an engine type the set-up ends here, and the callback just stored is not called.
    if (engineType().empty()) {
        Log::error("ModelGameXXBase :: init :: no engine type");
        return;
    }
    const auto registry = SystemManager::instance();
    enginesManager = registry->controllerGet<EnginesManager>();
    // Created only when the registry has none, so games that follow one another share one manager.
    if (!enginesManager) enginesManager = registry->controllerRegister(EnginesManager::create());
    enginesManager->initGameType(
        mainModel.lock(), engineType(),
        Callback<>(shared_from_this(), &ModelGameXXBase::onEngineTypeReady));
}

void ModelGameXXBase::onEngineTypeReady() {
    if (!enginesManager || !gameSessionInfo) return;
    // Saved moves go along only for a restored game; a new game passes nullopt even when the
    // record holds some.
    const std::optional<std::string> moves =
        gameSessionInfo->isRestoredGame ? gameSessionInfo->restoreMoves : std::nullopt;
    enginesManager->initGameSession(Callback<>(shared_from_this(), &ModelGameXXBase::onGameReady),
                                    moves);
}

void ModelGameXXBase::onGameReady() {
    // A model destroyed while the worker prepared its game seeds nothing.
    if (!gameSessionInfo || !enginesManager) return;
    // The queue is filled while isRestoredGame is still set, because that flag picks the first
    // command.
    initCommandsManager();
    // The member is emptied before the call, so a callback that starts another init does not have
    // its new callback wiped afterwards.
    const Callback<> callback = std::move(_onInitCompleteCallback);
    _onInitCompleteCallback = {};
    callback();
    // Used up by now; left set, it would make a later restart queue CommandNextPlayerMove instead
    // of CommandStartGame.
    gameSessionInfo->isRestoredGame = false;
    checkMileStone();
}

void ModelGameXXBase::initCommandsManager() {
    const auto registry = SystemManager::instance();
    commandsManager = registry->controllerRegister<CommandsManager>();
    commandsManager->clear();
    commandsManager->initGameSession(mainModel.lock(), shared_from_this());
    commandsManager->setTurnCommand<CommandMoveAI>(TurnCommand::MoveAI);
    commandsManager->setTurnCommand<CommandWaitMove>(TurnCommand::WaitMove);
    commandsManager->setTurnCommand<CommandWaitConfirmDeath>(TurnCommand::WaitConfirmDeath);
    commandsManager->setTurnCommand<CommandGameOver>(TurnCommand::GameOver);
    // Only one command carries the start delay. In PvP, CommandInitPvP is queued first and the
    // start or next-move command follows with delay 0; otherwise that command itself gets
    // START_DELAY_MS.
    int delay = START_DELAY_MS;
    if (gameSessionInfo->isPvP) {
        commandsManager->add<CommandInitPvP>();
        delay = 0;
    }
    if (gameSessionInfo->isRestoredGame) {
        commandsManager->add<CommandNextPlayerMove>(std::nullopt, delay);
    } else {
        commandsManager->add<CommandStartGame>(std::nullopt, delay);
    }
}

std::shared_ptr<PlayerInfo> ModelGameXXBase::currentSeat() const {
    return gameSessionInfo ? gameSessionInfo->currentPlayerMoves : nullptr;
}

void ModelGameXXBase::playerMoveBegin(Colour colour, bool startClock) {
    if (!gameSessionInfo) return;
    const auto seat = gameSessionInfo->getPlayerByColor(colour);
    gameSessionInfo->currentPlayerMoves = seat;
    // A colour without a seat leaves no current mover and starts no clock, but the turn event
    // still goes out.
    if (seat && startClock) seat->moveStart();
    EVENTS::instance().dispatch(EVENTS::ev_TURN_CNAHGED, int{colour});
}

void ModelGameXXBase::playerMoveComplete() {
    if (const auto seat = currentSeat()) {
        // A pause still in force is lifted before the move is closed.
        seat->movePause(false);
        seat->moveComplete();
    }
    // Cleared before the save below, so the game is stored between turns, with no current mover.
    // PvP games are not stored here.
    if (gameSessionInfo) gameSessionInfo->currentPlayerMoves = nullptr;
    if (gameSessionInfo && !gameSessionInfo->isPvP) {
        if (const auto main = mainModel.lock()) {
            main->saveGameNotFinished(*this, UnfinishedGame::PHASE_PLAYING, engine());
        }
    }
    checkMileStone();
}

void ModelGameXXBase::playerMovePause(bool paused) {
    const auto seat = currentSeat();
    if (!seat) {
        Log::warn("ModelGameXXBase :: ", engineType(),
                  " :: playerMovePause :: currentPlayerMoves is null");
        return;
    }
    seat->movePause(paused);
}

void ModelGameXXBase::updateDeadOrAlivePlayersInfo() {
    GameEngine* mirror = engine();
    if (!mirror || !gameSessionInfo) return;
    for (const auto& seat : gameSessionInfo->players) {
        const ChessPlayerInfo& player = mirror->getPlayerInfoByColor(seat->color);
        seat->place = player.place;
        // A player whose death still waits for confirmation already counts as dead for the views:
        // isAlive and isNeedDeathConfirm both true give false.
        seat->isPlayerAlive = player.isAlive && !player.isNeedDeathConfirm;
    }
}

void ModelGameXXBase::finishGameWithDraw() {
    if (GameEngine* mirror = engine()) mirror->immidiateGameEndDraw();
}

void ModelGameXXBase::gameEndedCalculateResult(bool giveUp) {
    if (const auto main = mainModel.lock()) main->gameEndedCalculateResult(giveUp);
}

void ModelGameXXBase::restart(Callback<> callback) {
    Log::info("ModelGameXXBase :: ", engineType(), " :: restart()");
    // Emptied first, so that no queued command of the old game is left while the engine is being
    // reset.
    if (commandsManager) commandsManager->clear();
    if (!enginesManager) return;
    _onRestartCallback = std::move(callback);
    enginesManager->resetGameSession(
        Callback<>(shared_from_this(), &ModelGameXXBase::onRestartReady));
}

void ModelGameXXBase::onRestartReady() {
    const auto main = mainModel.lock();
    if (!main || !gameSessionInfo || !enginesManager) return;
    main->initPlayersNames();
    main->gameSessionStarted(0);
    initCommandsManager();
    // Sent once the queue is filled again and before the caller's own callback runs.
    EVENTS::instance().dispatch(EVENTS::ev_RESTART_GAMESESSION);
    const Callback<> callback = std::move(_onRestartCallback);
    _onRestartCallback = {};
    callback();
}

void ModelGameXXBase::quit(Callback<> callback) {
    Log::info("ModelGameXXBase :: ", engineType(), " :: quit()");
    if (commandsManager) commandsManager->clear();
    if (gameSessionInfo && gameSessionInfo->isPvP) {
        if (const auto me = gameSessionInfo->getMyPlayerInfo()) me->pvpIsOnline = false;
    }
    // The main model lets go of this model in the call below.
    const auto pinned = shared_from_this();
    if (const auto main = mainModel.lock()) main->destroyCurrentLevelModel();
    // Comes last, after the main model has dropped this game, and also runs when there is no main
    // model any more.
    callback();
}

void ModelGameXXBase::destroy(bool quiet) {
    // The flag decides only whether the error is logged; the teardown is the same either way. The
    // queue is emptied before the engine session is cleared, and once the manager is released
    // engine() answers null.
    if (!quiet) Log::error("ModelGameXXBase :: ", engineType(), " :: you MUST override destroy()");
    if (commandsManager) commandsManager->clear();
    commandsManager.reset();
    if (enginesManager) enginesManager->clearGameSession();
    enginesManager.reset();
    EVENTS::instance().stopListenAll(this);
}

}  // namespace trivok
