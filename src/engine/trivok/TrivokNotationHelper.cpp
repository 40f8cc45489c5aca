/*
 * Turns grid cells into names and back; both directions read the same letter table, so a cell from
 * 0 to 143 survives the round trip.
 */
#include "engine/trivok/TrivokNotationHelper.hpp"

#include <algorithm>
#include <cctype>

namespace trivok {

TrivokNotationHelper& TrivokNotationHelper::instance() {
    // Per thread, like every class-wide object of the engines; it holds no state anyway.
    thread_local TrivokNotationHelper helper;
    return helper;
}

int TrivokNotationHelper::letterToColumnIndex(char letter) const {
    // The unsigned char cast matters: std::tolower is undefined for negative values other than
    // EOF.
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const std::size_t at = NOTATION_LETTERS.find(lower);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool TrivokNotationHelper::isAdjacentCell(int cell) const {
    return std::find(ADJACENT_CELLS.begin(), ADJACENT_CELLS.end(), cell) != ADJACENT_CELLS.end();
}

std::string TrivokNotationHelper::cellName(int cell) {
    return std::string(1, fileLetter(cell)) + std::to_string(rank(cell));
}

int TrivokNotationHelper::cellByName(std::string_view name) {
    // Guarantees that name[0] exists and keeps the rank to two digits, so the sum below cannot
    // overflow.
    if (name.size() < 2 || name.size() > 3) return -1;
    const int column = instance().letterToColumnIndex(name[0]);
    int rankNumber = 0;
    for (const char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') return -1;
        rankNumber = rankNumber * 10 + (digit - '0');
    }
    if (column < 0 || rankNumber < 1 || rankNumber > GRID_WIDTH) return -1;
    // Rank 12 is row 0, so ranks count down: "k9" has column 8 and gives (12 - 9) * 12 + 8 = 44.
    return (GRID_WIDTH - rankNumber) * GRID_WIDTH + column;
}

}  // namespace trivok
