/*
 * Counts move sequences of a given depth by walking the engine itself through make, recurse and
 * undo, so one engine serves the whole recursion and each accepted move is paired with one undo.
 */
#include "engine/base/Perft.hpp"

#include <algorithm>

namespace trivok {

std::uint64_t countUserMovePaths(GameEngine& engine, int depth) {
    if (depth <= 0) return 1;
    static constexpr PieceBit CHOICES[] = {ChessCodes::FIGURE_KNIGHT, ChessCodes::FIGURE_BISHOP,
                                           ChessCodes::FIGURE_ROOK, ChessCodes::FIGURE_QUEEN};
    const Colour side = engine.currentUserColorToMove();
    std::uint64_t total = 0;
    for (Cell from = 0; from < engine.gameFieldSize(); ++from) {
        const CellCode code = engine.field()[static_cast<std::size_t>(from)];
        if (!ChessCodes::isFigure(code) || (code & side) == 0) continue;
        std::optional<std::vector<Cell>> targets = engine.getCellsToMoveTo(from);
        if (!targets) continue;
        // Sorting brings equal targets together for unique, so a cell listed twice is counted
        // once.
        std::sort(targets->begin(), targets->end());
        targets->erase(std::unique(targets->begin(), targets->end()), targets->end());
        for (const Cell to : *targets) {
            const bool promotes = engine.isTransformMove(from, to);
            // The last ply is counted without being played: a promotion adds 4, another move 1.
            if (depth == 1) {
                total += promotes ? std::size(CHOICES) : 1;
                continue;
            }
            for (const PieceBit piece : CHOICES) {
                // A move that does not promote is played once, with the queen merely filling the
                // argument.
                if (!promotes && piece != ChessCodes::FIGURE_QUEEN) continue;
                if (!engine.makeUserMove(from, to, piece, false)) continue;
                total += countUserMovePaths(engine, depth - 1);
                engine.undoUserMove(1);
            }
        }
    }
    return total;
}

}  // namespace trivok
