// The static evaluation of the three-player search: the score of the position for the computer,
// in the units of the material costs.

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokSearch.hpp"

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

template <int (TrivokSearch::*Terms)(Colour, Cell) const>
int TrivokSearch::evaluateWith() const {
    const TrivokEngine& e = _engine;
    const Colour computer = e.evaluation().scoredSide;
    const Colour enemy1 = e.evaluation().firstOpponent;
    const Colour enemy2 = e.evaluation().secondOpponent;
    int score = materialTerm();
    score += (this->*Terms)(computer, kingCell(aimedKingColour()));
    score -= (this->*Terms)(enemy1, kingCell(computer));
    score -= (this->*Terms)(enemy2, kingCell(computer));
    score += kingAndBishopTerms(computer);
    score -= kingAndBishopTerms(enemy1);
    score -= kingAndBishopTerms(enemy2);
    return score;
}

int TrivokSearch::evalutePosition() const {
    return evaluateWith<&TrivokSearch::pieceTerms>();
}

// The computer's material against the average of the opponents still in the game; every cost is
// a multiple of 500, so the average of two is whole.
int TrivokSearch::materialTerm() const {
    const TrivokEngine& e = _engine;
    const auto material = [&](Colour colour) {
        return e.evaluation().material[static_cast<std::size_t>(colour)];
    };
    const auto inGame = [&](Colour colour) { return e.isAlive(colour) ? 1 : 0; };
    const Colour enemy1 = e.evaluation().firstOpponent;
    const Colour enemy2 = e.evaluation().secondOpponent;
    const int opponents = std::max(1, e.players().aliveCount - 1);
    return material(e.evaluation().scoredSide) -
           (inGame(enemy1) * material(enemy1) + inGame(enemy2) * material(enemy2)) / opponents;
}

// The heavy pieces aim at the king of the weaker opponent: the one after the computer when he has
// material and less than the other (or the other has none), else the other.
Colour TrivokSearch::aimedKingColour() const {
    const TrivokEngine& e = _engine;
    const int material1 =
        e.evaluation().material[static_cast<std::size_t>(e.evaluation().firstOpponent)];
    const int material2 =
        e.evaluation().material[static_cast<std::size_t>(e.evaluation().secondOpponent)];
    const bool first = material1 > 0 && (material2 == 0 || material1 < material2);
    return first ? e.evaluation().firstOpponent : e.evaluation().secondOpponent;
}

Cell TrivokSearch::kingCell(Colour colour) const {
    const ChessFigureInfo* king = _engine.board().kings[static_cast<std::size_t>(colour)];
    return king == nullptr ? -1 : king->positionCell;
}

// The terms of one colour's live pieces, from that colour's view: piece tables, each pawn beyond
// the first on a grid column, and rooks and queens near the king they aim at. Pieces taken over
// from an eliminated player read the tables of their present owner's colour.
int TrivokSearch::pieceTerms(Colour colour, Cell enemyKing) const {
    const TrivokEngine& e = _engine;
    const auto& tables = e.positionTables();
    int score = 0;
    int pawnColumns = 0;
    for (const ChessFigureInfo* figure : e.board().kits[static_cast<std::size_t>(colour)]) {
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
    const ChessFigureInfo* king = e.board().kings[slot];
    if (!e.isEndSpiel() && king != nullptr && e.evaluation().kingCastled[slot] == 0 &&
        rowOf(king->positionCell) != e.moveTables().baseRows[slot]) {
        score += BONUS_NEGATIVE_KING_UNSAFE;
    }
    const auto& bishops = e.board().bishops[slot];
    if (bishops[0] != nullptr && bishops[1] != nullptr && bishops[0]->isAlive != 0 &&
        bishops[1]->isAlive != 0) {
        score += BONUS_TWO_BISHOPS;
    }
    return score;
}

}  // namespace trivok

