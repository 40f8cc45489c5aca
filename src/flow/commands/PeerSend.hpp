#pragma once
// The game actions this device tells the room's other devices: a move made here, a clock run out
// here, an elimination confirmed here. Nothing is sent for a game at this device.

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class GameSessionInfoVO;
class PlayerInfo;

struct PeerSend {
    static void move(const GameSessionInfoVO& session, const PlayerInfo& mover, Cell from, Cell to,
                     PieceBit piece);
    static void timeOut(const GameSessionInfoVO& session);
    static void confirm(const GameSessionInfoVO& session);
};

}  // namespace trivok
