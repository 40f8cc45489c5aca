#pragma once
// The dialog in which every new game is set up. Screen 0 chooses the game form and the mode;
// screen 1 who plays each colour, random colours, the computer's strength and the time control,
// and, online, the room (the room list and the online start fill the places kept for them).
// Every choice is remembered in "dlgsett" (StartGameSetup); OK on screen 1 at this device closes
// the dialog and starts the game with "start_game_click" while it flies out.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"
#include "views/gui/dialogs/startGame/StartGameSetup.hpp"

namespace trivok {

class ButtonCircleDialogBack;
class ButtonCircleDialogOK;
class CheckBoxClassical;
class CheckBoxWoodNarrow;
class ColorRivalPanel;
class GameSessionInfoVO;
class RoomsListContainer;
class Image;
class SliderGreen;
class StartGameBucketItem;
class TextPitWithButton;

class DialogStartGame : public BaseChessDialog {
  public:
    static constexpr int MODE_SINGLE = ColorRivalChoice::MODE_SINGLE;
    static constexpr int MODE_MULTIPAYER = ColorRivalChoice::MODE_MULTIPAYER;
    static constexpr int GAME_CHESS2 = ColorRivalChoice::GAME_CHESS2;
    static constexpr int GAME_TRIVOK = ColorRivalChoice::GAME_TRIVOK;
    static constexpr int PLAYER_YOU = ColorRivalChoice::PLAYER_YOU;
    static constexpr int PLAYER_HUMAN = ColorRivalChoice::PLAYER_HUMAN;
    static constexpr int PLAYER_AI = ColorRivalChoice::PLAYER_AI;

    // The reopening after an online game: straight to the online settings of its form.
    struct Params {
        bool gotoPvP = false;
        std::shared_ptr<GameSessionInfoVO> gi;
    };

    explicit DialogStartGame(ViewParams params = {});
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // The play button's request: a heavy dialog made behind the lock screen.
    static void openFromMenu();

    // Screen 1 steps back to screen 0; screen 0 closes without a game.
    void nativeClose() override;
    void destroy() override;

    [[nodiscard]] int screen() const { return _screen; }
    [[nodiscard]] const StartGameSetup& setup() const { return _setup; }
    // The online start locks and restores the choices around a room chosen from the list.
    StartGameSetup& setup() { return _setup; }

    // Where the online room list is built (its owner fills it), and the hooks the online start
    // sets: the list's refresh for a game form, a chosen room dropped, OK pressed online.
    // Whether a shown side chooser is on the computer: the strength applies only then.
    [[nodiscard]] bool hasComputerSeat() const;
    // The slider and its label, live or off with the choosers (`choosersOn`) and the sides.
    void updateStrengthEnabled(bool choosersOn = true);

    std::shared_ptr<SpriteEx> spContainerRooms;
    std::shared_ptr<RoomsListContainer> roomsList;
    std::shared_ptr<GameSessionInfoVO> chosenRoom;
    static inline std::function<void(DialogStartGame&, int game)> onlineRoomsRefresh;
    static inline std::function<void(DialogStartGame&)> onlineRoomDropped;
    static inline std::function<void(DialogStartGame&)> onlineStart;

    std::shared_ptr<StartGameBucketItem> spGameChess2, spGameTrivok, spModeSingle, spModeMulty;
    std::array<std::shared_ptr<ColorRivalPanel>, 3> rivals;  // white, red, black
    std::shared_ptr<CheckBoxClassical> chkRandomColors;
    std::shared_ptr<SliderGreen> sliderAI;
    std::array<std::shared_ptr<CheckBoxWoodNarrow>, StartGameSetup::TIME_CONTROLS> chkTime;
    std::shared_ptr<TextPitWithButton> spRoomJoinNumber;
    std::shared_ptr<ButtonCircleDialogOK> cmdOK;
    std::shared_ptr<ButtonCircleDialogBack> cmdBack;

  protected:
    void initGraphics() override;
    void animateHide() override;
    void onAnimateShowCompleted() override;
    void onCloseDialogButtonClicked() override;

  private:
    void initTiles();
    void initRivals();
    void initSettings();
    void switchToScreen(int screen);
    void layoutOnlineColumn();
    void setScreen1Visible(bool on);
    void onOK();
    void onBack();
    void onRandomColorsChanged();
    void onTimeSelected(int time);
    void onSliderChanged();
    void startAtThisDevice();
    void refreshTiles();
    [[nodiscard]] std::shared_ptr<TextField> heading(const char* name) const;

    StartGameSetup _setup;
    int _screen = 0;
    bool _startOnClose = false;
    std::shared_ptr<Image> _dotCurrent, _dotOther;
    Point _dotCurrentAt, _dotOtherAt;
};

}  // namespace trivok
