#pragma once
// The game's developer panel: the buttons that copy and paste the current game's moves, force or
// sample the computer's search depth, change the player's rating, print the board and print the
// game as a line of the opening book. What it says is logged and, outside test runs, toasted.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/debug/ModeratorCheatPanelBase.hpp"

namespace trivok {

class CheatGame;
class GameEngine;

class ModeratorCheatPanel final : public ModeratorCheatPanelBase {
  public:
    static constexpr Millis TOAST_MS = 500;
    static constexpr int DEPTH_SAMPLES = 20;
    static constexpr int PASTE_PAUSE_MS = 500;
    static constexpr int RATING_STEP = 100;
    // The forced depths in the order the toggle steps through them; 0 lets the bridge choose.
    static constexpr std::array<int, 5> DEPTHS = {0, 3, 4, 5, 6};

    // The board editor's cell selection switch, read by the move command.
    static inline bool DEBUG_CONSTRUCTOR_SELECTCELLS = false;
    // The game being played, or none; the game flow sets it.
    static inline std::function<std::shared_ptr<CheatGame>()> currentGame;

    static const std::shared_ptr<ModeratorCheatPanel>& getInstance();
    // Lets the panel go (tests start each run afresh).
    static void resetInstance();

    [[nodiscard]] std::vector<CheatButton> buttonsConfig() const override;

    void openAutolog();
    void copyPos();
    void pastePos();
    void toggleDepths();
    void traceDepths();
    void ratingChange(int delta);
    void traceField();
    void toggleFieldConstructMode();
    void generateOpeningString();

    // The game as the opening book writes a line: three digits for each cell of each move, a
    // promotion's piece dropped, a skipped turn as 000000.
    static std::string openingLine(std::string_view moves);
    // Whether `moves` is a whole game that `mirror`'s rules accept from the start position.
    static bool isPlayablePosition(const GameEngine& mirror, std::string_view moves);

    // The last thing the panel said.
    [[nodiscard]] const std::string& lastMessage() const { return _lastMessage; }

  private:
    ModeratorCheatPanel() = default;
    void say(const std::string& text);
    // The current game with its mirror engine, or none after saying "No game".
    std::shared_ptr<CheatGame> gameOrSay(std::string_view action);

    std::string _lastMessage;
};

}  // namespace trivok
