/*
 * Turns interface, network and application events into actions on the current game: starting,
 * ending, restarting and leaving it, hints, undos, pausing and the back key. `init` subscribes the
 * handlers, and most of them first ask `game()` for a model with a session and do nothing without
 * one. Actions that may cost rating go through a message box whose answer arrives later, so the
 * confirmed handlers look the game up again instead of keeping what was true at the click. Flags
 * carry state between events: whether the stage is inactive, whether a resume waits for dialogs to
 * close, and whether this room's colours were taken.
 */
#include "flow/MainGameController.hpp"

#include <cstdlib>
#include <string>

#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/base/GameEngine.hpp"
#include "flow/MobileScreenIdleController.hpp"
#include "flow/RestoreLastGameController.hpp"
#include "flow/commands/CommandHint.hpp"
#include "flow/commands/CommandMoveAI.hpp"
#include "flow/commands/CommandUndoMove.hpp"
#include "flow/commands/CommandWaitMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/utils/ELORatingUtils.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/GameSettingsController.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/PeerGameActions.hpp"
#include "model/StatController.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/display/Display.hpp"
#include "views/MainGameView.hpp"
#include "views/dialogs/DialogMessageBox.hpp"
#include "views/gameViews/ViewGameXXBase.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/Toster.hpp"

namespace trivok {

namespace {
void toastUnavailable() {
    Toster::error(LanguageManager::get("toster_unavailable"));
}

// The milestone an undo goes back to; none while the player has no move of their own to take
// back since it.
std::optional<MilestoneInfo> undoMilestone(const ModelGameXXBase& model) {
    // An absent engine and an absent milestone end alike, so callers test one optional.
    const GameEngine* engine = model.engine();
    const auto milestone = engine ? engine->getMilestoneInfo() : std::nullopt;
    // Counts the moves since the milestone that were not skipped. With `curMove` 7, `msMove` 5 and
    // `skipped` 1 the result is 1 and the undo is offered; with `skipped` 2 it is 0 and there is
    // nothing to take back.
    if (!milestone || milestone->curMove - milestone->msMove - milestone->skipped < 1) {
        return std::nullopt;
    }
    return milestone;
}

}  // namespace

// The cast leaves `_mainModel` null when the model is of another type, which is why handlers test
// it before use.
MainGameController::MainGameController(std::shared_ptr<BaseGameModel> model)
    : BaseGameController(model), _mainModel(std::dynamic_pointer_cast<MainGameModel>(model)) {}

// Needs the controller to be owned by a `shared_ptr` already, so it cannot be used from the
// constructor; that is why subscribing waits for `init`.
std::shared_ptr<MainGameController> MainGameController::self() {
    return std::static_pointer_cast<MainGameController>(shared_from_this());
}

void MainGameController::init() {
    BaseGameController::init();
    subscribe();
    SystemManager& system = *SystemManager::instance();
    const auto settings = system.controllerRegister<GameSettingsController>();
    // The idle controller reads the settings as it is made.
    system.controllerRegister<MobileScreenIdleController>(
        MobileScreenIdleController::create(settings, system.nativeStage()));
    system.controllerRegister<StatController>();
}

void MainGameController::subscribe() {
    const auto me = self();
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_GLOB_MAP_ANIM_COMPLETE, me, &MainGameController::onGlobMapAnimComplete);
    bus.listen(EVENTS::ev_START_GAME_CLICK, me, &MainGameController::onStartGameClick);
    bus.listen(EVENTS::ev_RESTART_CLICKED, me, &MainGameController::onRestartClicked);
    bus.listen(EVENTS::ev_QUIT_CLICKED, me, &MainGameController::onQuitClicked);
    bus.listen(EVENTS::ev_GAME_OVER, me, &MainGameController::onGameOver);
    bus.listen(EVENTS::ev_ENDGAME_CLOSED, me, &MainGameController::onEndgameClosed);
    bus.listen(EVENTS::ev_ENDGAME_CLOSED_RESTART, me, &MainGameController::onRestartFromEndGame);
    bus.listen(EVENTS::ev_GAME_MENU_OPENING, me, &MainGameController::onGameMenuOpening);
    bus.listen(EVENTS::ev_GAME_MENU_CLOSED, me, &MainGameController::onGameMenuClosed);
    bus.listen(EVENTS::ev_HINT_CLICKED, me, &MainGameController::onHintClicked);
    bus.listen(EVENTS::ev_UNDO_CLICKED, me, &MainGameController::onUndoClicked);
    bus.listen(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY, me, &MainGameController::onEveryoneReady);
    bus.listen(EVENTS::ev_PVP_INCOMING, me, &MainGameController::onPvPIncoming);
    bus.listen(EVENTS::ev_PVP_ROOM_CONNECTED, me, &MainGameController::onPvPRoomConnected);
    bus.listen(EVENTS::ev_PVP_OPPONENT_DISCONNECTED, me, &MainGameController::onPvPDeparture);
    bus.listen(EVENTS::ev_PVP_OPPONENT_GIVEUP, me, &MainGameController::onPvPDeparture);
    bus.listen(EVENTS::ev_PVP_CHOOSE_NEW_SERVER, me, &MainGameController::onChooseNewServer);
    // The two relay notices are shown only during a game; outside one the events pass silently.
    bus.listen(EVENTS::ev_PVP_RELAY_LOST, me, [](MainGameController& self) {
        if (self.game()) Toster::error(LanguageManager::get("pvp_relay_lost"), 5000);
    });
    bus.listen(EVENTS::ev_PVP_RELAY_BACK, me, [](MainGameController& self) {
        if (self.game()) Toster::info(LanguageManager::get("pvp_relay_back"));
    });
    bus.listen(EVENTS::ev_PVP_RELAY_GONE, me, &MainGameController::onRelayGone);
    bus.listen(EVENTS::ev_BACK_BUTTON_TAPPED, me, &MainGameController::onBackButton);
    // Without a native stage the activation handlers are never attached, and `_isStageDeActivated`
    // is then not changed by them.
    if (Display* stage = SystemManager::instance()->nativeStage()) {
        stage->activated().add(Callback<>(me, &MainGameController::onActivate));
        stage->deactivated().add(Callback<>(me, &MainGameController::onDeactivate));
    }
    DialogsManager::allClosed().add(Callback<>(me, &MainGameController::onAllDialogsClosed));
}

