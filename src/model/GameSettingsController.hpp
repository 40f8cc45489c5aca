#pragma once
// The user's settings: sounds and vibration for online games and for games at this device, the
// screen-idle mode, the board colours, the piece set and the first-run flag. Nothing is cached:
// every property reads and writes the stored file "gamesett", so a read always gives the last
// value written, in this run or an earlier one, and a key never written gives its default.

#include <string_view>

namespace trivok {

class GameSettingsController {
  public:
    static constexpr std::string_view FILE_NAME = "gamesett";
    static constexpr bool DEFAULT_VIBRO_PVP = true;
    static constexpr bool DEFAULT_SOUNDS_PVP = true;
    static constexpr bool DEFAULT_VIBRO_SINGLE = false;
    static constexpr bool DEFAULT_SOUNDS_SINGLE = false;
    static constexpr int DEFAULT_INACTIVE = 0;
    static constexpr int DEFAULT_CELLS_COLOR = 0;
    static constexpr int DEFAULT_FIGURES_SKIN = 0;
    // The screen-idle modes: 0, 1 and 2.
    static constexpr int INACTIVE_MODES = 3;

    // Puts the stored board colours into the palette.
    GameSettingsController();

    [[nodiscard]] bool vibroPvP() const;
    void setVibroPvP(bool on);
    [[nodiscard]] bool soundsPvP() const;
    void setSoundsPvP(bool on);
    [[nodiscard]] bool vibroSingle() const;
    void setVibroSingle(bool on);
    [[nodiscard]] bool soundsSingle() const;
    void setSoundsSingle(bool on);

    // The stored idle mode; one outside 0 to 2 reads as the default.
    [[nodiscard]] int inactiveState() const;
    // Stores the mode and announces it ("idle_mode_changed"), changed or not.
    void setInactiveState(int mode);
    [[nodiscard]] int cellsColorIndex() const;
    // Stores a different index, puts it into the palette and announces it
    // ("cells_colors_changed"); an equal one, or one with no colours, does nothing.
    void setCellsColorIndex(int index);
    [[nodiscard]] int figuresSkinIndex() const;
    void setFiguresSkinIndex(int index);

    // True only at the very first read ever: the read itself stores false.
    [[nodiscard]] bool isTheFirstEverSession();
};

}  // namespace trivok
