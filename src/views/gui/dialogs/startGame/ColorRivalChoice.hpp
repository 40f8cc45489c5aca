#pragma once
// Who plays one colour in a new game (you, another person or the computer), linked with the
// choices of the other two colours so that a change corrects them: online exactly one colour is
// yours and at least one is another person's, at this device at least one is another person's.
// The side chooser of the new-game dialog shows one of these; every correction goes through the
// corrected choice's own setter, so its rules and its change callback run too.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class ColorRivalChoice {
  public:
    static constexpr int PLAYER_YOU = 0;
    static constexpr int PLAYER_HUMAN = 1;
    static constexpr int PLAYER_AI = 2;
    static constexpr int MODE_SINGLE = 0;
    static constexpr int MODE_MULTIPAYER = 1;
    static constexpr int GAME_CHESS2 = 0;
    static constexpr int GAME_TRIVOK = 1;
    static constexpr int INDEX_RED = 1;

    ColorRivalChoice(int index, Colour color) : index(index), color(color) {}

    // The two other choices, in the order the rules walk them.
    void connect(std::shared_ptr<ColorRivalChoice> first, std::shared_ptr<ColorRivalChoice> second);
    void update(int game, int mode);

    [[nodiscard]] int selected() const { return _selected; }
    // Stores the value; when it changed, runs the rules (unless ignoreConflicts) and then the
    // change callback.
    void setSelected(int value);

    // Red does not play chess for two, and your own colour is no choice at this device.
    [[nodiscard]] bool isActual() const;
    // The seat number as text: white 1, black 2 in chess for two (red none); 1, 2, 3 white, red,
    // black in chess for three.
    [[nodiscard]] std::string playerDisplayNumber() const;

    const int index;
    const Colour color;
    int currentGame = GAME_CHESS2;
    int currentMode = MODE_SINGLE;
    bool ignoreConflicts = false;
    std::function<void(ColorRivalChoice&)> onChange;

  private:
    void resolveConflicts();
    [[nodiscard]] int count(int value) const;
    // Sets the first actual other choice holding `from` to `to`; false when there is none.
    bool changeFirst(int from, int to);

    int _selected = PLAYER_YOU;
    std::array<std::weak_ptr<ColorRivalChoice>, 2> _connected;
};

}  // namespace trivok
