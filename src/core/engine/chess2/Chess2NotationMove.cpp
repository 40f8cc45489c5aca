/*
 * Spells moves on a board whose cells count row by row from the top left corner.
 * NotationMove::build picks the method for the kind of move and passes the flags that say which
 * parts of the start cell to show; cells become file letters and ranks here.
 */
#include "core/engine/chess2/Chess2NotationMove.hpp"

#include "core/engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// The rooks' start cells on the king's side, h1 and h8.
constexpr Cell KING_SIDE_ROOKS[] = {63, 7};

}  // namespace

std::string Chess2NotationMove::getCastlingMove(const ChessMoveInfo& move) const {
    for (const Cell rook : KING_SIDE_ROOKS) {
        if (move.rookCellFrom == rook) return "0-0";
    }
    return "0-0-0";
}

std::string Chess2NotationMove::getPawnMove(const ChessMoveInfo& move, int) const {
    return getXString(move.cellFrom) + getYString(move.cellTo) + promotionLetter(move);
}

// The rank landed on is left out: a pawn going from e4 to take on d5 gives "ed", or "e4d" with
// WRITE_RANK.
std::string Chess2NotationMove::getPawnEatMove(const ChessMoveInfo& move, int flags) const {
    const Cell takenFile =
        move.pawnEatenEnPassant != nullptr ? move.pawnEatenEnPassantPos : move.cellTo;
    return getXString(move.cellFrom) + (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           getXString(takenFile) + promotionLetter(move);
}

std::string Chess2NotationMove::getFigureMove(const ChessMoveInfo& move, int flags) const {
    return getFigureString(ChessCodes::figureOf(move.movedFigure)) +
           (flags & WRITE_FILE ? getXString(move.cellFrom) : "") +
           (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           (move.eatenFigure != nullptr ? "x" : "") + getXString(move.cellTo) +
           getYString(move.cellTo);
}

std::string Chess2NotationMove::getXString(Cell cell) const {
    return std::string(
        1,
        Chess2Engine::NOTATION_LETTERS[static_cast<std::size_t>(cell % Chess2Engine::FIELD_CELLS)]);
}

// Rows count down the board while ranks count up it: cell 63 lies in row 7 and gives 8 - 7 = 1.
std::string Chess2NotationMove::getYString(Cell cell) const {
    return std::to_string(Chess2Engine::FIELD_ROWS - cell / Chess2Engine::FIELD_CELLS);
}

std::string Chess2NotationMove::promotionLetter(const ChessMoveInfo& move) {
    return move.isPawnTransorm ? getFigureString(move.pawnTransormFigure) : "";
}

}  // namespace trivok
