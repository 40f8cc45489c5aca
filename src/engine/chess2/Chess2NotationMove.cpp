/*
 * Turns cells and castlings into move text, taking the file from a cell's column and the rank from
 * its row.
 */
#include "engine/chess2/Chess2NotationMove.hpp"

#include <algorithm>
#include <array>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// The rooks' start cells on the king's side, h1 and h8.
constexpr std::array<Cell, 2> KING_SIDE_ROOKS = {63, 7};

}  // namespace

std::string Chess2NotationMove::getCastlingMove(const ChessMoveInfo& move) const {
    const bool isShort = std::find(KING_SIDE_ROOKS.begin(), KING_SIDE_ROOKS.end(),
                                   move.rookCellFrom) != KING_SIDE_ROOKS.end();
    return isShort ? "0-0" : "0-0-0";
}

std::string Chess2NotationMove::getXString(Cell cell) const {
    return std::string(
        1,
        Chess2Engine::NOTATION_LETTERS[static_cast<std::size_t>(cell % Chess2Engine::FIELD_CELLS)]);
}

std::string Chess2NotationMove::getYString(Cell cell) const {
    // Rows count down from rank 8: cell 52 is in row 6, so its rank is 8 - 6 = 2, and column 4
    // makes it e2.
    return std::to_string(Chess2Engine::FIELD_ROWS - cell / Chess2Engine::FIELD_CELLS);
}

}  // namespace trivok
