#pragma once
// The application's game model: one for the whole run. It reads the opening books at start-up,
// starts each game from a session record by creating that game form's model, names the seats and
// sets their clocks, computes a finished game's places and ratings, keeps the local statistics and
// the unfinished-game record, and holds the application state that the views read.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "bridge/GameFlowServices.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class GameEngine;
class GameSaveStore;
class GameSessionInfoVO;
class GameTurns;
class ModelGameXXBase;
class OpeningsModel;
class PlayerInfo;

// The application states, as the views compare them.
struct GameStates {
    static constexpr std::string_view GLOBAL_MAP = "global_map";
    static constexpr std::string_view STARTING_GAME = "starting_game";
    static constexpr std::string_view IN_GAME = "in_game";
    static constexpr std::string_view PAUSED = "paused";
    static constexpr std::string_view WAIT_PVP_START = "wait_pvp_start";
    static constexpr std::string_view ENDING_GAME = "game_ending";
};

class MainGameModel : public BaseGameModel, public GameOpenings {
  public:
    // The pause before the books are read, so the start-up step that makes the model can show.
    static constexpr Millis OPENINGS_INIT_DELAY = 30;

    using GameModelFactory =
        std::shared_ptr<ModelGameXXBase> (*)(const std::shared_ptr<MainGameModel>& main);
    // The per-game model by the session's game index: chess for two, chess for three.
    static const std::array<GameModelFactory, 2> gameModelClasses;

    explicit MainGameModel(std::shared_ptr<MobileConfigVO> config);

    // Makes the root of the books and reads them OPENINGS_INIT_DELAY ms later, handing their
    // progress to `progress` (1 once all are read). Answers true: the model reports its own
    // progress.
    bool init(Callback<double> progress) override;

    // The books, one child per game form; a book the asset library did not hand out is absent.
    [[nodiscard]] std::shared_ptr<OpeningsModel> openings() const override { return _openings; }

    // Drops the running game's model and makes the session's, which prepares its engines on the
    // next tick and then calls back into the seat initialisation.
    void gameStarted(std::shared_ptr<GameSessionInfoVO> session);
    // Every peer of the online game is ready: the game and its clock begin.
    void gamePvPReadyToClick();
    // Clears the result flags, draws random colours, names the seats, sets ratings and clocks; a
    // local game stores a phase-0 record. Nothing for a restored game.
    void initPlayersNames();
    // Places, draw and ratings of the finished game; the device user's rating is stored. Once per
    // game. Session and engine default to the running game's.
    void gameEndedCalculateResult(bool giveUp = false,
                                  std::shared_ptr<GameSessionInfoVO> session = nullptr,
                                  GameEngine* engine = nullptr);
    void updateGameSessionPlacesFromEngine();
    // State "game_ending"; the end dialog opens through `showFinishDialog` when asked.
    void gameOver(bool showDialog = true);
    void destroyCurrentLevelModel();

    // Writes the unfinished-game record of `model`'s session in `phase` with `engine`'s moves.
    // A record in play (phase 1) is flushed at once.
    void saveGameNotFinished(const ModelGameXXBase& model, int phase, const GameEngine* engine);
    // Adds `delta` to a statistics counter, never below 0, and writes the save.
    void gameStatisticChange(int gameIndex, std::string_view name, int delta);
    // The stored unfinished-game record as it is (null for none), and its clearing.
    [[nodiscard]] nlohmann::json unfinishedGameRecord();
    void clearUnfinishedGame();
    [[nodiscard]] int gameStatistic(int gameIndex, std::string_view name);

    std::shared_ptr<ModelGameXXBase> currentGameModel;
    // The local save that holds the record and the counters; the server client's when unset.
    std::shared_ptr<GameSaveStore> saveStore;
    // How the games' turns run; the program gives the game flow's (see GameTurns.hpp).
    std::shared_ptr<GameTurns> turns;
    // Opens the end-of-game dialog; the screens set it.
    Callback<std::shared_ptr<GameSessionInfoVO>> showFinishDialog;
    int userHints = 0;

  protected:
    void applyProfileField(std::string_view key, int value) override;

  private:
    void loadOpenings();
    void startCurrentGame(std::shared_ptr<GameSessionInfoVO> session);
    void onGameModelReady();
    void applyHostColours(GameSessionInfoVO& session);
    void drawRandomColours(GameSessionInfoVO& session);
    void nameSeat(const GameSessionInfoVO& session, PlayerInfo& seat);
    void storeUserRating(int rating);
    void updateStatistics(const GameSessionInfoVO& session);
    GameSaveStore* store();

    Callback<double> _progress;
    std::shared_ptr<OpeningsModel> _openings;
};

}  // namespace trivok
