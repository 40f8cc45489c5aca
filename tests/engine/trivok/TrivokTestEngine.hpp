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

struct Placed {
    std::string cell;
    CellCode code;
};

// Everything that making and taking back a move must restore.
struct EngineState {
    std::vector<CellCode> field;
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
    TrivokTestEngine() : TrivokEngine(nullptr, {.initChessMoves = 0}) { reset(); }

    // Clears the board and puts the pieces on it, all counted as moved unless `unmoved`.
    void setUp(const std::vector<Placed>& pieces, Colour toMove, bool unmoved = false) {
        reset();
        for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
            if (_field[static_cast<std::size_t>(cell)] != CELL_NULL) {
                _field[static_cast<std::size_t>(cell)] = CELL_EMPTY;
            }
            _fieldFigures[static_cast<std::size_t>(cell)] = nullptr;
        }
        _figuresStore.clear();
        for (auto& kit : _figuresKits)
            kit.clear();
        _figuresKings = {};
        _figuresBishops = {};
        _materialPosititionEval = {};
        for (const Placed& placed : pieces) {
            const Cell cell = at(placed.cell);
            auto& figure = _figuresStore.emplace_back(
                std::make_unique<ChessFigureInfo>(ChessFigureInfo::create(placed.code, cell)));
            figure->figureCurrentType = placed.code;
            figure->movedNumber = unmoved ? 0 : 1;
            const auto colour = static_cast<std::size_t>(colorOf(placed.code));
            if (figureOf(placed.code) == FIGURE_KING) _figuresKings[colour] = figure.get();
            _field[static_cast<std::size_t>(cell)] = placed.code;
            _fieldFigures[static_cast<std::size_t>(cell)] = figure.get();
            _figuresKits[colour].push_back(figure.get());
            _materialPosititionEval[colour] += figure->materialCost;
        }
        setTurn(toMove);
        _evalutePosForPlayer = toMove;
        _evalutePosEnemy1 = _currentPlayerWait1;
        _evalutePosEnemy2 = _currentPlayerWait2;
        _positionRepeating.clear();
        updatePositionRepeatingCount();
        checkBeatenCells();
    }

    // Plays "e2-e4" style moves through the user-move road; false at the first refusal.
    bool play(const std::vector<std::string>& moves, bool isMilestone = false) {
        for (const std::string& move : moves) {
            const auto dash = move.find('-');
            if (!makeUserMove(at(move.substr(0, dash)), at(move.substr(dash + 1)), 0,
                              isMilestone)) {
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
        if (const auto cells = getCellsToMoveTo(at(cell))) {
            for (const Cell target : *cells)
                names.push_back(TrivokNotationHelper::cellName(target));
        }
        return names;
    }

    EngineState state() const {
        EngineState s;
        s.field = _field;
        s.fieldFigures.assign(_fieldFigures.begin(), _fieldFigures.end());
        for (const auto& f : _figuresStore) {
            s.figures.emplace_back(f->figureType, f->figureCurrentType, f->positionCell,
                                   f->materialCost, f->movedNumber, f->firstMove, f->isAlive);
        }
        for (const auto& kit : _figuresKits)
            s.kits.emplace_back(kit.begin(), kit.end());
        s.material.assign(_materialPosititionEval.begin(), _materialPosititionEval.end());
        s.castled.assign(_isKingCastled.begin(), _isKingCastled.end());
        s.turn = {_lastMoveFrom,
                  _lastMoveTo,
                  _currentPlayerMove,
                  _currentMove,
                  _isKingEaten,
                  _isKingEatenCurrentPlayer,
                  _isKingEatenCurrentWaitors};
        return s;
    }

    using GameEngine::getPlayerInfoByColor;
    using TrivokEngine::generateMoves;
    using TrivokEngine::makeMove;
    using TrivokEngine::unMakeMove;
};

}  // namespace trivok::test
