/*
 * Works in three stages joined by callbacks: run checks the stored record and locks the screen,
 * showOffer rebuilds the position and opens the dialog, and onResult acts on the answer. The
 * session, the engine and the rating loss are kept in members between the stages. run's early
 * exits and onResult all leave through end, which drops the model and the engine and unregisters
 * the controller.
 */
#include "flow/RestoreLastGameController.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "bridge/worker/GameEngines.hpp"
#include "engine/base/GameEngine.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/ELORatingUtils.hpp"
#include "framework/utils/EnterFramePlayer.hpp"
#include "framework/utils/Log.hpp"
#include "model/MainGameModel.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/UnfinishedGame.hpp"
#include "platform/loop/Loop.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"

namespace trivok {

namespace {

constexpr std::int64_t DAY = 86400;
struct AgeRow {
    std::int64_t above;
    std::string_view key;
};
// Ordered from the oldest down, because ageKey returns the first row that matches. The comparison
// is strict: 86401 s gives "ago_4", exactly 86400 s gives "ago_5", and 900 s or less matches no
// row and gives "ago_7".
constexpr std::array<AgeRow, 6> AGES = {{{31 * DAY, "ago_1"},
                                         {7 * DAY, "ago_2"},
                                         {2 * DAY, "ago_3"},
                                         {DAY, "ago_4"},
                                         {3600, "ago_5"},
                                         {900, "ago_6"}}};

}  // namespace

std::string_view RestoreLastGameController::ageKey(std::int64_t seconds) {
    for (const AgeRow& row : AGES)
        if (seconds > row.above) return row.key;
    return "ago_7";
}

RestoreLastGameController::RestoreLastGameController(std::shared_ptr<MainGameModel> mainModel)
    : _mainModel(std::move(mainModel)) {}

void RestoreLastGameController::run() {
    if (!_mainModel) return end();
    const nlohmann::json record = _mainModel->unfinishedGameRecord();
    // No record, or a game without a completed move: nothing to offer, the record stays.
    const auto phase = record.is_object() ? record.find("phase") : record.end();
    // The object test comes first, since only an object can be searched for the key. A phase that
    // is present but not an integer is not turned away here; it goes on to restore.
    if (!record.is_object() || phase == record.end() ||
        (phase->is_number_integer() &&
         phase->get<std::int64_t>() != UnfinishedGame::PHASE_PLAYING)) {
        return end();
    }
    _gameSessionInfo = UnfinishedGame::restore(record);
    if (!_gameSessionInfo) {
        Log::warn("RestoreLastGameController :: run :: the stored game is damaged; cleared");
        _mainModel->clearUnfinishedGame();
        return end();
    }
    const GameSessionInfoVO& session = *_gameSessionInfo;
    // The record is left in storage on this exit, unlike the damaged one above.
    if (!session.isHumanMadeAMove || !session.isThereAnyHumanAlive()) return end();
    if (session.gameEndNeedUpdateRating) {
        const auto me = session.getMyPlayerInfo();
        // The rating change if this player loses, negative when points would go. It later decides
        // the dialog's figures and whether declining is scored; without a player of one's own it
        // is 0, and declining only clears the record.
        _ratingLose = me ? session.getPlayerRatingDeltaIf(-1, me->color) : 0;
    }
    // Held until showOffer has opened the dialog, so the screen takes no input in between.
    LockScreen::lock();
    EnterFramePlayer::addSingleExecFunc(
        Callback<>(shared_from_this(), &RestoreLastGameController::showOffer));
}

void RestoreLastGameController::showOffer() {
    const GameSessionInfoVO& session = *_gameSessionInfo;
    const std::string_view type =
        session.gameIndex == GameSessionInfoVO::GAME_CHESS2 ? GameTypes::CHESS2 : GameTypes::TRIVOK;
    _engine = makeGameEngine(type, nullptr, EngineParams{0});
    _engine->reset();
    _engine->applyPosition(session.restoreMoves.value_or(""));

    // The clock is in milliseconds and the stored time in seconds, hence the division. A game
    // begun 7300 s ago gets "ago_5".
    const std::int64_t age = Loop::main().utcMillis() / 1000 - session.createObjectUnixTime;
    DialogsManager& dialogs = *DialogsManager::instance();
    dialogs.clearStack();
    dialogs.closeAllDialogs();
    // The dialog's answer keeps this controller alive until it comes: nothing else holds it
    // once it has left the registry.
    const auto self = shared_from_this();
    // The offer quotes what leaving really costs: no more than the rating itself.
    const auto me = session.getMyPlayerInfo();
    const int points = me ? ELORatingUtils::pointsLost(_ratingLose, me->pvpRating) : 0;
    DialogRestoreGame::show({_gameSessionInfo, _engine, -points, LanguageManager::get(ageKey(age)),
                             Callback<bool>::unowned([self](bool goOn) { self->onResult(goOn); }),
                             _ratingLose < 0});
    LockScreen::unlock();
}

void RestoreLastGameController::onResult(bool goOn) {
    if (goOn) {
        // Listeners take the session pointer by reference, so they are handed a local copy and
        // can't change the member.
        auto session = _gameSessionInfo;
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, session);
    } else if (_ratingLose < 0) {
        // Needs the model and the engine, which end() releases, so the scoring must come before
        // it.
        _mainModel->gameEndedCalculateResult(true, _gameSessionInfo, _engine.get());
        // Left to the frame player instead of being raised here; the callback captures nothing, so
        // it does not depend on this controller still existing.
        EnterFramePlayer::addSingleExecFunc(Callback<>::unowned(
            [] { EVENTS::instance().dispatch(EVENTS::ev_USER_MODEL_CAHNGED); }));
    } else {
        _mainModel->clearUnfinishedGame();
    }
    end();
}

void RestoreLastGameController::end() {
    // Unregistering may drop the last owner, so this pointer keeps the object alive until the
    // function returns. Locking the weak pointer gives null where shared_from_this would throw for
    // an object without a shared owner.
    const auto keep = weak_from_this().lock();
    _engine.reset();
    _mainModel.reset();
    SystemManager::instance()->controllerUnregister<RestoreLastGameController>();
}

}  // namespace trivok
