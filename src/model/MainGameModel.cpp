/*
 * Takes one game from its start to its result: makes the model, prepares the seats, rates the
 * outcome and keeps the save and the statistics. `gameStarted` creates the model and leaves the
 * rest to the loop; `startCurrentGame` initialises it, and its callback `onGameModelReady`
 * prepares the seats, sets the state and announces the game. `gameEndedCalculateResult` closes the
 * session once, writing places and ratings into the shared `GameSessionInfoVO`, from which the
 * statistics are then taken. The current model can be gone by the time a later step runs, so those
 * steps test it again. Saving goes through `store()`, and is skipped while that gives null.
 */
#include "model/MainGameModel.hpp"

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/core/net/pvp/PvPServiceEx.hpp"
#include "model/PeerGameActions.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/worker/OpeningsModel.hpp"
#include "engine/base/GameEngine.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/ArrayUtil.hpp"
#include "framework/utils/ELORatingUtils.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/MathUtil.hpp"
#include "model/AssetLib.hpp"
#include "model/ModelGame02Chess2.hpp"
#include "model/ModelGame03Trivok.hpp"
#include "model/StatController.hpp"
#include "model/highscore/HighscoreManager.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "model/vo/UnfinishedGame.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {

// Gives the constructors of the different game models one signature, so that they can stand in one
// table.
template <class Model>
std::shared_ptr<ModelGameXXBase> makeGameModel(const std::shared_ptr<MainGameModel>& main) {
    return std::make_shared<Model>(main);
}

constexpr int COLOUR_SHUFFLE_PASSES = 3;
constexpr int AI_RATING_STEP = 5;
// An alias that begins with this, such as "Player 17", counts in `nameSeat` as the default one,
// and the seat shows the "side_you" text.
constexpr std::string_view DEFAULT_ALIAS = "Player ";

}  // namespace

// The session's `gameIndex` picks the entry, and the statistics are stored under the same number,
// so the order must not change: 0 makes `ModelGame02Chess2`, 1 makes `ModelGame03Trivok`.
const std::array<MainGameModel::GameModelFactory, 2> MainGameModel::gameModelClasses = {
    &makeGameModel<ModelGame02Chess2>, &makeGameModel<ModelGame03Trivok>};

MainGameModel::MainGameModel(std::shared_ptr<MobileConfigVO> config)
    : BaseGameModel(std::move(config)) {}

bool MainGameModel::init(Callback<double> progress) {
    // Kept in a member because the openings start loading only when the timer fires, after this
    // method has returned.
    _progress = std::move(progress);
    _openings = std::make_shared<OpeningsModel>();
    const auto self = std::static_pointer_cast<MainGameModel>(shared_from_this());
    Loop::main().setTimeout(OPENINGS_INIT_DELAY, Callback<>(self, &MainGameModel::loadOpenings));
    return true;
}

void MainGameModel::loadOpenings() {
    _openings->init(AssetLib::byteFiles(), [progress = _progress](double p) { progress(p); });
}

void MainGameModel::applyProfileField(std::string_view key, int value) {
    if (key == "userHints") {
        userHints = value;
        return;
    }
    BaseGameModel::applyProfileField(key, value);
}

// Made at the first call that finds a server, since there may be none yet when the model is built.
// Until then the result is null, which callers must test. A store that is already set is kept.
GameSaveStore* MainGameModel::store() {
    if (!saveStore && SystemManager::instance()->server()) {
        saveStore = std::make_shared<ServerGameSaves>();
    }
    return saveStore.get();
}

// -- starting a game ------------------------------------------------------------------------

void MainGameModel::gameStarted(std::shared_ptr<GameSessionInfoVO> session) {
    if (!session) return;
    if (currentGameModel) destroyCurrentLevelModel();
    // A negative index turns into a huge number in this cast, so the single comparison below
    // refuses it too.
    const auto index = static_cast<std::size_t>(session->gameIndex);
    if (index >= gameModelClasses.size()) {
        Log::error("MainGameModel :: gameStarted :: no game of index ", session->gameIndex);
        return;
    }
    const auto self = std::static_pointer_cast<MainGameModel>(shared_from_this());
    currentGameModel = gameModelClasses[index](self);
    EVENTS::instance().dispatch(EVENTS::ev_SCREEN_LOCK);
    // The delay of 0 lets this call return before the model is initialised from the loop. If the
    // game is destroyed in between, `startCurrentGame` finds no model and does nothing.
    Loop::main().setTimeout(
        0, Callback<>(self, [session](MainGameModel& model) { model.startCurrentGame(session); }));
}

