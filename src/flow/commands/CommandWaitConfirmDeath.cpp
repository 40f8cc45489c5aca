/*
 * Holds the queue on an elimination until it is confirmed, then settles what comes next. start()
 * fixes the eliminated seat and its details before announce() shows them. The confirmation comes
 * from the message button or a timer through confirm(), or from the room through
 * onPeerConfirmed(), which a departing seat also uses. Both set _confirming and ask the engine
 * once, and its answer in onConfirmed() queues either the next turn or the game over.
 */
#include "flow/commands/CommandWaitConfirmDeath.hpp"

#include "bridge/EnginesManager.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/PeerSend.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/PeerGameActions.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {
namespace {

constexpr double OVER_VIBRATION_SECONDS = 0.25;

// The colour's number ends the text key: colour 2 with "color_whom_" looks up "color_whom_2".
std::string colourText(std::string_view set, Colour colour) {
    return LanguageManager::get(std::string(set) + std::to_string(colour));
}

}  // namespace

void CommandWaitConfirmDeath::start() {
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    if (!engine || !gameSession) {
        Log::error("CommandWaitConfirmDeath :: start :: no game");
        finish();
        return;
    }
    auto& bus = EVENTS::instance();
    // Both listeners are in place before pvpTurnListens() below, so a confirmation it releases
    // finds its handler.
    bus.listen(EVENTS::ev_PVP_GAME_CONFIRM_DEATH, shared_from_this(), [](BaseCommand& self) {
        static_cast<CommandWaitConfirmDeath&>(self).onPeerConfirmed();
    });
    bus.listen(EVENTS::ev_PVP_GAME_ENEMY_EXIT, shared_from_this(),
               [](BaseCommand& self, std::string_view, SeatDeparture& departure) {
                   static_cast<CommandWaitConfirmDeath&>(self).onSeatLeft(departure);
               });
    const Colour colour = engine->currentUserColorToMove();
    _currentPlayerMoves = gameSession->getPlayerByColor(colour);
    _currentChessPlayer = engine->getPlayerInfoByColor(colour);
    announce();
    // The owner's confirmation may have come before this device announced the elimination.
    if (!isFinished && gameSession->isPvP) gameModel->pvpTurnListens({PeerGameActions::CONFIRM});
}

void CommandWaitConfirmDeath::onFinished() {
    if (gameModel) gameModel->pvpTurnListens({});
    BaseCommand::onFinished();
}

// A local game in which getHumanEnemy(1) finds someone has several people at one screen, so the
// texts name the colour there instead of saying "you".
bool CommandWaitConfirmDeath::own() const {
    return _currentPlayerMoves && _currentPlayerMoves->isMe &&
           (!gameSession->getHumanEnemy(1) || gameSession->isPvP);
}

bool CommandWaitConfirmDeath::confirmsHere() const {
    if (!gameSession->isPvP) return true;
    if (!_currentPlayerMoves) return false;
    return _currentPlayerMoves->isMe ||
           (_currentPlayerMoves->isAI() && gameSession->isPVPCreatedByMe);
}

