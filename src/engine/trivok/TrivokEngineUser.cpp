// The game-level road of the three-player engine: the legal targets of a touched piece, the
// promotion question, and playing a real move with its notation and end-of-turn tests.

#include "engine/trivok/TrivokBoardTables.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokNotationMove.hpp"

namespace trivok {

std::optional<std::vector<Cell>> TrivokEngine::getCellsToMoveTo(Cell cell) {
    if (cell < 0 || cell >= FIELD_SIZE) return std::nullopt;
    const ChessFigureInfo* piece = board().pieces[static_cast<std::size_t>(cell)];
    if (!isFigure(board().cells[static_cast<std::size_t>(cell)]) || piece == nullptr ||
        !(piece->figureCurrentType & turn().mover)) {
        return std::nullopt;
    }
    return correctByKingSaveMovesOnly(*piece, collectTargets(*piece));
}

// The targets that move generation would list, castlings first, with no king ever a target.
std::vector<Cell> TrivokEngine::collectTargets(const ChessFigureInfo& piece) {
    std::vector<Cell> targets;
    if (!isAlive(turn().mover)) return targets;
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    MoveList moves;
    if (piece.figureType & FIGURE_PAWN) {
        generatePawnMoves(piece, 0, moves);
    } else {
        if ((piece.figureType & FIGURE_KING) && piece.movedNumber == 0) {
            generateCastlings(piece, moves);
        }
        // A king's step onto an attacked cell is left to the safety filter.
        const bool wasActual = attackMap().isCurrent;
        attackMap().isCurrent = false;
        generatePieceMoves(piece, 0, moves);
        attackMap().isCurrent = wasActual;
    }
    for (const ChessMoveInfo* move : moves)
        targets.push_back(move->cellTo);
    ChessMoveInfo::rewindTo(mark);
    return targets;
}

std::vector<Cell> TrivokEngine::correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                           const std::vector<Cell>& targets) {
    std::vector<Cell> safe;
    const KingShield shield = kingShield();
    for (const Cell target : targets) {
        // A queen stands in for any promotion piece: only the target's occupation matters here.
        ChessMoveInfo trial = createChessMoveInfo(piece.positionCell, target, FIGURE_QUEEN);
        if (isMoveSafe(&trial, shield)) safe.push_back(target);
    }
    return safe;
}

bool TrivokEngine::isTransformMove(Cell from, Cell to) {
    if (from < 0 || from >= FIELD_SIZE || to < 0 || to >= FIELD_SIZE) return false;
    const CellCode code = board().cells[static_cast<std::size_t>(from)];
    return isFigure(code) && (code & FIGURE_PAWN) &&
           (*turn().moverPromotionCells)[static_cast<std::size_t>(to)] != 0;
}

ChessMoveInfo TrivokEngine::createChessMoveInfo(Cell from, Cell to,
                                                PieceBit transformFigure) const {
    ChessMoveInfo move;
    const ChessFigureInfo* piece = board().pieces[static_cast<std::size_t>(from)];
    move.cellFrom = from;
    move.cellTo = to;
    move.movedFigure = piece->figureCurrentType;
    move.eatenFigure = board().pieces[static_cast<std::size_t>(to)];
    if (piece->figureType & FIGURE_KING) {
        for (const auto& castling :
             moveTables().castlings[static_cast<std::size_t>(turn().mover)]) {
            if (from == castling[0] && to == castling[2]) {
                move.isCastling = true;
                move.rookCellFrom = castling[1];
                move.rookCellTo = castling[3];
                break;
            }
        }
    }
    if (!(piece->figureType & FIGURE_PAWN)) return move;
    if ((*turn().moverPromotionCells)[static_cast<std::size_t>(to)]) {
        move.isPawnTransorm = true;
        move.pawnTransormFigure = transformFigure;
        move.pawnTransormFigureMaterialCost = getFigureMaterialCost(transformFigure);
    }
    // The move is known to be legal: a diagonal step onto an empty cell beside a pawn takes it.
    const auto slots = _tables->moves().pawnSlots(from, piece->figureType);
    for (const int side : {0, 1}) {
        const Cell diagonal =
            slots[static_cast<std::size_t>(TrivokMoveTables::PAWN_CAPTURE_LEFT + side)];
        const Cell beside =
            slots[static_cast<std::size_t>(TrivokMoveTables::PAWN_PASSANT_LEFT + side)];
        if (to != diagonal || beside == -1) continue;
        if ((board().cells[static_cast<std::size_t>(beside)] & FIGURE_PAWN) &&
            isFigure(board().cells[static_cast<std::size_t>(beside)]) &&
            board().cells[static_cast<std::size_t>(diagonal)] == CELL_EMPTY) {
            move.pawnEatenEnPassantPos = beside;
            move.pawnEatenEnPassant = board().pieces[static_cast<std::size_t>(beside)];
        }
        break;
    }
    return move;
}

