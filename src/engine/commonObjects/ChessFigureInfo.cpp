/*
 * Builds live piece records and orders them by cost, with the board column as tie-break.
 */
#include "engine/commonObjects/ChessFigureInfo.hpp"

#include <algorithm>

namespace trivok {

thread_local int ChessFigureInfo::sortFieldWidth = 8;

ChessFigureInfo ChessFigureInfo::create(CellCode code, Cell cell) {
    ChessFigureInfo figure;
    figure.figureType = code;
    figure.positionCell = cell;
    figure.materialCost = ChessCodes::figureMaterialCost(ChessCodes::figureOf(code));
    // A pawn gives 2 and a queen 18; the cap brings the king's 2000 down to 30.
    figure.sortMaterialCost = std::min(30, figure.materialCost / 500);
    figure.isAlive = 1;
    return figure;
}

int ChessFigureInfo::sortOnMaterialCostAsc(const ChessFigureInfo& a, const ChessFigureInfo& b) {
    if (a.materialCost != b.materialCost) return a.materialCost < b.materialCost ? -1 : 1;
    // On width 8, cells 3 and 11 tie.
    return a.positionCell % sortFieldWidth - b.positionCell % sortFieldWidth;
}

}  // namespace trivok