void MainGameModel::startCurrentGame(std::shared_ptr<GameSessionInfoVO> session) {
    if (!currentGameModel) return;
    const auto self = std::static_pointer_cast<MainGameModel>(shared_from_this());
    currentGameModel->init(std::move(session), Callback<>(self, &MainGameModel::onGameModelReady));
}

void MainGameModel::onGameModelReady() {
    if (!currentGameModel || !currentGameModel->gameSessionInfo) return;
    const auto session = currentGameModel->gameSessionInfo;
    // Comes before the seats are prepared, because `initPlayersNames` saves a local game together
    // with `gameTimeDuration()`.
    gameSessionStarted(0);
    initPlayersNames();
    if (session->isPvP) {
        const auto service = PvPServiceEx::instance();
        if (session->isPVPCreatedByMe) {
            // `initPlayersNames` has just drawn the colours and noted each change in `clrs`, so it
            // must run before this message. With no random draw the list is empty.
            const auto swaps = session->pvpGameData ? session->pvpGameData->clrs
                                                    : std::vector<std::pair<Colour, Colour>>{};
            service->sendGameMessage(PeerGameActions::GAMEINIT,
                                     PeerGameActions::gameInitData(swaps));
        }
        service->sendIAmReadyToPlay();
    }
    // An online game stays in the waiting state until `gamePvPReadyToClick` moves it on; any other
    // is in play at once.
    state = session->isPvP ? GameStates::WAIT_PVP_START : GameStates::IN_GAME;
    gameSessionStarted(session->isRestoredGame ? session->restoreeTimeDuration : 0);
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MODE_CHANGE, std::shared_ptr(session));
    if (session->isRestoredGame) {
        const GameEngine* engine = currentGameModel->engine();
        // Outside `GAME_CHESS2` the mark follows the number of opponents still alive: three
        // players alive give 3 - 1 = 2, two give 1.
        const int n = session->gameIndex == GameSessionInfoVO::GAME_CHESS2 || !engine
                          ? 1
                          : engine->playersAliveCount() - 1;
        EVENTS::instance().dispatch(EVENTS::ev_FIELD_REDRAW);
        EVENTS::instance().dispatch(EVENTS::ev_FIELD_SELECTLASTMOVE, LastMoveMark{n});
    }
    if (const auto stat = SystemManager::instance()->controllerGet<StatController>()) {
        stat->incrementGamesPlayed();
    }
}

void MainGameModel::gamePvPReadyToClick() {
    state = GameStates::IN_GAME;
    // Starts the session again from 0, so that the wait for the other players is not counted as
    // playing time.
    gameSessionStarted(0);
    if (currentGameModel) currentGameModel->pvpEveryoneIsReady();
}

// -- seats ----------------------------------------------------------------------------------

void MainGameModel::initPlayersNames() {
    if (!currentGameModel || !currentGameModel->gameSessionInfo) return;
    GameSessionInfoVO& session = *currentGameModel->gameSessionInfo;
    // A restored game keeps the colours, names and clocks it came with; the steps below would
    // overwrite them.
    if (session.isRestoredGame) return;
    session.gameOver = false;
    session.gameEndIsDraw = false;
    session.gameEndTimeSecondsSpent = 0;
    session.gameEndHasCheated = false;
    session.isHumanMadeAMove = false;
    // The host begins with fresh data, so that pairs of an earlier draw are not sent along with
    // the new ones. A joiner's data stays, because it holds the host's draw.
    if (session.isPvP && session.isPVPCreatedByMe) session.pvpGameData = PvPGameData{};
    session.gameEndNeedUpdateRating = session.isPvP || !session.getHumanEnemy(1);
    if (session.isRandomColor != 0) {
        if (session.isPvP && !session.isPVPCreatedByMe)
            applyHostColours(session);
        else
            drawRandomColours(session);
    }
    // Must follow the colour draw, since `nameSeat` builds some names from the seat's colour.
    for (const auto& seat : session.players) {
        seat->reset();
        nameSeat(session, *seat);
        // The limit is a position in a table of minutes: an entry of 10 gives 600 seconds.
        // Position 0, a negative one (huge after the cast) or one past the end sets no time.
        const auto limit = static_cast<std::size_t>(session.timeLimit);
        if (limit > 0 && limit < GConfig::timesForGame.size()) {
            seat->setTimeSecondsRemain(GConfig::timesForGame[limit] * 60);
        }
    }
    // An online start erases the record of an unfinished game; a local start replaces it with this
    // game in its starting phase.
    if (session.isPvP) {
        if (GameSaveStore* saves = store()) {
            saves->writeUnfinished(nullptr, 0, UnfinishedGame::PHASE_CLEARED, nullptr);
        }
    } else {
        saveGameNotFinished(*currentGameModel, UnfinishedGame::PHASE_STARTED, nullptr);
    }
}

