#pragma once
// Who waits for the next move: the computer (on the host's device in an online game), a person
// at this device, or a remote player, whose device sends the move.

#include <optional>

#include "flow/commands/CommandsManager.hpp"

namespace trivok {

class GameSessionInfoVO;
class PlayerInfo;

class TurnDispatch {
  public:
    // The computer's turn begins this long after the turn's begin.
    static constexpr int AI_DELAY_MS = 100;

    // The kind of command for the mover's turn; the host is read afresh from the session.
    static TurnCommand moverCommand(const GameSessionInfoVO& session, const PlayerInfo& mover);
    // Queues that command; false when the mover has no seat or the kind has no command.
    static bool queueMover(CommandsManager& queue, const GameSessionInfoVO& session,
                           const PlayerInfo* mover);
};

}  // namespace trivok
