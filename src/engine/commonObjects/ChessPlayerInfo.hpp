#pragma once
// One player as an engine sees it: in the game or out, how and when it went out, and its place.

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class ChessPlayerInfo {
  public:
    ChessPlayerInfo() = default;
    explicit ChessPlayerInfo(Colour colour) : color(colour), isAlive(true) {}

    Colour color = 0;
    bool isAlive = false;
    bool staleMated = false;
    bool checkMated = false;
    // Index in the move list of the mating move; an undo to that count brings the player back.
    int checkMatedAtMove = 0;
    Colour checkMatedByPlayer = 0;
    int staleMatedAtMove = 0;
    // 0 is the best; 0 while in the game.
    int place = 0;
    // An elimination by mate or stalemate waiting for its confirmation (three players).
    bool isNeedDeathConfirm = false;
};

}  // namespace trivok