// Returns a model only when it also has its session info, so a caller that got a non-null result
// may dereference `gameSessionInfo` at once. The returned `shared_ptr` keeps the model alive for
// the length of the handler, even if the main model lets go of it meanwhile.
std::shared_ptr<ModelGameXXBase> MainGameController::game() const {
    if (!_mainModel || !_mainModel->currentGameModel) return nullptr;
    return _mainModel->currentGameModel->gameSessionInfo ? _mainModel->currentGameModel : nullptr;
}

bool MainGameController::ratingAtStake(const GameSessionInfoVO& session) {
    return session.gameEndNeedUpdateRating;
}

void MainGameController::endGame(bool showDialog) {
    if (_mainModel) _mainModel->gameOver(showDialog);
}

// With a stage this only raises its close request and returns, leaving the closing to whoever
// listens; without one the process ends here through `std::exit`.
void MainGameController::exitApplication() {
    Log::info("MainGameController :: exitApplication");
    if (Display* stage = SystemManager::instance()->nativeStage()) {
        stage->closeRequested().emit();
    } else {
        std::exit(0);
    }
}

// Null when there is no display root, when the root shows another kind of view, or when the main
// view has no game view, so callers must test the result.
std::shared_ptr<ViewGameXXBase> MainGameController::ingameView() {
    const auto root = DisplayRoot::instance();
    const auto view = root ? std::dynamic_pointer_cast<MainGameView>(root->gameView()) : nullptr;
    return view ? view->getIngameView() : nullptr;
}

// -- games starting and ending --------------------------------------------------------------

