// Applying a move of the two-player engine and taking it back, the record of a move between two
// cells, and the legal targets of a touched piece.

#include <cassert>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

void Chess2Engine::makeMove(ChessMoveInfo& move) {
#ifndef NDEBUG
    recordPositionBeforeMake();
#endif
    const Colour mover = _currentPlayerMove;
    const Cell from = move.cellFrom;
    const Cell to = move.cellTo;
    ChessFigureInfo* piece = _fieldFigures[at(from)];
    ChessFigureInfo* victim = _fieldFigures[at(to)];
    assert(piece != nullptr && victim == move.eatenFigure);
    _field[at(to)] = _field[at(from)];
    _field[at(from)] = CELL_EMPTY;
    _occupied[at(mover)] ^= bitOf(from) | bitOf(to);
    if (victim != nullptr) {
        _occupied[at(colorOf(victim->figureType))] ^= bitOf(to);
        victim->isAlive = 0;
        if (figureOf(victim->figureType) == FIGURE_KING) _isKingEaten = true;
        _materialPosititionEval[at(colorOf(victim->figureType))] -= victim->materialCost;
    } else if (move.isCastling) {
        ChessFigureInfo* rook = _fieldFigures[at(move.rookCellFrom)];
        _field[at(move.rookCellTo)] = _field[at(move.rookCellFrom)];
        _field[at(move.rookCellFrom)] = CELL_EMPTY;
        _occupied[at(mover)] ^= bitOf(move.rookCellFrom) | bitOf(move.rookCellTo);
        _fieldFigures[at(move.rookCellTo)] = rook;
        _fieldFigures[at(move.rookCellFrom)] = nullptr;
        rook->positionCell = move.rookCellTo;
        if (rook->movedNumber++ == 0) rook->firstMove = &move;
        _isKingCastled[at(mover)] = 1;
    }
    _fieldFigures[at(to)] = piece;
    _fieldFigures[at(from)] = nullptr;
    if (move.isPawnTransorm) {
        piece->figureType = move.pawnTransormFigure | mover;
        _field[at(to)] = piece->figureType;
        piece->materialCost = move.pawnTransormFigureMaterialCost;
        _materialPosititionEval[at(mover)] += piece->materialCost - COST_PAWN;
    }
    if (ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        pawn->isAlive = 0;
        _field[at(move.pawnEatenEnPassantPos)] = CELL_EMPTY;
        _occupied[at(colorOf(pawn->figureType))] ^= bitOf(move.pawnEatenEnPassantPos);
        _fieldFigures[at(move.pawnEatenEnPassantPos)] = nullptr;
        _materialPosititionEval[at(colorOf(pawn->figureType))] -= pawn->materialCost;
    }
    if (piece->movedNumber++ == 0) piece->firstMove = &move;
    piece->positionCell = to;

    if (at(_currentMove) >= _movesList.size()) {
        _movesList.resize(at(_currentMove + MOVES_LIST_GROWTH));
    }
    _movesList[at(_currentMove)] = &move;
    _lastMoveFrom = from;
    _lastMoveTo = to;
    move.moveFromToHash = from * 100 + to;
    move.materialCostOfBoard =
        _materialPosititionEval[COLOR_WHITE] + _materialPosititionEval[COLOR_BLACK];
    // The same player's move two and four turns back, with the same material left: a repetition.
    if (_currentMove >= 8) {
        const ChessMoveInfo* back4 = _movesList[at(_currentMove - 4)];
        const ChessMoveInfo* back8 = _movesList[at(_currentMove - 8)];
        if (back4->moveFromToHash == move.moveFromToHash &&
            back8->moveFromToHash == move.moveFromToHash &&
            back4->materialCostOfBoard == move.materialCostOfBoard &&
            back8->materialCostOfBoard == move.materialCostOfBoard) {
            _isThreeRepeatsDraw = true;
        }
    }
    ++_currentMove;
    passTurnTo(_currentPlayerWait1);
    _isBeatenCellActual = false;
}

void Chess2Engine::unMakeMove(ChessMoveInfo& move) {
    const Colour mover = _currentPlayerWait1;
    passTurnTo(mover);
    const Cell from = move.cellFrom;
    const Cell to = move.cellTo;
    ChessFigureInfo* piece = _fieldFigures[at(to)];
    _field[at(from)] = _field[at(to)];
    _fieldFigures[at(from)] = piece;
    _occupied[at(mover)] ^= bitOf(from) | bitOf(to);
    if (ChessFigureInfo* victim = move.eatenFigure) {
        _occupied[at(colorOf(victim->figureType))] ^= bitOf(to);
        _field[at(to)] = victim->figureType;
        _fieldFigures[at(to)] = victim;
        victim->isAlive = 1;
        if (figureOf(victim->figureType) == FIGURE_KING) _isKingEaten = false;
        _materialPosititionEval[at(colorOf(victim->figureType))] += victim->materialCost;
    } else {
        _field[at(to)] = CELL_EMPTY;
        _fieldFigures[at(to)] = nullptr;
        if (move.isCastling) {
            ChessFigureInfo* rook = _fieldFigures[at(move.rookCellTo)];
            _field[at(move.rookCellFrom)] = _field[at(move.rookCellTo)];
            _field[at(move.rookCellTo)] = CELL_EMPTY;
            _occupied[at(mover)] ^= bitOf(move.rookCellFrom) | bitOf(move.rookCellTo);
            _fieldFigures[at(move.rookCellFrom)] = rook;
            _fieldFigures[at(move.rookCellTo)] = nullptr;
            rook->positionCell = move.rookCellFrom;
            if (--rook->movedNumber == 0) rook->firstMove = nullptr;
            _isKingCastled[at(mover)] = 0;
        }
    }
    if (--piece->movedNumber == 0) piece->firstMove = nullptr;
    piece->positionCell = from;
    --_currentMove;
    const ChessMoveInfo* last = _currentMove > 0 ? _movesList[at(_currentMove - 1)] : nullptr;
    _lastMoveFrom = last != nullptr ? last->cellFrom : -1;
    _lastMoveTo = last != nullptr ? last->cellTo : -1;
    _isThreeRepeatsDraw = false;
    if (move.isPawnTransorm) {
        _materialPosititionEval[at(mover)] -= piece->materialCost - COST_PAWN;
        piece->figureType = FIGURE_PAWN | mover;
        _field[at(from)] = piece->figureType;
        piece->materialCost = COST_PAWN;
    }
    if (ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        _field[at(move.pawnEatenEnPassantPos)] = pawn->figureType;
        _occupied[at(colorOf(pawn->figureType))] ^= bitOf(move.pawnEatenEnPassantPos);
        _fieldFigures[at(move.pawnEatenEnPassantPos)] = pawn;
        pawn->isAlive = 1;
        _materialPosititionEval[at(colorOf(pawn->figureType))] += pawn->materialCost;
    }
#ifndef NDEBUG
    checkPositionAfterTakeBack();
#endif
}