void MainGameModel::drawRandomColours(GameSessionInfoVO& session) {
    std::vector<Colour> pool = {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK};
    if (session.players.size() == 3) pool.push_back(ChessCodes::COLOR_RED);
    ArrayUtil::shuffled(pool, Loop::main().random(), COLOUR_SHUFFLE_PASSES);
    const bool host = session.isPvP && session.pvpGameData;
    // Colours are taken from the back of the pool and removed, so no two seats get the same one: a
    // pool of white, red, black gives the first seat black, the second red and the third white.
    for (const auto& seat : session.players) {
        if (pool.empty()) break;
        // Noted before the seat changes, because the joiner finds the seat by its old colour.
        if (host) session.pvpGameData->clrs.emplace_back(seat->color, pool.back());
        seat->color = pool.back();
        pool.pop_back();
    }
}

// A joiner's seats take the host's draw as one mapping: each pair names a seat by the colour it
// had before the draw.
void MainGameModel::applyHostColours(GameSessionInfoVO& session) {
    if (!session.pvpGameData) return;
    // Every seat is looked up before one is recoloured. With the pairs white to black and black to
    // white, recolouring at once would leave two black seats, and the second lookup could turn the
    // first seat back to white.
    std::vector<std::pair<std::shared_ptr<PlayerInfo>, Colour>> moves;
    for (const auto& [before, after] : session.pvpGameData->clrs)
        if (const auto seat = session.getPlayerByColor(before)) moves.emplace_back(seat, after);
    for (const auto& [seat, after] : moves)
        seat->color = after;
}

void MainGameModel::nameSeat(const GameSessionInfoVO& session, PlayerInfo& seat) {
    if (seat.isAI()) {
        // The table holds a low and a high rating for each game: game 0 uses entries 0 and 1, game
        // 1 entries 2 and 3. The clamp keeps other indexes inside it.
        const auto form = static_cast<std::size_t>(std::clamp(session.gameIndex, 0, 1));
        const double low = GConfig::aiRatingsRange[2 * form];
        const double high = GConfig::aiRatingsRange[2 * form + 1];
        // The session's strength: a joiner's computer seat carries none of its own.
        const double strength =
            std::isfinite(session.aiDifficult) ? std::clamp(session.aiDifficult, 0.0, 1.0) : 0;
        seat.pvpName =
            LanguageManager::get("side_computer") + " " + PlayerInfo::colourName(seat.color);
        // The strength runs from 0 at the low end to 1 at the high end: between 800 and 1600, a
        // strength of 0.5 gives 1200.
        seat.pvpRating = MathUtil::roundNumber(low + (high - low) * strength, AI_RATING_STEP);
        return;
    }
    // What follows writes this user's rating and name, which do not belong on a remote player's
    // seat.
    if (session.isPvP && !seat.isMe) return;
    seat.pvpRating = userRating();
    const bool defaultAlias = myAliasName().starts_with(DEFAULT_ALIAS);
    if (session.isPvP || session.getHumanPlayersCount() <= 1) {
        if (defaultAlias) seat.pvpName = LanguageManager::get("side_you");
        return;
    }
    // Several people at one device are told apart by colour: the first capital X in the text gives
    // way to a space, and the colour name is added.
    std::string human = LanguageManager::get("side_human");
    if (const auto x = human.find('X'); x != std::string::npos) human.replace(x, 1, " ");
    seat.pvpName = human + PlayerInfo::colourName(seat.color);
}

// -- results --------------------------------------------------------------------------------

