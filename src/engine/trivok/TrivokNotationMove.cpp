#include "engine/trivok/TrivokNotationMove.hpp"

#include <algorithm>
#include <array>

#include "engine/commonObjects/ChessMoveInfo.hpp"
#include "engine/trivok/TrivokNotationHelper.hpp"

namespace trivok {
namespace {

// The rooks' start cells on the short side: h1 (white), n8 (black), a12 (red).
constexpr std::array<Cell, 3> SHORT_SIDE_ROOKS = {139, 59, 0};

}  // namespace

std::string TrivokNotationMove::getCastlingMove(const ChessMoveInfo& move) const {
    const bool isShort = std::find(SHORT_SIDE_ROOKS.begin(), SHORT_SIDE_ROOKS.end(),
                                   move.rookCellFrom) != SHORT_SIDE_ROOKS.end();
    return isShort ? "0-0" : "0-0-0";
}

std::string TrivokNotationMove::getXString(Cell cell) const {
    return std::string(1, TrivokNotationHelper::fileLetter(cell));
}

std::string TrivokNotationMove::getYString(Cell cell) const {
    return std::to_string(TrivokNotationHelper::rank(cell));
}

}  // namespace trivok
