/*
 * Opens the engine's protected parts to tests. setUp rewrites board, evaluation, turn and history
 * together, since the engine keeps the same pieces in several places that must agree. play,
 * targets and codeAt then work on that position by cell name, and state takes a snapshot that can
 * be compared before and after a search or a move taken back.
 */
#pragma once
// A three-player engine that tests can set up with any position and look inside, with cells named
// as on the board ("e1", "k12").

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokNotationHelper.hpp"

namespace trivok::test {

constexpr Colour W = ChessCodes::COLOR_WHITE;
constexpr Colour R = ChessCodes::COLOR_RED;
constexpr Colour B = ChessCodes::COLOR_BLACK;
constexpr CellCode EMPTY = ChessCodes::CELL_EMPTY;
constexpr PieceBit PAWN = ChessCodes::FIGURE_PAWN;
constexpr PieceBit KNIGHT = ChessCodes::FIGURE_KNIGHT;
constexpr PieceBit BISHOP = ChessCodes::FIGURE_BISHOP;
constexpr PieceBit ROOK = ChessCodes::FIGURE_ROOK;
constexpr PieceBit QUEEN = ChessCodes::FIGURE_QUEEN;
constexpr PieceBit KING = ChessCodes::FIGURE_KING;

inline Cell at(const std::string& name) {
    return TrivokNotationHelper::cellByName(name);
}

// The code joins one colour and one figure with a bitwise or, as in W | PAWN; setUp splits it
// again with colorOf and figureOf.
struct Placed {
    std::string cell;
    CellCode code;
};

// Everything that making and taking back a move must restore.
struct EngineState {
    std::vector<CellCode> field;
    // Figures are compared by address, here and in the kits, so two snapshots can be equal only
    // when they come from the same engine.
    std::vector<const ChessFigureInfo*> fieldFigures;
    std::vector<std::tuple<CellCode, CellCode, Cell, int, int, const ChessMoveInfo*, int>> figures;
    std::vector<std::vector<const ChessFigureInfo*>> kits;
    std::vector<int> material;
    std::vector<int> castled;
    std::tuple<Cell, Cell, Colour, int, bool, bool, bool> turn;
    bool operator==(const EngineState&) const = default;
};

class TrivokTestEngine : public TrivokEngine {
  public:
    // The reset leaves a new engine in the start position, ready to play without setUp.
    TrivokTestEngine() : TrivokEngine(nullptr, {.initChessMoves = 0}) { reset(); }

    // Clears the board and puts the pieces on it, all counted as moved unless `unmoved`.
    void setUp(const std::vector<Placed>& pieces, Colour toMove, bool unmoved = false) {
        // Starting from a reset gives every part that is not rewritten below its usual starting
        // value.
        reset();
        for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
            // CELL_NULL entries keep their value; only the other cells are emptied.
            if (board().cells[static_cast<std::size_t>(cell)] != CELL_NULL) {
                board().cells[static_cast<std::size_t>(cell)] = CELL_EMPTY;
            }
            board().pieces[static_cast<std::size_t>(cell)] = nullptr;
        }
        // The store owns the figures, so clearing it destroys them. The board, kits and kings hold
        // bare pointers to them and have to be cleared as well, or they would dangle.
        board().store.clear();
        for (auto& kit : board().kits)
            kit.clear();
        board().kings = {};
        board().bishops = {};
        evaluation().material = {};
        for (const Placed& placed : pieces) {
            const Cell cell = at(placed.cell);
            // Each figure has its own allocation, so the pointers handed out below stay valid as
            // the store grows. Name each cell once: a second piece on it would replace the first
            // on the board, while both stayed in the kits and the material.
            auto& figure = board().store.emplace_back(
                std::make_unique<ChessFigureInfo>(ChessFigureInfo::create(placed.code, cell)));
            figure->figureCurrentType = placed.code;
            figure->movedNumber = unmoved ? 0 : 1;
            const auto colour = static_cast<std::size_t>(colorOf(placed.code));
            // A colour placed without a king keeps the empty entry set above.
            if (figureOf(placed.code) == FIGURE_KING) board().kings[colour] = figure.get();
            board().cells[static_cast<std::size_t>(cell)] = placed.code;
            board().pieces[static_cast<std::size_t>(cell)] = figure.get();
            board().kits[colour].push_back(figure.get());
            evaluation().material[colour] += figure->materialCost;
        }
        // The turn comes first, because the two opponents are read from its next and last players.
        // With red to move, scoredSide is red too.
        setTurn(toMove);
        evaluation().scoredSide = toMove;
        evaluation().firstOpponent = turn().next;
        evaluation().secondOpponent = turn().last;
        // Repetitions start afresh, with this position as the first one counted.
        history().positionCounts.clear();
        updatePositionRepeatingCount();
        // Attacks are worked out last, once all the pieces stand on the board.
        checkBeatenCells();
    }

    // Plays "e2-e4" style moves through the user-move road; false at the first refusal.
    bool play(const std::vector<std::string>& moves, bool isMilestone = false) {
        for (const std::string& move : moves) {
            const auto dash = move.find('-');
            if (!makeUserMove(at(move.substr(0, dash)), at(move.substr(dash + 1)), 0,
                              isMilestone)) {
                // Moves before the refused one stay on the board.
                return false;
            }
        }
        return true;
    }

    CellCode codeAt(const std::string& cell) const {
        return field()[static_cast<std::size_t>(at(cell))];
    }
    std::vector<std::string> targets(const std::string& cell) {
        std::vector<std::string> names;
        // A cell that yields no list gives an empty result, the same as a piece with nowhere to
        // go.
        if (const auto cells = getCellsToMoveTo(at(cell))) {
            for (const Cell target : *cells)
                names.push_back(TrivokNotationHelper::cellName(target));
        }
        return names;
    }

    // The attacked cells are not part of the snapshot, so a test that cares about them compares
    // beatenCells separately.
    EngineState state() const {
        EngineState s;
        s.field = board().cells;
        s.fieldFigures.assign(board().pieces.begin(), board().pieces.end());
        for (const auto& f : board().store) {
            s.figures.emplace_back(f->figureType, f->figureCurrentType, f->positionCell,
                                   f->materialCost, f->movedNumber, f->firstMove, f->isAlive);
        }
        for (const auto& kit : board().kits)
            s.kits.emplace_back(kit.begin(), kit.end());
        s.material.assign(evaluation().material.begin(), evaluation().material.end());
        s.castled.assign(evaluation().kingCastled.begin(), evaluation().kingCastled.end());
        // The last move's cells, the mover and the history length show a move that was not fully
        // taken back, and the three flags show a king capture left over from a search.
        s.turn = {history().lastFrom,
                  history().lastTo,
                  turn().mover,
                  history().count,
                  searchFlags().kingTaken,
                  searchFlags().scoredKingTaken,
                  searchFlags().opponentKingTaken};
        return s;
    }

    using GameEngine::getPlayerInfoByColor;
    using TrivokEngine::generateMoves;
    using TrivokEngine::makeMove;
    using TrivokEngine::unMakeMove;
};

}  // namespace trivok::test