void MainGameController::onGlobMapAnimComplete() {
    if (_mapShownOnce) return;
    // Set before the restore runs, so a repeat of the event, even one raised during the restore,
    // does not start it twice.
    _mapShownOnce = true;
    SystemManager& system = *SystemManager::instance();
    system.controllerRegister(std::make_shared<RestoreLastGameController>(_mainModel))->run();
    if (const auto stat = SystemManager::instance()->controllerGet<StatController>()) {
        stat->tryToSend();
    }
}

// Clears what the previous game may have left behind: an undo still waiting for its queue, and a
// resume still waiting for dialogs to close. Either would otherwise act on the new game.
void MainGameController::onStartGameClick(std::string_view,
                                          std::shared_ptr<GameSessionInfoVO>& session) {
    if (!_mainModel || !session) return;
    dropUndoWait();
    _heldByBackground = false;
    _mainModel->gameStarted(session);
}

void MainGameController::onEveryoneReady() {
    if (game()) _mainModel->gamePvPReadyToClick();
}

// A new room may hand out colours again, so its first `GAMEINIT` must be accepted even though an
// earlier room already used one.
void MainGameController::onPvPRoomConnected() {
    _gameInitTaken = false;
}

// `GAMEINIT` is handled before the running game is looked up, because it does not depend on one.
// Other messages need a model with an engine and a session, and are dropped without a log entry
// when there is none. A message without a sender key is logged and dropped before it reaches the
// model.
void MainGameController::onPvPIncoming(std::string_view, PvPMessage& message) {
    const auto service = PvPServiceEx::instance();
    // A message without data is read as an empty object, so the parser and the log line below
    // always have a JSON value to work on.
    const nlohmann::json data =
        message.messageData ? *message.messageData : nlohmann::json::object();
    if (message.messageAction == PeerGameActions::GAMEINIT) {
        // Only the host's first "gameinit" of a room, with colours that are a true permutation
        // of the room's own: the room's form decides them, never the message.
        std::vector<Colour> colours;
        for (const int colour : service->roomColours())
            colours.push_back(static_cast<Colour>(colour));
        // Without room colours there is nothing to check the message against, so the result stays
        // empty and the message is refused below.
        const auto swaps =
            colours.empty() ? std::nullopt : PeerGameActions::readGameInit(data, colours);
        // The missing sender key is tested before the comparison with the host's key, so an absent
        // sender never gets as far as being compared. A refusal leaves `_gameInitTaken` as it was,
        // so a bad message does not use up the room's one chance.
        if (_gameInitTaken || !message.senderKey || message.senderKey != service->hostKey() ||
            !swaps) {
            Log::warn("MainGameController :: onPvPIncoming :: refused gameinit from ",
                      message.senderPeerID, " ", data.dump());
            return;
        }
        // Marked before the dispatch, so a second `GAMEINIT` arriving while listeners handle this
        // one is refused.
        _gameInitTaken = true;
        PvPGameData gameData{*swaps};
        EVENTS::instance().dispatch(EVENTS::ev_PVP_GAME_DATA, gameData);
        return;
    }
    const auto model = game();
    GameEngine* engine = model ? model->engine() : nullptr;
    if (!model || !engine || !model->gameSessionInfo) return;
    if (!message.senderKey) {
        Log::warn("MainGameController :: onPvPIncoming :: message from dead player");
        return;
    }
    model->pvpProcessIncoming(message);
}

// Serves both the disconnect and the give-up event; the event name decides only which toast key
// the model receives.
void MainGameController::onPvPDeparture(std::string_view event, PeerDeparture& departure) {
    if (const auto model = game()) {
        const bool gaveUp = event == EVENTS::ev_PVP_OPPONENT_GIVEUP.value;
        model->pvpPlayerDisconnected(departure.opponent,
                                     gaveUp ? "toster_pvp_giveup" : "toster_pvp_disconnect");
    }
}

void MainGameController::onRelayGone(std::string_view, int& unsent) {
    if (!game()) return;
    // Said whole, and nothing is said to be sent that was not: the players who did not come
    // back then leave the game as any departure does.
    DialogMessageBox::showNotice(
        LanguageManager::get(unsent > 0 ? "pvp_relay_gone_unsent" : "pvp_relay_gone"),
        LanguageManager::get("pvp_relay_gone_title"));
}

