/*
 * Takes a mover's clock from its redraw to what follows when it runs out. redrawClock reports the
 * run-out, announceTimeOut shows it and passes the command's continuation to the bottom message,
 * and continueAfterTimeOut queues either the game over or the next player's command. The views are
 * reached through events, apart from the dialogs, which are closed directly.
 */
#include "flow/commands/TurnOutcome.hpp"

#include <string>

#include "engine/base/GameEngine.hpp"
#include "flow/commands/CommandNextPlayerMove.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

bool TurnOutcome::redrawClock(const PlayerInfo& mover) {
    const int seconds = mover.timeSecondsRemainsInt();
    // Has to come before the last test, where -1 would count as a clock that has run out.
    if (seconds == -1) return false;
    EVENTS::instance().dispatch(EVENTS::ev_TIME_REDRAW,
                                ClockRedraw{mover.color, mover.timeSecondsRemainsString()});
    return seconds <= 0;
}

void TurnOutcome::announceTimeOut(BaseCommand& command, const GameSessionInfoVO& session,
                                  Colour colour, bool you,
                                  std::function<void(BaseCommand&)> onContinue) {
    // A promotion or a warning asked for during the turn has nothing left to answer.
    DialogsManager::instance()->closeAllDialogs();
    // The colour's number completes the language key: a value of 2 looks up "color_fromwho_2".
    const std::string text =
        you ? LanguageManager::get("msg_btm_death_time_you")
            : LanguageManager::get("msg_btm_death_time",
                                   LanguageManager::get("color_fromwho_" + std::to_string(colour)));
    EVENTS::instance().dispatch(EVENTS::ev_SHOW_TOSTER,
                                ToastRequest{LanguageManager::get("timeout"), TOAST_MS});
    EVENTS::instance().dispatch(
        EVENTS::ev_SHOW_BOTTOM_MESSAGE,
        BottomMessageRequest{text, LanguageManager::get("continue"),
                             session.isPvP ? ONLINE_MESSAGE_MS : 0,
                             Callback<>(command.shared_from_this(), std::move(onContinue))});
}

void TurnOutcome::continueAfterTimeOut(CommandsManager& queue, const GameSessionInfoVO& session,
                                       ModelGameXXBase& game, bool onlineEnds) {
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    const GameEngine* engine = game.engine();
    if (!engine) return;
    const int alive = engine->playersAliveCount();
    // Two computers left in a local game with no person alive: `localEnd` is true and `alive` is
    // 2, so the draw is set before the game over command is queued. With `alive` at 1 there is no
    // draw.
    const bool localEnd = !session.isPvP && (!session.isThereAnyHumanAlive() || alive == 1);
    if (localEnd || (session.isPvP && onlineEnds)) {
        if (localEnd && alive > 1) game.finishGameWithDraw();
        CommandUserData data;
        // The time-out message has just been shown, so the game over does not show a toast and
        // message of its own.
        data.needConfirm = false;
        queue.addTurnCommand(TurnCommand::GameOver, data);
        return;
    }
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{0});
    queue.add<CommandNextPlayerMove>();
}

}  // namespace trivok
