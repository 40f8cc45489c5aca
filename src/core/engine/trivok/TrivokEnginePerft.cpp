// Counting move sequences through the engine's own generation, make and take-back: the rules are
// pinned by these counts.

#include <algorithm>

#include "core/engine/trivok/TrivokCellsMap.hpp"
#include "core/engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

// A slider on a big diagonal, short of its centre cell, reaches the cells up to the centre along
// two rays; generation lists such a target twice, and it is one move.
bool isRepeatedTarget(const MoveList& moves, std::size_t at) {
    const ChessMoveInfo& move = *moves[at];
    if (!(move.movedFigure & (ChessCodes::FIGURE_BISHOP | ChessCodes::FIGURE_QUEEN)) ||
        !TrivokCellsMap::isCellOnBigDiagonal(move.cellFrom)) {
        return false;
    }
    for (std::size_t i = 0; i < at; ++i) {
        if (moves[i]->cellFrom == move.cellFrom && moves[i]->cellTo == move.cellTo) return true;
    }
    return false;
}

constexpr std::array<PieceBit, 4> PROMOTION_FIGURES = {
    ChessCodes::FIGURE_QUEEN, ChessCodes::FIGURE_ROOK, ChessCodes::FIGURE_BISHOP,
    ChessCodes::FIGURE_KNIGHT};

}  // namespace

long long TrivokEngine::perft(int depth) {
    if (depth <= 0) return 1;
    const bool wasActual = _isBeatenCellActual;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const long long count = perftCount(depth);
    ChessMoveInfo::rewindTo(mark);
    // Castling tests inside the walk may have rebuilt the map for other positions.
    if (wasActual) checkBeatenCells();
    return count;
}

long long TrivokEngine::perftCount(int depth) {
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moves = generateMoves(0);
    const Colour mover = _currentPlayerMove;
    long long count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ChessMoveInfo* move = moves[i];
        if (move->isDeadMove) {  // the turn of a player who is out passes without a move
            makeMove(move);
            count += perftCount(depth);
            unMakeMove(move);
            continue;
        }
        if (isRepeatedTarget(moves, i)) continue;
        makeMove(move);
        const bool safe = !isCellAttackedBy(
            _figuresKings[static_cast<std::size_t>(mover)]->positionCell, opponentsOf(mover));
        unMakeMove(move);
        if (!safe) continue;
        if (depth == 1) {
            count += move->isPawnTransorm ? static_cast<long long>(PROMOTION_FIGURES.size()) : 1;
            continue;
        }
        for (const PieceBit figure : PROMOTION_FIGURES) {
            move->pawnTransormFigure = figure;
            move->pawnTransormFigureMaterialCost = getFigureMaterialCost(figure);
            makeMove(move);
            count += perftCount(depth - 1);
            unMakeMove(move);
            if (!move->isPawnTransorm) break;
        }
    }
    ChessMoveInfo::rewindTo(mark);
    return count;
}

std::vector<CellPair> TrivokEngine::legalMoves() {
    std::vector<CellPair> result;
    const bool wasActual = _isBeatenCellActual;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moves = generateMoves(0);
    for (ChessMoveInfo* move : moves) {
        if (move->isDeadMove) continue;
        const CellPair pair{move->cellFrom, move->cellTo};
        if (std::find(result.begin(), result.end(), pair) == result.end() && isMoveSafe(move)) {
            result.push_back(pair);
        }
    }
    ChessMoveInfo::rewindTo(mark);
    if (wasActual && !_isBeatenCellActual) checkBeatenCells();
    return result;
}

}  // namespace trivok