namespace trivok {
namespace {

constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

bool isHeavy(CellCode code) {
    return (code & (ChessCodes::FIGURE_ROOK | ChessCodes::FIGURE_QUEEN)) != 0;
}

}  // namespace

int TrivokSearch::evaluateOnLine() const {
    const int score = evaluateWith<&TrivokSearch::lineTerms>();
    assert(score == evalutePosition());
    return score;
}

// pieceTerms from _line: only the rooks and queens are walked, for the king they aim at.
int TrivokSearch::lineTerms(Colour colour, Cell enemyKing) const {
    int score =
        _line.tableSum[at(colour)] + BONUS_NEGATIVE_TWIN_PAWNS * _line.twinPawns[at(colour)];
    if (enemyKing < 0) return score;
    const std::vector<ChessFigureInfo*>& kit = _engine.board().kits[at(colour)];
    for (std::uint64_t slots = _line.heavySlots[at(colour)]; slots != 0; slots &= slots - 1) {
        const ChessFigureInfo* figure = kit[at(std::countr_zero(slots))];
        if (figure->isAlive == 0) continue;
        score += HEAVY_PIECE_BASE - gridDistance(figure->positionCell, enemyKing);
    }
    return score;
}

TrivokSearch::LineTerms TrivokSearch::countLineTerms() const {
    const TrivokEngine& e = _engine;
    LineTerms line;
    for (const Colour colour : {COLOR_WHITE, COLOR_RED, COLOR_BLACK}) {
        const std::vector<ChessFigureInfo*>& kit = e.board().kits[at(colour)];
        assert(kit.size() <= 64);
        for (std::size_t slot = 0; slot < kit.size(); ++slot) {
            const ChessFigureInfo* figure = kit[slot];
            if (figure->isAlive == 0) continue;
            addPiece(line, colour, figure->figureCurrentType, figure->positionCell);
            if (isHeavy(figure->figureCurrentType)) line.heavySlots[at(colour)] |= 1ULL << slot;
        }
    }
    return line;
}

inline void TrivokSearch::addPiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const {
    line.tableSum[at(colour)] += _tables[at(code)][at(cell)];
    if ((code & FIGURE_PAWN) == 0) return;
    std::uint8_t& pawns = line.pawnsOnColumn[at(colour)][at(columnOf(cell))];
    if (pawns > 0) ++line.twinPawns[at(colour)];
    ++pawns;
}

inline void TrivokSearch::removePiece(LineTerms& line, Colour colour, CellCode code,
                                      Cell cell) const {
    line.tableSum[at(colour)] -= _tables[at(code)][at(cell)];
    if ((code & FIGURE_PAWN) == 0) return;
    std::uint8_t& pawns = line.pawnsOnColumn[at(colour)][at(columnOf(cell))];
    --pawns;
    if (pawns > 0) --line.twinPawns[at(colour)];
}

// The mover leaves its cell and lands, promoted when it promotes; the piece on the target cell, a
// pawn taken en passant and a castling rook follow. A piece counts in the list of the colour it
// has now.
void TrivokSearch::adjustLineTerms(const ChessMoveInfo& move) {
    if (move.isDeadMove) return;
    const TrivokEngine& e = _engine;
    const CellCode moved = e.board().cells[at(move.cellFrom)];
    const Colour owner = colorOf(moved);
    removePiece(_line, owner, moved, move.cellFrom);
    if (const ChessFigureInfo* victim = move.eatenFigure) {
        const CellCode code = victim->figureCurrentType;
        removePiece(_line, colorOf(code), code, move.cellTo);
    }
    if (const ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        const CellCode code = pawn->figureCurrentType;
        removePiece(_line, colorOf(code), code, move.pawnEatenEnPassantPos);
    }
    CellCode landed = moved;
    if (move.isPawnTransorm) {
        landed = move.pawnTransormFigure | owner;
        if (isHeavy(landed)) {
            const std::vector<ChessFigureInfo*>& kit = e.board().kits[at(owner)];
            const auto slot =
                std::find(kit.begin(), kit.end(), e.board().pieces[at(move.cellFrom)]);
            _line.heavySlots[at(owner)] |= 1ULL << (slot - kit.begin());
        }
    }
    addPiece(_line, owner, landed, move.cellTo);
    if (move.isCastling) {
        const CellCode rook = e.board().cells[at(move.rookCellFrom)];
        removePiece(_line, owner, rook, move.rookCellFrom);
        addPiece(_line, owner, rook, move.rookCellTo);
    }
}

TrivokSearch::LineTerms TrivokSearch::play(ChessMoveInfo* move) {
    const LineTerms before = _line;
    adjustLineTerms(*move);
    _engine.makeMove(move);
    return before;
}

void TrivokSearch::takeBack(ChessMoveInfo* move, const LineTerms& before) {
    _engine.unMakeMove(move);
    _line = before;
}

}  // namespace trivok
