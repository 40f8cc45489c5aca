#pragma once
// The choices behind the new-game dialog: game form, mode, a side per colour, random colours,
// the computer's strength and the time control, remembered in the storage group "dlgsett" (the
// sides per mode and game form, strength and random colours shared, the time per mode), and the
// new game's record filled from them.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "views/gui/dialogs/startGame/ColorRivalChoice.hpp"

namespace trivok {

class BaseGameModel;
class GameSessionInfoVO;

class StartGameSetup {
  public:
    static constexpr const char* FILE = "dlgsett";
    static constexpr int TIME_CONTROLS = 4;
    static constexpr int DEFAULT_TIME = 2;
    static constexpr double DEFAULT_AI = 0.5;

    // Who owns this device, for the owner's seat.
    struct Owner {
        std::string name;
        std::string photoUrl;
        int rating = 0;
        std::optional<std::string> uid;
        std::optional<std::string> platform;
    };

    StartGameSetup();

    // Stored game form and mode (defaults: chess for two, at this device).
    [[nodiscard]] static int settingGameType();
    static void setSettingGameType(int value);
    [[nodiscard]] static int settingGameMode();
    static void setSettingGameMode(int value);
    [[nodiscard]] int settingRandomColors() const;
    // Writes nothing while a room is chosen.
    void setSettingRandomColors(int value);

    // Gives every choice the current form and mode.
    void updateChoices();
    // The stored sides of the current mode and form, applied without corrections.
    void settingPlayersLoad();
    void settingPlayersSave() const;
    // Whether the sides of the current mode and form are a combination the choosers allow.
    [[nodiscard]] bool combinationKeepsRules() const;
    void settingSettingsLoad();
    void settingSettingsSave() const;

    // The choices taken for the current form, in seat order.
    [[nodiscard]] std::vector<std::shared_ptr<ColorRivalChoice>> takenChoices() const;
    [[nodiscard]] std::shared_ptr<GameSessionInfoVO> createGameSessionInfoVO(
        const Owner& owner) const;
    // The start at this device: the record goes to the game flow with "start_game_click".
    void startAtThisDevice(const Owner& owner) const;
    // The owner as the application model knows them (the name and picture are chosen and
    // stored on first asking).
    [[nodiscard]] static Owner ownerOf(BaseGameModel& model);

    int currentGame = ColorRivalChoice::GAME_CHESS2;
    int currentMode = ColorRivalChoice::MODE_SINGLE;
    int currentTime = DEFAULT_TIME;
    double aiValue = DEFAULT_AI;  // the slider, 0 to 1, unrounded
    bool randomColors = false;
    bool roomChosen = false;
    bool flagIgnoreSavePlayers = false;
    bool flagIgnoreSaveSettings = false;
    // White, red, black: the order of the layout and of the stored keys' letters.
    std::array<std::shared_ptr<ColorRivalChoice>, 3> choices;

  private:
    [[nodiscard]] std::string sideKey(const ColorRivalChoice& choice) const;
    [[nodiscard]] int sideDefault(const ColorRivalChoice& choice) const;
};

}  // namespace trivok
