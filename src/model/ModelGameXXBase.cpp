#include "model/ModelGameXXBase.hpp"

#include <algorithm>

#include "bridge/EnginesManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/utils/Log.hpp"
#include "model/GameTurns.hpp"
#include "model/MainGameModel.hpp"
#include "model/PeerGameActions.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/UnfinishedGame.hpp"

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
    if (engineType().empty()) {
        Log::error("ModelGameXXBase :: init :: no engine type");
        return;
    }
    const auto registry = SystemManager::instance();
    enginesManager = registry->controllerGet<EnginesManager>();
    if (!enginesManager) enginesManager = registry->controllerRegister(EnginesManager::create());
    enginesManager->initGameType(
        mainModel.lock(), engineType(),
        Callback<>(shared_from_this(), &ModelGameXXBase::onEngineTypeReady));
}

void ModelGameXXBase::onEngineTypeReady() {
    if (!enginesManager || !gameSessionInfo) return;
    const std::optional<std::string> moves =
        gameSessionInfo->isRestoredGame ? gameSessionInfo->restoreMoves : std::nullopt;
    enginesManager->initGameSession(Callback<>(shared_from_this(), &ModelGameXXBase::onGameReady),
                                    moves);
}

void ModelGameXXBase::onGameReady() {
    // A model destroyed while the worker prepared its game seeds nothing.
    if (!gameSessionInfo || !enginesManager) return;
    initCommandsManager();
    const Callback<> callback = std::move(_onInitCompleteCallback);
    _onInitCompleteCallback = {};
    callback();
    gameSessionInfo->isRestoredGame = false;
    checkMileStone();
}

void ModelGameXXBase::initCommandsManager() {
    const auto main = mainModel.lock();
    if (main) _turns = main->turns;
    if (!_turns) {
        Log::error("ModelGameXXBase :: ", engineType(), " :: no turns to seed");
        return;
    }
    _turns->seed(*this);
}

void ModelGameXXBase::clearCommands() {
    if (_turns) _turns->clear(*this);
}

std::shared_ptr<PlayerInfo> ModelGameXXBase::currentSeat() const {
    return gameSessionInfo ? gameSessionInfo->currentPlayerMoves : nullptr;
}

void ModelGameXXBase::playerMoveBegin(Colour colour, bool startClock) {
    if (!gameSessionInfo) return;
    const auto seat = gameSessionInfo->getPlayerByColor(colour);
    gameSessionInfo->currentPlayerMoves = seat;
    if (seat && startClock) {
        seat->moveStart();
        if (_clocksHeld) seat->movePause(true);
    }
    EVENTS::instance().dispatch(EVENTS::ev_TURN_CNAHGED, int{colour});
}

void ModelGameXXBase::playerMoveComplete() {
    if (const auto seat = currentSeat()) {
        seat->movePause(false);
        seat->moveComplete();
    }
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
    seat->movePause(paused || _clocksHeld);
}

void ModelGameXXBase::holdClocks(bool held) {
    _clocksHeld = held;
    if (const auto seat = currentSeat()) seat->movePause(held);
}

