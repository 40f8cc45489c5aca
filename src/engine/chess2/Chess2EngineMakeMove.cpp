// Applying a move of the two-player engine and taking it back, the record of a move between two
// cells, and the legal targets of a touched piece.

#include <cassert>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// A negative index would become a huge one, so cells that may be -1 are tested before they come
// here.
constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

// Applies the move to the cell codes, piece map, occupied sets, piece records, material and
// history together, then passes the turn. The move must belong to the side to move and start on a
// piece. The history, and a piece moving for the first time, keep a pointer to the record, so it
// must outlive its place there.
void Chess2Engine::makeMove(ChessMoveInfo& move) {
#ifndef NDEBUG
    recordPositionBeforeMake();
#endif
    const Colour mover = turn().mover;
    const Cell from = move.cellFrom;
    const Cell to = move.cellTo;
    // Both pointers are read before the piece map is overwritten. The record must already name the
    // piece on the target cell, or null, because the take-back restores from the record.
    ChessFigureInfo* piece = board().pieces[at(from)];
    ChessFigureInfo* victim = board().pieces[at(to)];
    assert(piece != nullptr && victim == move.eatenFigure);
    board().cells[at(to)] = board().cells[at(from)];
    board().cells[at(from)] = CELL_EMPTY;
    // One flip clears the start cell and sets the target. A victim's bit for the same cell lies in
    // the other colour's set and is flipped separately.
    _occupied[at(mover)] ^= bitOf(from) | bitOf(to);
    if (victim != nullptr) {
        _occupied[at(colorOf(victim->figureType))] ^= bitOf(to);
        victim->isAlive = 0;
        if (figureOf(victim->figureType) == FIGURE_KING) searchFlags().kingTaken = true;
        evaluation().material[at(colorOf(victim->figureType))] -= victim->materialCost;
    } else if (move.isCastling) {
        // Castling can sit in the branch without a victim because the king's target cell is empty.
        // The rook moves within the same record and counts as moved too.
        ChessFigureInfo* rook = board().pieces[at(move.rookCellFrom)];
        board().cells[at(move.rookCellTo)] = board().cells[at(move.rookCellFrom)];
        board().cells[at(move.rookCellFrom)] = CELL_EMPTY;
        _occupied[at(mover)] ^= bitOf(move.rookCellFrom) | bitOf(move.rookCellTo);
        board().pieces[at(move.rookCellTo)] = rook;
        board().pieces[at(move.rookCellFrom)] = nullptr;
        rook->positionCell = move.rookCellTo;
        if (rook->movedNumber++ == 0) rook->firstMove = &move;
        evaluation().kingCastled[at(mover)] = 1;
    }
    board().pieces[at(to)] = piece;
    board().pieces[at(from)] = nullptr;
    if (move.isPawnTransorm) {
        piece->figureType = move.pawnTransormFigure | mover;
        // The cell still holds the pawn's code copied above, so it is written again. Material
        // gains only the difference, as the pawn's own cost was already counted.
        board().cells[at(to)] = piece->figureType;
        piece->materialCost = move.pawnTransormFigureMaterialCost;
        evaluation().material[at(mover)] += piece->materialCost - COST_PAWN;
    }
    // This victim stands beside the start cell and not on the target, so the capture branch above
    // has not seen it. A white pawn going from 28 to 19 removes the pawn on 27.
    if (ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        pawn->isAlive = 0;
        board().cells[at(move.pawnEatenEnPassantPos)] = CELL_EMPTY;
        _occupied[at(colorOf(pawn->figureType))] ^= bitOf(move.pawnEatenEnPassantPos);
        board().pieces[at(move.pawnEatenEnPassantPos)] = nullptr;
        evaluation().material[at(colorOf(pawn->figureType))] -= pawn->materialCost;
    }
    if (piece->movedNumber++ == 0) piece->firstMove = &move;
    piece->positionCell = to;

    // The count, not the vector's size, says how many moves are in play; entries beyond it are
    // spare room or leftovers of moves taken back.
    if (at(history().count) >= history().moves.size()) {
        history().moves.resize(at(history().count + MOVES_LIST_GROWTH));
    }
    history().moves[at(history().count)] = &move;
    history().lastFrom = from;
    history().lastTo = to;
    // Cells are below 100, so each pair of cells has its own number: 52 to 36 gives 5236.
    move.moveFromToHash = from * 100 + to;
    move.materialCostOfBoard =
        evaluation().material[COLOR_WHITE] + evaluation().material[COLOR_BLACK];
    // The same player's move two and four turns back, with the same material left: a repetition.
    if (history().count >= 8) {
        // The count does not include this move yet, though its slot is filled, so 4 and 8 back are
        // the same player's moves. With a count of 8, the older one is slot 0.
        const ChessMoveInfo* back4 = history().moves[at(history().count - 4)];
        const ChessMoveInfo* back8 = history().moves[at(history().count - 8)];
        if (back4->moveFromToHash == move.moveFromToHash &&
            back8->moveFromToHash == move.moveFromToHash &&
            back4->materialCostOfBoard == move.materialCostOfBoard &&
            back8->materialCostOfBoard == move.materialCostOfBoard) {
            searchFlags().repetitionDraw = true;
        }
    }
    ++history().count;
    // The turn changes last; the steps above use the mover saved at the start.
    passTurnTo(turn().next);
    // The marked attacks describe the position before the move, so they must be marked again
    // before use.
    attackMap().isCurrent = false;
}

