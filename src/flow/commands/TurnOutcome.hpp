#pragma once
// What the turns of a person here and of the computer share when the mover's clock runs out: the
// "Time!" toast with the bottom message that waits for Continue, and what follows it (the end of
// the game, an immediate draw between computers, or the next turn).

#include <functional>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class BaseCommand;
class CommandsManager;
class GameSessionInfoVO;
class ModelGameXXBase;
class PlayerInfo;

class TurnOutcome {
  public:
    static constexpr int TOAST_MS = 2000;
    // The bottom message's count-down in an online game; a local one waits for the button.
    static constexpr int ONLINE_MESSAGE_MS = 3000;

    // Sends the mover's clock to the views; answers whether it has run out. A game without clocks
    // sends nothing and never runs out.
    static bool redrawClock(const PlayerInfo& mover);
    // `you` picks the text addressed to the device's own player.
    static void announceTimeOut(BaseCommand& command, const GameSessionInfoVO& session,
                                Colour colour, bool you,
                                std::function<void(BaseCommand&)> onContinue);
    // After Continue: a local game with no person alive or a single player left ends (a draw
    // when computers remain), as does an online game when `onlineEnds`; otherwise the next turn.
    static void continueAfterTimeOut(CommandsManager& queue, const GameSessionInfoVO& session,
                                     ModelGameXXBase& game, bool onlineEnds);
};

}  // namespace trivok