// Picks the new host as the living human with the lowest colour whom the service still knows. If
// the lowest seat is eliminated and the next is an AI, the third is tried. When no seat qualifies,
// `election` is left untouched.
void MainGameController::onChooseNewServer(std::string_view, HostElection& election) {
    const auto model = game();
    if (!model || !model->gameSessionInfo) return;
    const auto service = PvPServiceEx::instance();
    // A copy, so that sorting does not reorder the session's own player list.
    std::vector<std::shared_ptr<PlayerInfo>> seats = model->gameSessionInfo->players;
    std::sort(seats.begin(), seats.end(),
              [](const auto& a, const auto& b) { return a->color < b->color; });
    for (const auto& seat : seats) {
        if (!seat->isPlayerAlive || seat->isAI()) continue;
        // The service knows players by room colour, which can differ from the colour they have in
        // this session, so the seat's colour is translated before the lookup.
        const std::string key = std::to_string(model->gameSessionInfo->roomColourOf(seat->color));
        if (!service->getPlayerInfo(key)) continue;
        election.newServerKey = key;
        // If the choice falls on the local player, the session is marked as created here; on the
        // other devices the flag stays as it was.
        if (seat->isMe) model->gameSessionInfo->isPVPCreatedByMe = true;
        return;
    }
}

void MainGameController::onGameOver() {
    if (game()) endGame(true);
}

void MainGameController::onEndgameClosed() {
    dropUndoWait();
    _heldByBackground = false;
    if (_mainModel) _mainModel->destroyCurrentLevelModel();
}

// Also called when no undo is waiting, as a precaution before a game starts, ends or is left.
void MainGameController::dropUndoWait() {
    EVENTS::instance().stopListen(EVENTS::ev_COMMANDS_ALL_DONE, this,
                                  &MainGameController::onQueueEmptyForUndo);
}

// -- hints and undos ------------------------------------------------------------------------

void MainGameController::confirmCheat(const GameSessionInfoVO& session, const char* messageKey,
                                      const char* titleKey,
                                      void (MainGameController::*confirmed)(bool)) {
    if (session.gameEndHasCheated || !ratingAtStake(session)) {
        (this->*confirmed)(true);
        return;
    }
    DialogMessageBox::show(LanguageManager::get(messageKey), LanguageManager::get(titleKey),
                           Callback<bool>(self(), confirmed));
}

void MainGameController::onHintClicked() {
    const auto model = game();
    if (!model) return;
    // A hint makes sense only while the queue is waiting for a player's move, so any other current
    // command gives the toast.
    if (!std::dynamic_pointer_cast<CommandWaitMove>(model->commandsManager->currentCommand())) {
        toastUnavailable();
        return;
    }
    confirmCheat(*model->gameSessionInfo, "msg_hint_warning", "msg_hint_title",
                 &MainGameController::hintConfirmed);
}

void MainGameController::hintConfirmed(bool yes) {
    if (!yes) return;
    // The turn may have passed while the box was open.
    const auto model = game();
    const auto waiting =
        model ? std::dynamic_pointer_cast<CommandWaitMove>(model->commandsManager->currentCommand())
              : nullptr;
    // Stricter than the check at the click: a wait that is paused or already finished no longer
    // accepts a hint.
    if (!waiting || waiting->isPaused || waiting->isFinished) {
        toastUnavailable();
        return;
    }
    model->gameSessionInfo->gameEndHasCheated = true;
    model->commandsManager->unshift<CommandHint>();
}

// Runs for the click and again from `onQueueEmptyForUndo`. Dropping the wait first makes that
// listener fire once, and lets a new click replace an undo still pending.
void MainGameController::onUndoClicked() {
    dropUndoWait();
    const auto model = game();
    if (!model) return;
    if (!undoMilestone(*model)) {
        toastUnavailable();
        return;
    }
    confirmCheat(*model->gameSessionInfo, "msg_undo_warning", "msg_undo_title",
                 &MainGameController::undoConfirmed);
}