void MainGameModel::gameEndedCalculateResult(bool giveUp,
                                             std::shared_ptr<GameSessionInfoVO> session,
                                             GameEngine* engine) {
    if (!session && currentGameModel) session = currentGameModel->gameSessionInfo;
    if (!engine && currentGameModel) engine = currentGameModel->engine();
    if (!session || !engine) return;
    if (session->gameOver) {
        Log::log("MainGameModel :: gameEndedCalculateResult :: already calculated");
        return;
    }
    // Set before the work begins, so that a repeated call returns above; otherwise the rating
    // would change and the game be counted twice.
    session->gameOver = true;
    gameSessionPause(false);
    gameSessionEnded();
    const auto me = session->getMyPlayerInfo();
    // Place 0 is the best. Giving up takes the last place among those still alive: 2 of three
    // players, 1 of two.
    if (giveUp && me)
        engine->getPlayerInfoByColor(me->color).place = engine->playersAliveCount() - 1;
    // A mate, a time-out or a give-up decides the game before any draw rule is asked.
    const bool decided =
        giveUp || engine->playersAliveCount() <= 1 ||
        (session->gameIndex == GameSessionInfoVO::GAME_CHESS2 && engine->isCheckMate());
    const bool draw = !decided && (engine->isStaleMate() || engine->is3PositionRepeatsDraw() ||
                                   engine->canDemandDraw() != 0);
    // A local game against another person leaves the user's stored rating alone.
    const bool rated = session->isPvP || !session->getHumanEnemy(1);
    session->gameEndTimeSecondsSpent = gameTimeDuration();
    session->gameEndIsDraw = draw;
    for (const auto& seat : session->players) {
        seat->place = engine->getPlayerInfoByColor(seat->color).place;
        // The rating is carried through the opponents in turn, so a game of three counts as two
        // duels: the seat in place 1 loses to place 0 and beats place 2. Opponents count with
        // `pvpRating`, which this loop leaves unchanged, so results already worked out do not
        // affect later seats.
        double rating = seat->pvpRating;
        for (const auto& other : session->players) {
            if (other == seat) continue;
            // Asked of the engine, because the other seat may come later in the loop and not have
            // its place yet.
            const int otherPlace = engine->getPlayerInfoByColor(other->color).place;
            if (otherPlace < seat->place) {
                rating = ELORatingUtils::calcLose(rating, other->pvpRating);
            } else if (otherPlace == seat->place) {
                rating = ELORatingUtils::calcDraw(rating, other->pvpRating);
            } else {
                rating = ELORatingUtils::calcWin(rating, other->pvpRating);
            }
        }
        // The fraction is dropped and the result held at 0 or more, and the change is taken from
        // that whole number: 1187.9 after a start at 1200 gives 1187 and -13.
        seat->gameEndRating = std::max(0, static_cast<int>(rating));
        seat->gameEndRatingDelta = seat->gameEndRating - seat->pvpRating;
        if (!rated || seat != me) continue;
        // A gain made with cheating is withheld, while a loss still counts. The other branch
        // clears the flag, so after a rated game it stays true only if a gain was withheld.
        if (seat->gameEndRatingDelta > 0 && session->gameEndHasCheated) {
            seat->gameEndRatingDelta = 0;
            seat->gameEndRating = seat->pvpRating;
        } else {
            session->gameEndHasCheated = false;
            storeUserRating(seat->gameEndRating);
        }
    }
    if (GameSaveStore* saves = store()) {
        saves->writeUnfinished(nullptr, 0, UnfinishedGame::PHASE_CLEARED, nullptr);
    }
    // Comes last, because it reads the places, the rating changes and the user's new rating set
    // above.
    updateStatistics(*session);
}

void MainGameModel::storeUserRating(int rating) {
    setUserRating(rating);
    const auto server =
        std::dynamic_pointer_cast<MyServerManager>(SystemManager::instance()->server());
    if (server) server->saveGameModelData(*this);
}

