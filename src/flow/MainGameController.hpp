#pragma once
// The main controller: one for the run. It turns the screens' requests on the bus into actions on
// the game model and the running game (start, restart and quit with their confirmations, hints and
// undos, the in-game menu's pause), answers the back key, pauses a game at this device while the
// application is in the background, and registers the game flow's run-long helpers.

#include <memory>
#include <string_view>

#include "framework/mvc/BaseGameController.hpp"
#include "framework/shared/EventData.hpp"

namespace trivok {

class GameSessionInfoVO;
class MainGameModel;
class ModelGameXXBase;
class ViewGameXXBase;

class MainGameController : public BaseGameController {
  public:
    explicit MainGameController(std::shared_ptr<BaseGameModel> model);

    // Hears the bus and the window's activation for the rest of the run, then registers the
    // settings, screen-idle and launch-statistics helpers, in that order.
    void init() override;
    void endGame(bool showDialog);

    [[nodiscard]] bool isStageDeActivated() const { return _isStageDeActivated; }
    // The in-game view now on the screen, if any.
    [[nodiscard]] static std::shared_ptr<ViewGameXXBase> ingameView();

    // Ends the run as the platform's exit request; the program's stop path writes the files.
    static void exitApplication();

  private:
    void subscribe();
    [[nodiscard]] std::shared_ptr<MainGameController> self();
    // The running game's model when it has a session; none between games.
    [[nodiscard]] std::shared_ptr<ModelGameXXBase> game() const;
    [[nodiscard]] static bool ratingAtStake(const GameSessionInfoVO& session);

    void onGlobMapAnimComplete();
    void onStartGameClick(std::string_view, std::shared_ptr<GameSessionInfoVO>& session);
    void onEveryoneReady();
    // The room's game messages, each let through only from the device that may send it.
    void onPvPIncoming(std::string_view, PvPMessage& message);
    void onPvPRoomConnected();
    void onPvPDeparture(std::string_view event, PeerDeparture& departure);
    void onChooseNewServer(std::string_view, HostElection& election);
    void onRelayGone(std::string_view, int& unsent);
    bool _gameInitTaken = false;
    void onGameOver();
    void onEndgameClosed();

    // A hint or an undo marks the game as helped, which costs it its rating: while the rating is
    // at stake the player confirms it first in a box with these texts.
    void confirmCheat(const GameSessionInfoVO& session, const char* messageKey,
                      const char* titleKey, void (MainGameController::*confirmed)(bool));
    void onHintClicked();
    void hintConfirmed(bool yes);

    void onUndoClicked();
    void undoConfirmed(bool yes);
    void onQueueEmptyForUndo();

    // Restart and quit share their confirmation; `restart` tells which one it is.
    void onRestartClicked(std::string_view, MenuAction& action);
    void onRestartFromEndGame();
    void onQuitClicked(std::string_view, MenuAction& action);
    void leaveGame(bool restart, Callback<> callback);
    void leaveConfirmed(bool yes, bool restart, Callback<> callback);
    void leaveNow(bool restart, bool scoreGiveUp, Callback<> callback);

    void onGameMenuOpening(std::string_view, GameMenuParams& params);
    void onGameMenuClosed();
    void pause(bool on);
    void onDeactivate();
    void onActivate();
    void onAllDialogsClosed();
    void dropUndoWait();
    [[nodiscard]] bool isLocalGame() const;

    void onBackButton();

    std::shared_ptr<MainGameModel> _mainModel;
    bool _isStageDeActivated = false;
    bool _mapShownOnce = false;
    // The window came back while a dialog was open: the game resumes when the last one closes.
    bool _heldByBackground = false;
};

}  // namespace trivok