void CommandWaitConfirmDeath::announce() {
    const ChessPlayerInfo& out = _currentChessPlayer;
    std::string toast;
    std::string text;
    if (out.staleMated) {
        toast = "stale_mate";
        text = own() ? LanguageManager::get("msg_btm_death_stale_mate_you")
                     : LanguageManager::get("msg_btm_death_stale_mate",
                                            colourText("color_whom_", out.color));
    } else if (out.checkMated) {
        toast = "check_mate";
        const std::string by = colourText("color_fromwho_", out.checkMatedByPlayer);
        text = own() ? LanguageManager::get("msg_btm_death_check_mate_you", by)
                     : LanguageManager::get("msg_btm_death_check_mate",
                                            colourText("color_whom_", out.color), by);
    }
    auto& bus = EVENTS::instance();
    if (!toast.empty()) {
        bus.dispatch(EVENTS::ev_SHOW_TOSTER, ToastRequest{LanguageManager::get(toast), TOAST_MS});
    }
    const Callback<> onConfirm(shared_from_this(), [](BaseCommand& self) {
        static_cast<CommandWaitConfirmDeath&>(self).confirm();
    });
    // Neither mate nor stalemate leaves the text empty and no button to press, so a timer calls
    // confirm() instead.
    if (text.empty()) {
        Loop::main().setTimeout(SILENT_CONFIRM_MS, onConfirm);
    } else {
        // A device that may not confirm gets an empty callback: its message shows, but it takes
        // the room's confirmation or the seat's departure to move it on.
        bus.dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE,
                     BottomMessageRequest{text, LanguageManager::get("continue"),
                                          gameSession->isPvP ? ONLINE_MESSAGE_MS : 0,
                                          confirmsHere() ? onConfirm : Callback<>{}});
    }
    vibroSound(GameSounds::OVER, OVER_VIBRATION_SECONDS);
}

// The flag is set before anything is sent, so a second press or a peer's confirmation arriving
// meanwhile cannot ask the engine for the same removal twice.
void CommandWaitConfirmDeath::confirm() {
    if (_confirming || isFinished) return;
    _confirming = true;
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    PeerSend::confirm(*gameSession);
    gameModel->enginesManager->playerDeadConfirm(Callback<>(
        shared_from_this(),
        [](BaseCommand& self) { static_cast<CommandWaitConfirmDeath&>(self).onConfirmed(); }));
}

// The counterpart of confirm() for news from the room: it sends nothing back, and marks the seat
// offline, which makes CommandWaitPvPMove ignore moves from it.
void CommandWaitConfirmDeath::onPeerConfirmed() {
    if (_confirming || isFinished) return;
    if (_currentPlayerMoves) _currentPlayerMoves->pvpIsOnline = false;
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    // An empty message closes the one shown.
    EVENTS::instance().dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE, BottomMessageRequest{});
    _confirming = true;
    gameModel->enginesManager->playerDeadConfirm(Callback<>(
        shared_from_this(),
        [](BaseCommand& self) { static_cast<CommandWaitConfirmDeath&>(self).onConfirmed(); }));
}

// The departure of another seat is left untouched. When the eliminated player leaves, that counts
// as the confirmation; listening stops first so that no further room event reaches this command,
// and processed tells the sender who took the departure.
void CommandWaitConfirmDeath::onSeatLeft(SeatDeparture& departure) {
    if (!departure.player || !_currentPlayerMoves ||
        departure.player->color != _currentPlayerMoves->color) {
        return;
    }
    EVENTS::instance().stopListenAll(this);
    departure.processed = this;
    onPeerConfirmed();
}

void CommandWaitConfirmDeath::onConfirmed() {
    auto& bus = EVENTS::instance();
    bus.dispatch(EVENTS::ev_FIELD_SELECTTOMOVE, std::optional<MoveSelection>{});
    bus.dispatch(EVENTS::ev_FIELD_REDRAW);
    bus.dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{0});
    const auto queue = manager();
    if (!queue || !gameModel || !gameSession) {
        finish();
        return;
    }
    // A local game stops once no human is left alive. Online the test is isMe, not confirmsHere(),
    // so a host that has confirmed for a seat without isMe, such as a computer seat, goes on to
    // the next turn.
    const bool localEnd = !gameSession->isPvP && !gameSession->isThereAnyHumanAlive();
    const bool ownOnline = gameSession->isPvP && _currentPlayerMoves && _currentPlayerMoves->isMe;
    if (localEnd || ownOnline) {
        // This device's player is out: it leaves the room while the others play on.
        if (ownOnline) PvPServiceEx::instance()->roomDisconnect();
        gameModel->finishGameWithDraw();
        CommandUserData data;
        data.needConfirm = false;
        queue->addTurnCommand(TurnCommand::GameOver, data);
    } else {
        queue->add<CommandNextPlayerMove>();
    }
    finish();
}

}  // namespace trivok