void MainGameController::undoConfirmed(bool yes) {
    if (!yes) return;
    const auto model = game();
    if (!model) return;
    // The milestone is read again now: the position may have moved on while the box was open, and
    // the record points into the engine's played moves.
    const auto milestone = undoMilestone(*model);
    if (!milestone) {
        toastUnavailable();
        return;
    }
    // Set before the AI branch on purpose: when the undo comes round again through
    // `onUndoClicked`, `confirmCheat` sees the mark and goes on without a second question.
    model->gameSessionInfo->gameEndHasCheated = true;
    CommandsManager& queue = *model->commandsManager;
    if (const auto thinking = std::dynamic_pointer_cast<CommandMoveAI>(queue.currentCommand())) {
        // The undo runs once the worker has stopped and the queue has emptied.
        EVENTS::instance().listen(EVENTS::ev_COMMANDS_ALL_DONE, self(),
                                  &MainGameController::onQueueEmptyForUndo);
        // Called only after the listener is in place, so the queue's completion event is caught
        // even if it is raised during this call.
        thinking->cancel();
        return;
    }
    // Reached when no AI move is running, either at once or on the second pass after the cancelled
    // one has left the queue.
    queue.unshift<CommandUndoMove>(CommandUserData{.mileinfo = milestone});
}

void MainGameController::onQueueEmptyForUndo() {
    onUndoClicked();
}

// -- restart and quit -----------------------------------------------------------------------

void MainGameController::onRestartClicked(std::string_view, MenuAction& action) {
    const auto model = game();
    if (!model) return;
    if (model->gameSessionInfo->isPvP) {
        Log::error("MainGameController :: onRestartClicked :: cannot restart in pvp!");
        return;
    }
    leaveGame(true, action.eventCallback);
}

// Takes the same path as the menu's restart, including the online refusal. The local `none` may go
// out of scope while a box is open, because `leaveGame` takes the callback by value.
void MainGameController::onRestartFromEndGame() {
    MenuAction none;
    onRestartClicked({}, none);
}

void MainGameController::onQuitClicked(std::string_view, MenuAction& action) {
    if (game()) leaveGame(false, action.eventCallback);
}

// Callers must have checked `game()`, since the model is dereferenced at once. The question is
// asked only if the game is unfinished, its rating counts and leaving now would give a negative
// change; otherwise the game is left directly and no give-up is scored.
void MainGameController::leaveGame(bool restart, Callback<> callback) {
    const auto model = game();
    const GameSessionInfoVO& session = *model->gameSessionInfo;
    if (!session.gameOver && ratingAtStake(session)) {
        // Brings the places up to date from the engine before the rating change is computed.
        _mainModel->updateGameSessionPlacesFromEngine();
        const auto me = session.getMyPlayerInfo();
        // Without a local player the loss is 0, so the game is left without a question.
        const int loss = me ? session.getPlayerRatingDeltaIf(-1, me->color) : 0;
        if (loss < 0) {
            // A rating at 0 has nothing left to lose, but the game still counts as lost.
            const int points = ELORatingUtils::pointsLost(loss, me->pvpRating);
            const std::string message =
                points > 0 ? LanguageManager::get("msg_exit_loss_body", std::to_string(points),
                                                  LanguageManager::getPlural("point", points))
                           : LanguageManager::get("msg_exit_loss_nothing_body");
            const std::string title =
                LanguageManager::get(restart ? "msg_restart_loss_title" : "msg_exit_loss_title");
            DialogMessageBox::show(
                message, title,
                Callback<bool>(self(), [restart, callback](MainGameController& c, bool yes) {
                    c.leaveConfirmed(yes, restart, callback);
                }));
            return;
        }
    }
    leaveNow(restart, false, std::move(callback));
}

// The game is looked up again because it may have ended while the box was open. A yes scores the
// give-up, even when the message said there were no points left to lose.
void MainGameController::leaveConfirmed(bool yes, bool restart, Callback<> callback) {
    // No keeps everything as it was, the menu open.
    if (yes && game()) leaveNow(restart, true, std::move(callback));
}

