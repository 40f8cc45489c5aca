#pragma once
// The five sounds of the game: a move by the computer or a remote player ("moved"), such a move
// giving check ("movedWarn"), a clock running out ("time"), a player out or the game over
// ("over") and an opponent arriving in the waiting room ("beep"). Callers play a sound only when
// the player's sound setting for the kind of game allows it.

#include <array>
#include <string>
#include <string_view>

namespace trivok {

class GameSounds {
  public:
    static constexpr std::string_view BEEP = "beep";
    static constexpr std::string_view MOVED = "moved";
    static constexpr std::string_view MOVEDWARN = "movedWarn";
    static constexpr std::string_view OVER = "over";
    static constexpr std::string_view TIME = "time";
    static constexpr std::array<std::string_view, 5> ALL = {BEEP, MOVED, MOVEDWARN, OVER, TIME};

    // Registers the five sounds from the WAV files of that name in the folder that ships them;
    // answers false when one of them cannot be read (the others are still registered).
    static bool init(const std::string& folder);
    // Plays the sound of that name; answers whether it sounded.
    static bool playSound(std::string_view name);
};

}  // namespace trivok
