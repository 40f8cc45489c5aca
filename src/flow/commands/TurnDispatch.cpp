/*
 * Maps the seat that is to move onto a kind of turn command, queues it, and passes the queue's
 * answer back to the caller.
 */
#include "flow/commands/TurnDispatch.hpp"

#include "framework/utils/Log.hpp"
#include "model/vo/GameSessionInfoVO.hpp"

namespace trivok {

TurnCommand TurnDispatch::moverCommand(const GameSessionInfoVO& session, const PlayerInfo& mover) {
    // Outside PvP `isMe` plays no part: a seat that is not a computer's waits at this device.
    if (!session.isPvP) return mover.isAI() ? TurnCommand::MoveAI : TurnCommand::WaitMove;
    if (mover.isMe) return TurnCommand::WaitMove;
    // Computer seats are played by the host's device; everyone else's by their own.
    if (mover.isAI() && session.isPVPCreatedByMe) return TurnCommand::MoveAI;
    // Also reached by a computer seat when this device did not create the room.
    return TurnCommand::WaitPvPMove;
}

bool TurnDispatch::queueMover(CommandsManager& queue, const GameSessionInfoVO& session,
                              const PlayerInfo* mover) {
    if (!mover) {
        Log::error("TurnDispatch :: queueMover :: no seat for the colour to move");
        return false;
    }
    const TurnCommand kind = moverCommand(session, *mover);
    return queue.addTurnCommand(kind, std::nullopt, kind == TurnCommand::MoveAI ? AI_DELAY_MS : 0);
}

}  // namespace trivok
