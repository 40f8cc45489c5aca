#pragma once
// Move texts of the 8 by 8 board: files "a" to "h", ranks 1 to 8, and castling named by the
// rook's start cell.

#include "engine/commonObjects/NotationMove.hpp"

namespace trivok {

class Chess2NotationMove : public NotationMove {
  protected:
    std::string getCastlingMove(const ChessMoveInfo& move) const override;
    std::string getXString(Cell cell) const override;
    std::string getYString(Cell cell) const override;
};

}  // namespace trivok
