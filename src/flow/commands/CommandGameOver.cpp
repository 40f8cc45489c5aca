/*
 * start settles the result and the online session first, then picks the texts for the way the game
 * ended. With texts to show and a confirmation wanted, it leaves the command open until the bottom
 * message's button calls end; otherwise it calls end at once. end is the single place that
 * finishes the command and raises the game-over event.
 */
#include "flow/commands/CommandGameOver.hpp"

#include "engine/base/GameEngine.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/net/pvp/PvPServiceEx.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {
namespace {

constexpr double OVER_VIBRATION_SECONDS = 0.25;

}  // namespace

CommandGameOver::EndTexts CommandGameOver::endTexts(GameEngine& engine,
                                                    const GameSessionInfoVO& session) {
    if (engine.isCheckMate()) {
        // Online, or when no second human enemy is found, the text speaks to this player as winner
        // or loser. Otherwise people share the device, and the text names the winning colour
        // instead.
        if (session.isPvP || !session.getHumanEnemy(1)) {
            const auto me = session.getMyPlayerInfo();
            // Place 0 is the winner's. With no player of one's own the lost text is used.
            const bool won = me && engine.getPlayerInfoByColor(me->color).place == 0;
            return {"check_mate",
                    won ? "msg_btm_check_mate_win_you" : "msg_btm_check_mate_lost_you"};
        }
        return {"check_mate", "msg_btm_check_mate_win"};
    }
    if (engine.isStaleMate()) return {"stale_mate", "msg_btm_stale_mate"};
    if (engine.is3PositionRepeatsDraw()) return {"draw", "msg_btm_repeat_draw"};
    const int demand = engine.canDemandDraw();
    // 1 selects the text for too few figures, another non-zero value the 50-move text, and 0 falls
    // through to empty texts.
    if (demand == 1) return {"draw", "msg_btm_fewfigures_draw"};
    if (demand != 0) return {"draw", "msg_btm_50moves_draw"};
    return {};
}

void CommandGameOver::start() {
    if (gameModel) gameModel->gameEndedCalculateResult();
    if (gameSession && gameSession->isPvP) PvPServiceEx::instance()->endGame();
    GameEngine* engine = gameModel ? gameModel->engine() : nullptr;
    const EndTexts keys = engine && gameSession ? endTexts(*engine, *gameSession) : EndTexts{};
    vibroSound(GameSounds::OVER, OVER_VIBRATION_SECONDS);
    if (!isNeedConfirm() || keys.message.empty()) {
        end();
        return;
    }
    auto& bus = EVENTS::instance();
    if (params.getParam(&CommandUserData::toster, true)) {
        bus.dispatch(EVENTS::ev_SHOW_TOSTER,
                     ToastRequest{LanguageManager::get(keys.toast), TOAST_MS});
    }
    // Only this message takes a colour. The engine can't be null here: a non-empty key comes only
    // from endTexts, which is called only with an engine.
    const std::string text =
        keys.message == "msg_btm_check_mate_win"
            ? LanguageManager::get(keys.message,
                                   PlayerInfo::colourName(engine->getPlayerInfoByPlace(0).color))
            : LanguageManager::get(keys.message);
    bus.dispatch(EVENTS::ev_SHOW_BOTTOM_MESSAGE,
                 BottomMessageRequest{text, LanguageManager::get("continue"), 0,
                                      Callback<>(shared_from_this(), [](BaseCommand& self) {
                                          static_cast<CommandGameOver&>(self).end();
                                      })});
}

void CommandGameOver::end() {
    // A repeated call stops here, so the game-over event is raised once.
    if (isFinished) return;
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    // Pinned: the queue lets go of this command when it finishes.
    const auto pinned = shared_from_this();
    finish();
    EVENTS::instance().dispatch(EVENTS::ev_GAME_OVER);
}

}  // namespace trivok
