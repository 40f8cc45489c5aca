/*
 * Spells moves for the three-player board, taking file letters and ranks from
 * TrivokNotationHelper. As on the two-player board, NotationMove::build picks the method and
 * supplies the flags for the start cell.
 */
#include "core/engine/trivok/TrivokNotationMove.hpp"

#include <algorithm>
#include <array>

#include "core/engine/commonObjects/ChessMoveInfo.hpp"
#include "core/engine/trivok/TrivokNotationHelper.hpp"

namespace trivok {
namespace {

// The rooks' start cells on the short side: h1 (white), n8 (black), a12 (red).
constexpr std::array<Cell, 3> SHORT_SIDE_ROOKS = {139, 59, 0};

}  // namespace

// The rook's start cell decides, as the short side lies on a different edge for each colour: 139
// gives "0-0", while white's other rook on a1, cell 132, gives "0-0-0".
std::string TrivokNotationMove::getCastlingMove(const ChessMoveInfo& move) const {
    const bool isShort = std::find(SHORT_SIDE_ROOKS.begin(), SHORT_SIDE_ROOKS.end(),
                                   move.rookCellFrom) != SHORT_SIDE_ROOKS.end();
    return isShort ? "0-0" : "0-0-0";
}

std::string TrivokNotationMove::getPawnMove(const ChessMoveInfo& move, int) const {
    return getXString(move.cellFrom) + getYString(move.cellTo) + promotionLetter(move);
}

// pawnEatenEnPassantPos counts only while pawnEatenEnPassant is set, because clearFlags resets the
// pointer and leaves the position.
std::string TrivokNotationMove::getPawnEatMove(const ChessMoveInfo& move, int flags) const {
    const Cell takenFile =
        move.pawnEatenEnPassant != nullptr ? move.pawnEatenEnPassantPos : move.cellTo;
    return getXString(move.cellFrom) + (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           getXString(takenFile) + promotionLetter(move);
}

// A queen on d4 taking on e5 reads "Qxe5", or "Qd4xe5" with both flags.
std::string TrivokNotationMove::getFigureMove(const ChessMoveInfo& move, int flags) const {
    return getFigureString(ChessCodes::figureOf(move.movedFigure)) +
           (flags & WRITE_FILE ? getXString(move.cellFrom) : "") +
           (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           (move.eatenFigure != nullptr ? "x" : "") + getXString(move.cellTo) +
           getYString(move.cellTo);
}

std::string TrivokNotationMove::getXString(Cell cell) const {
    return std::string(1, TrivokNotationHelper::fileLetter(cell));
}

std::string TrivokNotationMove::getYString(Cell cell) const {
    return std::to_string(TrivokNotationHelper::rank(cell));
}

// The flag must be asked first: a reused pool record can still hold the figure of an earlier
// promotion.
std::string TrivokNotationMove::promotionLetter(const ChessMoveInfo& move) {
    return move.isPawnTransorm ? getFigureString(move.pawnTransormFigure) : "";
}

}  // namespace trivok
