#pragma once
// Move texts of the three-player board: files "a" to "n" without i and j, ranks 1 to 12, and
// castling named by the rook's start cell. The forms are those of the two-player board.

#include "engine/commonObjects/NotationMove.hpp"

namespace trivok {

class TrivokNotationMove : public NotationMove {
  protected:
    std::string getCastlingMove(const ChessMoveInfo& move) const override;
    std::string getXString(Cell cell) const override;
    std::string getYString(Cell cell) const override;
};

}  // namespace trivok
