#pragma once
// One piece of an engine's position. The engine owns its records from one reset to the next; the
// board's per-cell references and the moves' captured pieces point at them.

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class ChessMoveInfo;

class ChessFigureInfo {
  public:
    // The code with the colour the piece started with; the move tables are read with it.
    CellCode figureType = 0;
    // The code with the colour of its present owner (three players); 0 in the two-player game.
    CellCode figureCurrentType = 0;
    Cell positionCell = 0;
    int materialCost = 0;
    // min(30, materialCost / 500), fixed when the piece is created.
    int sortMaterialCost = 0;
    int movedNumber = 0;
    // The move that first moved the piece; not owned.
    const ChessMoveInfo* firstMove = nullptr;
    // 1 while on the board, 0 once captured or removed.
    int isAlive = 0;

    // A live piece of the given code on the given cell, its costs taken from its kind.
    static ChessFigureInfo create(CellCode code, Cell cell);

    // Board width for the column tie-break of sortOnMaterialCostAsc; each engine's reset sets it.
    static thread_local int sortFieldWidth;
    // Negative when a goes first: material cost ascending, then column ascending.
    static int sortOnMaterialCostAsc(const ChessFigureInfo& a, const ChessFigureInfo& b);
};

}  // namespace trivok