// The result is computed before `restart` or `quit`, while the old session is still in place. The
// screen stays locked until the model calls `done`, which runs the caller's callback first and
// unlocks last.
void MainGameController::leaveNow(bool restart, bool scoreGiveUp, Callback<> callback) {
    const auto model = game();
    // An undo that waited for the old game's queue has nothing left to undo.
    dropUndoWait();
    LockScreen::lock();
    if (scoreGiveUp) _mainModel->gameEndedCalculateResult(true, nullptr, nullptr);
    auto done = Callback<>::unowned([callback] {
        callback();
        LockScreen::unlock();
    });
    if (restart) {
        model->restart(std::move(done));
    } else {
        model->quit(std::move(done));
    }
}

// -- the menu, the background and the pause -------------------------------------------------

bool MainGameController::isLocalGame() const {
    const auto model = game();
    return model && !model->gameSessionInfo->isPvP;
}

// Stops or resumes the session and its clocks together, so that no time runs in a paused game.
void MainGameController::pause(bool on) {
    if (!_mainModel || !_mainModel->currentGameModel) return;
    _mainModel->gameSessionPause(on);
    _mainModel->currentGameModel->holdClocks(on);
}

void MainGameController::onGameMenuOpening(std::string_view, GameMenuParams& params) {
    const auto model = game();
    if (!model) return;
    params.isPvP = model->gameSessionInfo->isPvP;
    // Online games never pause.
    if (model->gameSessionInfo->isPvP) return;
    params.isPause = true;
    pause(true);
}

// If the menu closes while the application is in the background, the game stays paused and
// `onActivate` decides later.
void MainGameController::onGameMenuClosed() {
    if (!_isStageDeActivated) pause(false);
}

// The flag is set for online games too, though only local ones are paused.
void MainGameController::onDeactivate() {
    _isStageDeActivated = true;
    if (isLocalGame()) pause(true);
}

// If the player leaves with the menu open and returns, the dialog is still there, so the game
// stays paused and `_heldByBackground` hands the resume to `onAllDialogsClosed`. With no dialog it
// resumes here.
void MainGameController::onActivate() {
    _isStageDeActivated = false;
    if (!isLocalGame()) return;
    // With a dialog open (the menu among them) the game goes on only when the last one closes.
    if (DialogsManager::instance()->currentDialog()) {
        _heldByBackground = true;
        return;
    }
    pause(false);
}

// Acts only on a resume that `onActivate` put off; dialogs closing at other times change nothing.
// If the application is in the background again, the hold is kept for the next close. A finished
// game is not resumed, but its hold is cleared.
void MainGameController::onAllDialogsClosed() {
    if (!_heldByBackground || _isStageDeActivated) return;
    _heldByBackground = false;
    const auto model = game();
    if (model && !model->gameSessionInfo->isPvP && !model->gameSessionInfo->gameOver) pause(false);
}

// -- the back key ---------------------------------------------------------------------------

void MainGameController::onBackButton() {
    if (const auto& dialog = DialogsManager::instance()->currentDialog()) {
        // `dialog` refers to the manager's own pointer, which closing may reset; the copy keeps
        // the object alive until `nativeClose` returns.
        const auto pinned = dialog;
        pinned->nativeClose();
        return;
    }
    // The conditional yields a temporary string, and binding it to a const reference extends its
    // life to the end of the function.
    const std::string& state = _mainModel ? _mainModel->state : std::string();
    if (state == GameStates::IN_GAME || state == GameStates::PAUSED) {
        if (const auto view = ingameView()) view->onMenuClicked();
        return;
    }
    if (state != GameStates::GLOBAL_MAP) return;
    const bool asked = MobieUtils::showDialogYesNow(
        LanguageManager::get("exit_application_title"),
        LanguageManager::get("exit_application_quast"), LanguageManager::get("yes"),
        LanguageManager::get("no"), Callback<>::unowned([] { exitApplication(); }), {});
    // When the question could not be shown, the application exits at once, so the key still works
    // there.
    if (!asked) exitApplication();
}

}  // namespace trivok