bool TrivokEngine::isValidMove(Cell from, Cell to, PieceBit) {
    if (!isValidCell(from) || !isValidCell(to) ||
        !(board().cells[static_cast<std::size_t>(from)] & turn().mover)) {
        return false;
    }
    const auto targets = getCellsToMoveTo(from);
    return targets && std::find(targets->begin(), targets->end(), to) != targets->end();
}

bool TrivokEngine::makeUserMove(Cell from, Cell to, PieceBit transformFigure, bool isMilestone) {
    if (!isValidMove(from, to)) return false;
    _skipFinishesMove = false;
    // A promotion without a piece becomes a queen; anything but a knight, bishop, rook or queen
    // is refused, so no move can crown a second king or write a code without a piece.
    if (transformFigure == 0) transformFigure = FIGURE_QUEEN;
    ChessMoveInfo move = createChessMoveInfo(from, to, transformFigure);
    if (move.isPawnTransorm && !isPromotionFigure(transformFigure)) return false;
    if (!move.isPawnTransorm) move.pawnTransormFigure = 0;

    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moverMoves = generateMoves(0);
    const std::shared_ptr<NotationMove> notation =
        NotationMove::create<TrivokNotationMove>(move, moverMoves.view());
    ChessMoveInfo::rewindTo(mark);
    move.notationMove = notation;
    makeMove(&move);
    finishUserMove(confirmMove(), notation, isMilestone);
    return true;
}

void TrivokEngine::finishUserMove(ChessMoveInfo* played,
                                  const std::shared_ptr<NotationMove>& notation, bool isMilestone) {
    evaluation().scoredSide = turn().mover;
    evaluation().firstOpponent = turn().next;
    evaluation().secondOpponent = turn().last;
    checkBeatenCells();
    checkIfEndSpiel();
    const bool skipNext = !isAlive(turn().mover) && !isCurrentPlayerDeadNeedConfirm();
    if (!isReplaying()) {
        if (isAlive(turn().mover)) {
            checkIfCheckMate();
        } else if (skipNext) {
            trySkipMoveForDeadPlayer();
            checkBeatenCells();
            checkIfCheckMate();
        }
    }
    // A replay skips the turn with the next entry; the position is counted after it, as in play.
    _skipFinishesMove = isReplaying() && skipNext;
    if (!isGameEnded() && !_skipFinishesMove) updatePositionRepeatingCount();
    notation->updateCheckOrMate(*history().moves[static_cast<std::size_t>(history().count - 1)]);
    // What the move list gives, so a restored game counts the same: skipped turns after the last
    // pawn move or capture count too.
    history().noProgressCount = countNoProgressTail();
    played->isMilestone = isMilestone;
    growMovesList();
}

// The end of turn of a replayed move that a skipped turn followed: the player after the skipped
// one is tested and the position counted, and the move's text takes its mark.
void TrivokEngine::finishTurnAfterSkip() {
    checkBeatenCells();
    checkIfCheckMate();
    if (!isGameEnded()) updatePositionRepeatingCount();
    const ChessMoveInfo& skipped = *history().moves[static_cast<std::size_t>(history().count - 1)];
    if (skipped.notationMove) skipped.notationMove->updateCheckOrMate(skipped);
}

void TrivokEngine::checkIfEndSpiel() {
    if (isEndSpiel()) return;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK, COLOR_RED}) {
        int material = 0;
        for (const ChessFigureInfo* piece : board().kits[static_cast<std::size_t>(colour)]) {
            if (piece->isAlive && !(piece->figureType & (FIGURE_PAWN | FIGURE_KING))) {
                material += piece->materialCost;
            }
        }
        if (material > ENDSPIEL_MATERIAL) return;
    }
    setEnding(true);
}

}  // namespace trivok
