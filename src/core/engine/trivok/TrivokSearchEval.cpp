// The static evaluation of the three-player search: the score of the position for the computer,
// in the units of the material costs.

#include <algorithm>
#include <cstdlib>

#include "core/engine/trivok/TrivokEngine.hpp"
#include "core/engine/trivok/TrivokSearch.hpp"

namespace trivok {
namespace {

// A rook or queen on the cell of the king it aims at would earn all of it; each step of grid
// distance away costs one.
constexpr int HEAVY_PIECE_BASE = 24;

int rowOf(Cell cell) {
    return cell / TrivokEngine::FIELD_CELLS;
}
int columnOf(Cell cell) {
    return cell % TrivokEngine::FIELD_CELLS;
}
int gridDistance(Cell a, Cell b) {
    return std::abs(columnOf(a) - columnOf(b)) + std::abs(rowOf(a) - rowOf(b));
}

}  // namespace

int TrivokSearch::evalutePosition() const {
    const TrivokEngine& e = _engine;
    const Colour computer = e._evalutePosForPlayer;
    const Colour enemy1 = e._evalutePosEnemy1;
    const Colour enemy2 = e._evalutePosEnemy2;
    int score = materialTerm();
    score += pieceTerms(computer, kingCell(aimedKingColour()));
    score -= pieceTerms(enemy1, kingCell(computer));
    score -= pieceTerms(enemy2, kingCell(computer));
    score += kingAndBishopTerms(computer);
    score -= kingAndBishopTerms(enemy1);
    score -= kingAndBishopTerms(enemy2);
    return score;
}

// The computer's material against the average of the opponents still in the game; every cost is
// a multiple of 500, so the average of two is whole.
int TrivokSearch::materialTerm() const {
    const TrivokEngine& e = _engine;
    const auto material = [&](Colour colour) {
        return e._materialPosititionEval[static_cast<std::size_t>(colour)];
    };
    const auto inGame = [&](Colour colour) { return e.isAlive(colour) ? 1 : 0; };
    const Colour enemy1 = e._evalutePosEnemy1;
    const Colour enemy2 = e._evalutePosEnemy2;
    const int opponents = std::max(1, e._playersAliveCount - 1);
    return material(e._evalutePosForPlayer) -
           (inGame(enemy1) * material(enemy1) + inGame(enemy2) * material(enemy2)) / opponents;
}

// The heavy pieces aim at the king of the weaker opponent: the one after the computer when he has
// material and less than the other (or the other has none), else the other.
Colour TrivokSearch::aimedKingColour() const {
    const TrivokEngine& e = _engine;
    const int material1 = e._materialPosititionEval[static_cast<std::size_t>(e._evalutePosEnemy1)];
    const int material2 = e._materialPosititionEval[static_cast<std::size_t>(e._evalutePosEnemy2)];
    const bool first = material1 > 0 && (material2 == 0 || material1 < material2);
    return first ? e._evalutePosEnemy1 : e._evalutePosEnemy2;
}

Cell TrivokSearch::kingCell(Colour colour) const {
    const ChessFigureInfo* king = _engine._figuresKings[static_cast<std::size_t>(colour)];
    return king == nullptr ? -1 : king->positionCell;
}

// The terms of one colour's live pieces, from that colour's view: piece tables, each pawn beyond
// the first on a grid column, and rooks and queens near the king they aim at. Pieces taken over
// from an eliminated player read the tables of their present owner's colour.
int TrivokSearch::pieceTerms(Colour colour, Cell enemyKing) const {
    const TrivokEngine& e = _engine;
    const auto& tables = *e._postionsStrategy;
    int score = 0;
    int pawnColumns = 0;
    for (const ChessFigureInfo* figure : e._figuresKits[static_cast<std::size_t>(colour)]) {
        if (figure->isAlive == 0) continue;
        const Cell cell = figure->positionCell;
        const CellCode code = figure->figureCurrentType;
        score += tables[static_cast<std::size_t>(code)][static_cast<std::size_t>(cell)];
        if ((code & FIGURE_PAWN) != 0) {
            const int bit = TWO_GRADES[columnOf(cell)];
            if ((pawnColumns & bit) != 0) score += BONUS_NEGATIVE_TWIN_PAWNS;
            pawnColumns |= bit;
        }
        if ((code & (FIGURE_ROOK | FIGURE_QUEEN)) != 0 && enemyKing >= 0) {
            score += HEAVY_PIECE_BASE - gridDistance(cell, enemyKing);
        }
    }
    return score;
}

// For a player still in the game: an uncastled king off its base row before the ending, and both
// bishops of the start position alive.
int TrivokSearch::kingAndBishopTerms(Colour colour) const {
    const TrivokEngine& e = _engine;
    if (!e.isAlive(colour)) return 0;
    const auto slot = static_cast<std::size_t>(colour);
    int score = 0;
    const ChessFigureInfo* king = e._figuresKings[slot];
    if (!e._isEndSpiel && king != nullptr && e._isKingCastled[slot] == 0 &&
        rowOf(king->positionCell) != e._figuresBaseRow[slot]) {
        score += BONUS_NEGATIVE_KING_UNSAFE;
    }
    const auto& bishops = e._figuresBishops[slot];
    if (bishops[0] != nullptr && bishops[1] != nullptr && bishops[0]->isAlive != 0 &&
        bishops[1]->isAlive != 0) {
        score += BONUS_TWO_BISHOPS;
    }
    return score;
}

}  // namespace trivok