// Reverses makeMove from the record alone, so moves must be taken back in the opposite order to
// which they were made. With two players the waiting side is the one that moved, and the turn is
// handed back to it first.
void Chess2Engine::unMakeMove(ChessMoveInfo& move) {
    const Colour mover = turn().next;
    passTurnTo(mover);
    const Cell from = move.cellFrom;
    const Cell to = move.cellTo;
    ChessFigureInfo* piece = board().pieces[at(to)];
    // Copied before the target cell is refilled with the victim or emptied. After a promotion this
    // puts the promoted code on the start cell, and the promotion step below replaces it.
    board().cells[at(from)] = board().cells[at(to)];
    board().pieces[at(from)] = piece;
    _occupied[at(mover)] ^= bitOf(from) | bitOf(to);
    if (ChessFigureInfo* victim = move.eatenFigure) {
        _occupied[at(colorOf(victim->figureType))] ^= bitOf(to);
        board().cells[at(to)] = victim->figureType;
        board().pieces[at(to)] = victim;
        victim->isAlive = 1;
        if (figureOf(victim->figureType) == FIGURE_KING) searchFlags().kingTaken = false;
        evaluation().material[at(colorOf(victim->figureType))] += victim->materialCost;
    } else {
        board().cells[at(to)] = CELL_EMPTY;
        board().pieces[at(to)] = nullptr;
        if (move.isCastling) {
            ChessFigureInfo* rook = board().pieces[at(move.rookCellTo)];
            board().cells[at(move.rookCellFrom)] = board().cells[at(move.rookCellTo)];
            board().cells[at(move.rookCellTo)] = CELL_EMPTY;
            _occupied[at(mover)] ^= bitOf(move.rookCellFrom) | bitOf(move.rookCellTo);
            board().pieces[at(move.rookCellFrom)] = rook;
            board().pieces[at(move.rookCellTo)] = nullptr;
            rook->positionCell = move.rookCellFrom;
            if (--rook->movedNumber == 0) rook->firstMove = nullptr;
            evaluation().kingCastled[at(mover)] = 0;
        }
    }
    // Mirrors the increment in makeMove: at 0 the piece counts as unmoved again, and its pointer
    // to this record is dropped.
    if (--piece->movedNumber == 0) piece->firstMove = nullptr;
    piece->positionCell = from;
    --history().count;
    const ChessMoveInfo* last =
        history().count > 0 ? history().moves[at(history().count - 1)] : nullptr;
    // The last move shown comes from the entry now on top; with no moves left both cells become
    // -1.
    history().lastFrom = last != nullptr ? last->cellFrom : -1;
    history().lastTo = last != nullptr ? last->cellTo : -1;
    searchFlags().repetitionDraw = false;
    if (move.isPawnTransorm) {
        // The promoted piece's cost is still needed here, so material is corrected before the cost
        // is set back to a pawn's.
        evaluation().material[at(mover)] -= piece->materialCost - COST_PAWN;
        piece->figureType = FIGURE_PAWN | mover;
        board().cells[at(from)] = piece->figureType;
        piece->materialCost = COST_PAWN;
    }
    if (ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        board().cells[at(move.pawnEatenEnPassantPos)] = pawn->figureType;
        _occupied[at(colorOf(pawn->figureType))] ^= bitOf(move.pawnEatenEnPassantPos);
        board().pieces[at(move.pawnEatenEnPassantPos)] = pawn;
        pawn->isAlive = 1;
        evaluation().material[at(colorOf(pawn->figureType))] += pawn->materialCost;
    }
#ifndef NDEBUG
    checkPositionAfterTakeBack();
#endif
}

// Replaces the record on top of the history with a kept copy marked as real, and returns that
// copy. At least one move must have been made. A move count of 1 tells that this move was the
// piece's first, so only then is its pointer changed; in castling the rook is treated likewise.
ChessMoveInfo* Chess2Engine::confirmMove() {
    ChessMoveInfo*& slot = history().moves[at(history().count - 1)];
    ChessMoveInfo* kept = keepMove(*slot);
    kept->isReal = true;
    slot = kept;
    // Pieces keep the stored copy as their first move, not a record the pool will hand out again.
    for (const Cell cell : {kept->cellTo, kept->isCastling ? kept->rookCellTo : -1}) {
        ChessFigureInfo* piece = cell >= 0 ? board().pieces[at(cell)] : nullptr;
        if (piece != nullptr && piece->movedNumber == 1) piece->firstMove = kept;
    }
    return kept;
}

