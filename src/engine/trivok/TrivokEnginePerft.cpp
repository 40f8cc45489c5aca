// Counting move sequences through the engine's own generation, make and take-back: the rules are
// pinned by these counts.

#include <algorithm>
#include <cassert>

#include "engine/trivok/TrivokCellsMap.hpp"
#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

// A slider on a big diagonal, short of its centre cell, reaches the cells up to the centre along
// two rays; generation lists such a target twice, and it is one move.
bool mayRepeatTarget(const ChessMoveInfo& move) {
    return (move.movedFigure & (ChessCodes::FIGURE_BISHOP | ChessCodes::FIGURE_QUEEN)) &&
           TrivokCellsMap::isCellOnBigDiagonal(move.cellFrom);
}

bool isRepeatedTarget(const MoveList& moves, std::size_t at) {
    const ChessMoveInfo& move = *moves[at];
    if (!mayRepeatTarget(move)) return false;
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
    const bool wasActual = attackMap().isCurrent;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const long long count = perftCount(depth);
    ChessMoveInfo::rewindTo(mark);
    // Castling tests inside the walk may have rebuilt the map for other positions.
    if (wasActual) checkBeatenCells();
    return count;
}

bool TrivokEngine::isKingAttacked(Colour colour) const {
    return isCellAttackedBy(board().kings[static_cast<std::size_t>(colour)]->positionCell,
                            opponentsOf(colour));
}

long long TrivokEngine::perftCount(int depth) {
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    // The count does not depend on the order of the moves.
    const MoveList moves = generateUnorderedMoves(0);
    long long count = 0;
    if (moves.size() == 1 && moves[0]->isDeadMove) {
        // The turn of a player who is out passes without a move.
        makeMove(moves[0]);
        count = perftCount(depth);
        unMakeMove(moves[0]);
    } else {
        count = depth == 1 ? perftLastPly(moves) : perftInnerPly(moves, depth);
    }
    ChessMoveInfo::rewindTo(mark);
    return count;
}

// The last ply is played like any other: every move is made, tested and taken back.
long long TrivokEngine::perftLastPly(const MoveList& moves) {
    const Colour mover = turn().mover;
    const KingShield shield = kingShield();
    long long count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ChessMoveInfo* move = moves[i];
        if (mayRepeatTarget(*move) && isRepeatedTarget(moves, i)) continue;
        const bool tried = shield.needsTrial(*move);
        makeMove(move);
        assert(tried || !isKingAttacked(mover));
        const bool safe = !tried || !isKingAttacked(mover);
        unMakeMove(move);
        if (!safe) continue;
        count += move->isPawnTransorm ? static_cast<long long>(PROMOTION_FIGURES.size()) : 1;
    }
    return count;
}

long long TrivokEngine::perftInnerPly(const MoveList& moves, int depth) {
    const Colour mover = turn().mover;
    const KingShield shield = kingShield();
    long long count = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ChessMoveInfo* move = moves[i];
        if (isRepeatedTarget(moves, i)) continue;
        const bool tried = shield.needsTrial(*move);
        makeMove(move);
        assert(tried || !isKingAttacked(mover));
        const bool safe = !tried || !isKingAttacked(mover);
        const bool promotes = move->isPawnTransorm;
        if (safe && !promotes) count += perftCount(depth - 1);
        unMakeMove(move);
        if (!safe || !promotes) continue;
        // The king's safety does not depend on the piece a pawn becomes.
        for (const PieceBit figure : PROMOTION_FIGURES) {
            move->pawnTransormFigure = figure;
            move->pawnTransormFigureMaterialCost = getFigureMaterialCost(figure);
            makeMove(move);
            count += perftCount(depth - 1);
            unMakeMove(move);
        }
    }
    return count;
}

std::vector<CellPair> TrivokEngine::legalMoves() {
    std::vector<CellPair> result;
    const bool wasActual = attackMap().isCurrent;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moves = generateMoves(0);
    const KingShield shield = kingShield();
    for (ChessMoveInfo* move : moves) {
        if (move->isDeadMove) continue;
        const CellPair pair{move->cellFrom, move->cellTo};
        if (std::find(result.begin(), result.end(), pair) == result.end() &&
            isMoveSafe(move, shield)) {
            result.push_back(pair);
        }
    }
    ChessMoveInfo::rewindTo(mark);
    if (wasActual && !attackMap().isCurrent) checkBeatenCells();
    return result;
}

}  // namespace trivok