ChessMoveInfo* Chess2Engine::confirmMove() {
    ChessMoveInfo*& slot = _movesList[at(_currentMove - 1)];
    ChessMoveInfo* kept = keepMove(*slot);
    kept->isReal = true;
    slot = kept;
    // Pieces keep the stored copy as their first move, not a record the pool will hand out again.
    for (const Cell cell : {kept->cellTo, kept->isCastling ? kept->rookCellTo : -1}) {
        ChessFigureInfo* piece = cell >= 0 ? _fieldFigures[at(cell)] : nullptr;
        if (piece != nullptr && piece->movedNumber == 1) piece->firstMove = kept;
    }
    return kept;
}

std::unique_ptr<ChessMoveInfo> Chess2Engine::createChessMoveInfo(Cell from, Cell to,
                                                                 PieceBit promotionPiece) const {
    auto move = std::make_unique<ChessMoveInfo>();
    const CellCode code = _field[at(from)];
    move->cellFrom = from;
    move->cellTo = to;
    move->movedFigure = _fieldFigures[at(from)]->figureType;
    move->eatenFigure = _fieldFigures[at(to)];
    if (figureOf(code) == FIGURE_KING) {
        for (const CastlingRecord& record : _casltingsSettings[at(_currentPlayerMove)]) {
            if (from == record[CASTLE_KING] && to == record[CASTLE_KING_TO]) {
                move->isCastling = true;
                move->rookCellFrom = record[CASTLE_ROOK];
                move->rookCellTo = record[CASTLE_ROOK_TO];
                break;
            }
        }
    }
    if (figureOf(code) != FIGURE_PAWN) return move;
    if ((*_currentPlayerPawnTransformCells)[at(to)] == 1) {
        move->isPawnTransorm = true;
        move->pawnTransormFigure = promotionPiece;
        move->pawnTransormFigureMaterialCost = getFigureMaterialCost(promotionPiece);
    }
    const MoveTable::Ray slots = _fieldMovesNext.rays(from, _fieldFigures[at(from)]->figureType)[0];
    for (const auto& [capture, beside] : {std::pair{PAWN_CAPTURE_A, PAWN_EN_PASSANT_A},
                                          std::pair{PAWN_CAPTURE_B, PAWN_EN_PASSANT_B}}) {
        const Cell pawnCell = slots[at(beside)];
        if (to == slots[at(capture)] && pawnCell >= 0 &&
            figureOf(_field[at(pawnCell)]) == FIGURE_PAWN && _field[at(to)] == CELL_EMPTY) {
            move->pawnEatenEnPassant = _fieldFigures[at(pawnCell)];
            move->pawnEatenEnPassantPos = pawnCell;
            break;
        }
    }
    return move;
}

std::vector<Cell> Chess2Engine::correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                           const std::vector<Cell>& targets) {
    const Cell from = piece.positionCell;
    const Colour mover = _currentPlayerMove;
    std::vector<Cell> safe;
    for (const Cell to : targets) {
        // A trial promotion makes a queen, so that no cell ever holds a code without a piece.
        const std::unique_ptr<ChessMoveInfo> trial = createChessMoveInfo(from, to, FIGURE_QUEEN);
        makeMove(*trial);
        checkBeatenCellsByCurPlayerFigures();
        if (_beatenCells[at(kingCell(mover))] == 0) safe.push_back(to);
        unMakeMove(*trial);
        _movesList[at(_currentMove)] = nullptr;  // the trial record dies here
    }
    return safe;
}

bool Chess2Engine::isTransformMove(Cell from, Cell to) {
    return isValidCell(from) && isValidCell(to) && figureOf(_field[at(from)]) == FIGURE_PAWN &&
           (*_currentPlayerPawnTransformCells)[at(to)] == 1;
}

#ifndef NDEBUG
// The common fingerprint, once the occupied-cell bit sets are found to agree with the board.
std::uint64_t Chess2Engine::positionFingerprint() const {
    std::array<std::uint64_t, COLOR_SLOTS> occupied{};
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = _field[at(cell)];
        if (isFigure(code)) occupied[at(colorOf(code))] |= bitOf(cell);
    }
    assert(occupied == _occupied);
    return GameEngine::positionFingerprint();
}
#endif

}  // namespace trivok