// Builds the record from the current board without testing legality; the start cell must hold a
// piece. A castling, promotion or en passant capture is recognised from the two cells and the
// board, so makeMove needs nothing else.
std::unique_ptr<ChessMoveInfo> Chess2Engine::createChessMoveInfo(Cell from, Cell to,
                                                                 PieceBit promotionPiece) const {
    auto move = std::make_unique<ChessMoveInfo>();
    const CellCode code = board().cells[at(from)];
    move->cellFrom = from;
    move->cellTo = to;
    move->movedFigure = board().pieces[at(from)]->figureType;
    move->eatenFigure = board().pieces[at(to)];
    if (figureOf(code) == FIGURE_KING) {
        for (const CastlingRecord& record : moveTables().castlings[at(turn().mover)]) {
            // The king's two cells are enough to tell castling: 60 to 62 brings the rook from 63
            // to 61. Rights and attacked cells are not tested here.
            if (from == record[CASTLE_KING] && to == record[CASTLE_KING_TO]) {
                move->isCastling = true;
                move->rookCellFrom = record[CASTLE_ROOK];
                move->rookCellTo = record[CASTLE_ROOK_TO];
                break;
            }
        }
    }
    if (figureOf(code) != FIGURE_PAWN) return move;
    if ((*turn().moverPromotionCells)[at(to)] == 1) {
        move->isPawnTransorm = true;
        move->pawnTransormFigure = promotionPiece;
        move->pawnTransormFigureMaterialCost = getFigureMaterialCost(promotionPiece);
    }
    const MoveTable::Ray slots =
        moveTables().moves.rays(from, board().pieces[at(from)]->figureType)[0];
    for (const auto& [capture, beside] : {std::pair{PAWN_CAPTURE_A, PAWN_EN_PASSANT_A},
                                          std::pair{PAWN_CAPTURE_B, PAWN_EN_PASSANT_B}}) {
        const Cell pawnCell = slots[at(beside)];
        // A pawn moves diagonally only to capture, so an empty capture cell with a pawn beside the
        // start cell means en passant. Off the en passant row the slot is -1 and the test fails
        // before the board is read.
        if (to == slots[at(capture)] && pawnCell >= 0 &&
            figureOf(board().cells[at(pawnCell)]) == FIGURE_PAWN &&
            board().cells[at(to)] == CELL_EMPTY) {
            move->pawnEatenEnPassant = board().pieces[at(pawnCell)];
            move->pawnEatenEnPassantPos = pawnCell;
            break;
        }
    }
    return move;
}

// Plays each target on the real board, keeps it if the mover's king is not attacked, and takes it
// back, so the position is unchanged at the end. The mover is saved first because makeMove passes
// the turn.
std::vector<Cell> Chess2Engine::correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                           const std::vector<Cell>& targets) {
    const Cell from = piece.positionCell;
    const Colour mover = turn().mover;
    std::vector<Cell> safe;
    for (const Cell to : targets) {
        // A trial promotion makes a queen, so that no cell ever holds a code without a piece.
        const std::unique_ptr<ChessMoveInfo> trial = createChessMoveInfo(from, to, FIGURE_QUEEN);
        makeMove(*trial);
        // The other side is to move now, so its attacks are the ones marked. The king's cell is
        // read after the move, which judges a king's own move by where it lands.
        checkBeatenCellsByCurPlayerFigures();
        if (attackMap().cells[at(kingCell(mover))] == 0) safe.push_back(to);
        unMakeMove(*trial);
        history().moves[at(history().count)] = nullptr;  // the trial record dies here
    }
    return safe;
}

// Both cells are checked before they are used as indexes. The promotion cells are those of the
// side to move, so the answer holds for its pawns.
bool Chess2Engine::isTransformMove(Cell from, Cell to) {
    return isValidCell(from) && isValidCell(to) &&
           figureOf(board().cells[at(from)]) == FIGURE_PAWN &&
           (*turn().moverPromotionCells)[at(to)] == 1;
}

#ifndef NDEBUG
// The common fingerprint, once the occupied-cell bit sets are found to agree with the board.
std::uint64_t Chess2Engine::positionFingerprint() const {
    std::array<std::uint64_t, COLOR_SLOTS> occupied{};
    for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
        const CellCode code = board().cells[at(cell)];
        if (isFigure(code)) occupied[at(colorOf(code))] |= bitOf(cell);
    }
    // The sets are kept by flipping bits, so one missed flip would stay wrong through later moves;
    // a fresh count from the board exposes it.
    assert(occupied == _occupied);
    return GameEngine::positionFingerprint();
}
#endif

}  // namespace trivok