void ModelGameXXBase::updateDeadOrAlivePlayersInfo() {
    GameEngine* mirror = engine();
    if (!mirror || !gameSessionInfo) return;
    for (const auto& seat : gameSessionInfo->players) {
        const ChessPlayerInfo& player = mirror->getPlayerInfoByColor(seat->color);
        seat->place = player.place;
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
    clearCommands();
    _heldActions.clear();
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
    // A replay from the end of the game plays again: the state leaves "game_ending".
    main->state = GameStates::IN_GAME;
    initCommandsManager();
    EVENTS::instance().dispatch(EVENTS::ev_RESTART_GAMESESSION);
    const Callback<> callback = std::move(_onRestartCallback);
    _onRestartCallback = {};
    callback();
}

void ModelGameXXBase::quit(Callback<> callback) {
    Log::info("ModelGameXXBase :: ", engineType(), " :: quit()");
    clearCommands();
    if (gameSessionInfo && gameSessionInfo->isPvP) {
        PvPServiceEx::instance()->endGameGiveUp();
        if (const auto me = gameSessionInfo->getMyPlayerInfo()) me->pvpIsOnline = false;
    }
    // The main model lets go of this model in the call below.
    const auto pinned = shared_from_this();
    if (const auto main = mainModel.lock()) main->destroyCurrentLevelModel();
    callback();
}

void ModelGameXXBase::destroy(bool quiet) {
    if (!quiet) Log::error("ModelGameXXBase :: ", engineType(), " :: you MUST override destroy()");
    clearCommands();
    _heldActions.clear();
    commandsManager.reset();
    if (enginesManager) enginesManager->clearGameSession();
    enginesManager.reset();
    EVENTS::instance().stopListenAll(this);
}

void ModelGameXXBase::pvpProcessIncoming(const PvPMessage& message) {
    if (!engine() || !message.messageData) return;
    const int number = ++_heldCount;
    _heldActions.push_back({number, message});
    pvpReleaseHeld();
    if (!_heldActions.empty() && _heldActions.back().number == number) {
        Log::log("ModelGameXXBase :: pvpProcessIncoming :: ", message.messageAction,
                 " held until its turn listens");
    }
}

void ModelGameXXBase::pvpTurnListens(std::vector<std::string> actions) {
    _turnHears = std::move(actions);
    pvpReleaseHeld();
}

bool ModelGameXXBase::pvpTurnSettled() const {
    // Between turns (a move being applied, the next turn being dispatched) the seat to move is
    // not yet known here, though the sender already knew it.
    if (!_turns || !enginesManager || enginesManager->pendingCount() > 0) return false;
    return _turns->turnBegun(*this);
}

void ModelGameXXBase::pvpReleaseHeld() {
    while (!_heldActions.empty() && pvpTurnSettled()) {
        GameEngine* game = engine();
        const PvPMessage& message = _heldActions.front().message;
        const auto seat = gameSessionInfo->getPlayerByColor(game->currentUserColorToMove());
        if (!seat || seat->isMe ||
            !PeerGameActions::senderPlaysSeat(message.senderKey,
                                              gameSessionInfo->roomColourOf(seat->color),
                                              seat->isAI(), PvPServiceEx::instance()->hostKey())) {
            Log::warn("ModelGameXXBase :: pvpReleaseHeld :: ", message.messageAction, " from ",
                      message.senderKey.value_or("?"), " for a seat it does not play; ignored");
            _heldActions.pop_front();
            continue;
        }
        // The seat's own turn command takes it; until then it waits, and so does what follows.
        if (std::find(_turnHears.begin(), _turnHears.end(), message.messageAction) ==
            _turnHears.end())
            return;
        const PvPMessage taken = message;
        _heldActions.pop_front();
        pvpDispatch(taken);
        return;  // one action per turn
    }
}

void ModelGameXXBase::pvpDispatch(const PvPMessage& message) {
    GameEngine* game = engine();
    if (!game) return;
    auto& bus = EVENTS::instance();
    if (message.messageAction == PeerGameActions::MOVE) {
        const auto move =
            PeerGameActions::readMove(*message.messageData, static_cast<int>(game->field().size()));
        if (!move) {
            Log::warn("ModelGameXXBase :: pvpProcessIncoming :: unreadable move ",
                      message.messageData->dump());
            return;
        }
        EnemyMove data = *move;
        bus.dispatch(EVENTS::ev_ENEMY_MOVED, data);
    } else if (message.messageAction == PeerGameActions::TOUT) {
        bus.dispatch(EVENTS::ev_ENEMY_TIMEOUT);
    } else if (message.messageAction == PeerGameActions::CONFIRM) {
        bus.dispatch(EVENTS::ev_PVP_GAME_CONFIRM_DEATH);
    }
}

void ModelGameXXBase::pvpPlayerDisconnected(const std::optional<PvPPeerInfo>& opponent,
                                            const std::string& textKey) {
    if (!opponent || !gameSessionInfo) return;
    const auto seat =
        gameSessionInfo->getPlayerByColor(gameSessionInfo->seatColourOf(opponent->clr));
    const auto me = gameSessionInfo->getMyPlayerInfo();
    if (!seat || !me || seat == me || !seat->pvpIsOnline || !me->pvpIsOnline ||
        gameSessionInfo->gameOver)
        return;
    SeatDeparture departure{nullptr, seat};
    EVENTS::instance().dispatch(EVENTS::ev_PVP_GAME_ENEMY_EXIT, departure);
    if (departure.processed) return;
    if (!textKey.empty()) {
        EVENTS::instance().dispatch(EVENTS::ev_SHOW_TOSTER,
                                    ToastRequest{LanguageManager::get(textKey), 2000});
    }
    pvpKillPlayer(seat);
}

void ModelGameXXBase::pvpKillPlayer(const std::shared_ptr<PlayerInfo>& seat) {
    if (!seat || !enginesManager) return;
    seat->pvpIsOnline = false;
    enginesManager->playerTimeOut(
        Callback<>(shared_from_this(),
                   [](ModelGameXXBase& self) {
                       self.updateDeadOrAlivePlayersInfo();
                       auto& bus = EVENTS::instance();
                       bus.dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
                       bus.dispatch(EVENTS::ev_FIELD_REDRAW);
                       bus.dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{0});
                       if (self._turns) self._turns->nextMove(self);
                   }),
        seat->color);
}

}  // namespace trivok