void MainGameModel::updateStatistics(const GameSessionInfoVO& session) {
    const auto me = session.getMyPlayerInfo();
    if (!me) {
        Log::error("MainGameModel :: updateLeaderboards :: getMyPlayerInfo is null");
        return;
    }
    const bool shared = !session.isPvP && session.getHumanEnemy(1);
    bool myDraw = session.gameEndIsDraw && me->place == 0;
    // In `GAME_TRIVOK` a shared first place is a draw as well: places 0, 0 and 2 have no seat in
    // place 1, whereas 0, 1 and 2 give a clear winner.
    if (session.gameIndex == GameSessionInfoVO::GAME_TRIVOK && me->place == 0) {
        myDraw = myDraw || std::none_of(session.players.begin(), session.players.end(),
                                        [](const auto& seat) { return seat->place == 1; });
    }
    // Playing time is added up under index 0 for both games; the other counters go under the
    // game's own index.
    gameStatisticChange(0, "time", session.gameEndTimeSecondsSpent);
    if (!shared && me->gameEndRatingDelta != 0) {
        HighscoreManager::updateTotalRating(userRating(), me->gameEndRatingDelta);
    }
    gameStatisticChange(session.gameIndex, "play", 1);
    int won = -1;
    if (!shared) {
        // Place 0 counts as a win or a draw and a higher place as a loss, so one game never adds
        // to two of these counters.
        if (me->place == 0 && !myDraw) {
            gameStatisticChange(session.gameIndex, "win", 1);
            won = 1;
        }
        if (me->place > 0) gameStatisticChange(session.gameIndex, "lose", 1);
        if (myDraw) gameStatisticChange(session.gameIndex, "draw", 1);
    }
    // Read after the counters above have changed, so the totals include this game.
    HighscoreManager::updateTotalGamesPlayedAndWon(
        gameStatistic(0, "play") + gameStatistic(1, "play"),
        gameStatistic(0, "win") + gameStatistic(1, "win"), 1, won);
}

void MainGameModel::updateGameSessionPlacesFromEngine() {
    if (!currentGameModel || !currentGameModel->gameSessionInfo) return;
    const GameEngine* engine = currentGameModel->engine();
    if (!engine) return;
    for (const auto& seat : currentGameModel->gameSessionInfo->players) {
        seat->place = engine->getPlayerInfoByColor(seat->color).place;
    }
}

// Works out no result: the dialog gets the session as it stands, so `gameEndedCalculateResult`
// must come first for it to hold places and ratings.
void MainGameModel::gameOver(bool showDialog) {
    state = GameStates::ENDING_GAME;
    if (showDialog && currentGameModel) showFinishDialog(currentGameModel->gameSessionInfo);
}

void MainGameModel::destroyCurrentLevelModel() {
    // The member is emptied before `destroy` runs, so code called from there finds no current game
    // and cannot destroy it a second time.
    if (const auto model = std::move(currentGameModel)) model->destroy();
    currentGameModel = nullptr;
    state = GameStates::GLOBAL_MAP;
    // The empty session pointer tells listeners that no game is running; it has the same type as
    // the one sent at a start.
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MODE_CHANGE, std::shared_ptr<GameSessionInfoVO>{});
}

// -- the local save -------------------------------------------------------------------------

void MainGameModel::saveGameNotFinished(const ModelGameXXBase& model, int phase,
                                        const GameEngine* engine) {
    GameSaveStore* saves = store();
    if (!saves || !model.gameSessionInfo) return;
    // The engine is null for a game that has only just started.
    saves->writeUnfinished(model.gameSessionInfo.get(), gameTimeDuration(), phase, engine);
    // Every move on the board, the computer's as much as a person's, is on disk before the next
    // can be made: a kill then restores the board as it was seen, clocks included.
    if (phase == UnfinishedGame::PHASE_PLAYING) saves->flush();
}

void MainGameModel::gameStatisticChange(int gameIndex, std::string_view name, int delta) {
    if (GameSaveStore* saves = store()) saves->changeStatistic(gameIndex, std::string(name), delta);
}

// Gives a null value when there is no store, so callers must test for that before reading fields.
nlohmann::json MainGameModel::unfinishedGameRecord() {
    GameSaveStore* saves = store();
    return saves ? saves->readUnfinished() : nlohmann::json();
}

void MainGameModel::clearUnfinishedGame() {
    GameSaveStore* saves = store();
    if (!saves) return;
    saves->writeUnfinished(nullptr, 0, UnfinishedGame::PHASE_CLEARED, nullptr);
    // Written out at once; if the program were killed first, the old record would still be on disk
    // and could be restored.
    saves->flush();
}

int MainGameModel::gameStatistic(int gameIndex, std::string_view name) {
    GameSaveStore* saves = store();
    return saves ? saves->readStatistic(gameIndex, std::string(name)) : 0;
}

}  // namespace trivok
