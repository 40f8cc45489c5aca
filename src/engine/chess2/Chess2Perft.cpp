/*
 * Counts the leaves of the tree of legal moves by recursion between countMovePaths and countAfter.
 * Each move is played on the engine itself and taken back, so the position is restored on return.
 * A node rewinds the pool only after its loop, as its records stay in use while deeper nodes run.
 */
#include "engine/chess2/Chess2Perft.hpp"

#include <cassert>

namespace trivok {
namespace {

constexpr PieceBit PROMOTION_CHOICES[] = {ChessCodes::FIGURE_KNIGHT, ChessCodes::FIGURE_BISHOP,
                                          ChessCodes::FIGURE_ROOK, ChessCodes::FIGURE_QUEEN};

// Only an en-passant capture can repeat another move's cells.
bool repeatsAnEarlierMove(const MoveList& moves, std::size_t index) {
    const ChessMoveInfo& move = *moves[index];
    if (move.pawnEatenEnPassant == nullptr) return false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // An ordinary move to the same cells always wins; between two en-passant records the
        // earlier one is kept.
        if (i != index && moves[i]->cellFrom == move.cellFrom && moves[i]->cellTo == move.cellTo &&
            (moves[i]->pawnEatenEnPassant == nullptr || i < index)) {
            return true;
        }
    }
    return false;
}

std::uint64_t countAfter(Chess2Engine& engine, ChessMoveInfo& move, Colour mover, int depth,
                         const Chess2Engine::KingShield& shield) {
    // Asked before makeMove, because the shield describes the position before the move.
    const bool tried = shield.needsTrial(move);
    engine.makeMove(move);
    assert(tried || !engine.checkIfCellIsBeaten(engine.kingCell(mover), true));
    // A move the shield clears skips the attack test; the assertion above checks that shortcut in
    // debug builds.
    const bool legal = !tried || !engine.checkIfCellIsBeaten(engine.kingCell(mover), true);
    const std::uint64_t count = legal ? countMovePaths(engine, depth - 1) : 0;
    engine.unMakeMove(move);
    return count;
}

}  // namespace

std::uint64_t countMovePaths(Chess2Engine& engine, int depth) {
    if (depth <= 0) return 1;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moves = engine.generateMoves();
    const Colour mover = engine.currentUserColorToMove();
    const Chess2Engine::KingShield shield = engine.kingShield();
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        ChessMoveInfo& move = *moves[i];
        if (repeatsAnEarlierMove(moves, i)) continue;
        if (!move.isPawnTransorm) {
            total += countAfter(engine, move, mover, depth, shield);
            continue;
        }
        // One record serves all four pieces, since countAfter takes the move back before the next
        // is set. Figure and cost must change together.
        for (const PieceBit piece : PROMOTION_CHOICES) {
            move.pawnTransormFigure = piece;
            move.pawnTransormFigureMaterialCost = ChessCodes::figureMaterialCost(piece);
            total += countAfter(engine, move, mover, depth, shield);
        }
    }
    ChessMoveInfo::rewindTo(mark);
    return total;
}

}  // namespace trivok
