// The game-level operations of the two-player engine: one real move of a turn with all its
// bookkeeping, taking moves back, the test for check, mate and stalemate, the time-out, the switch
// to the ending and the draw rules.

#include <algorithm>

#include "engine/chess2/Chess2Engine.hpp"
#include "engine/chess2/Chess2NotationMove.hpp"

namespace trivok {
namespace {

constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// True for a pawn move or a capture, the moves that cannot be reversed and so restart the
// no-progress count.
bool makesProgress(const ChessMoveInfo& move) {
    return (move.movedFigure & ChessCodes::FIGURE_PAWN) != 0 || move.eatenFigure != nullptr ||
           move.pawnEatenEnPassant != nullptr;
}

}  // namespace

// Plays one real move, or returns false with the board untouched if the cells, the piece's side,
// the target or the promotion piece do not fit. Everything after makeMove sees the turn already
// passed to the opponent.
bool Chess2Engine::makeUserMove(Cell from, Cell to, PieceBit promotionPiece, bool isMilestone) {
    if (!isValidCell(from) || !isValidCell(to)) return false;
    const CellCode code = board().cells[at(from)];
    if (!isFigure(code) || colorOf(code) != turn().mover) return false;
    const std::optional<std::vector<Cell>> targets = getCellsToMoveTo(from);
    if (!targets || std::find(targets->begin(), targets->end(), to) == targets->end()) return false;
    const std::unique_ptr<ChessMoveInfo> move = createChessMoveInfo(from, to, promotionPiece);
    // A promotion must name a knight, bishop, rook or queen, whoever sent it.
    if (move->isPawnTransorm && !isPromotionFigure(promotionPiece)) return false;

    // The notation is built from all moves of the position before this one, so they are generated
    // ahead of makeMove. Their records are needed only for that and go straight back to the pool.
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    move->notationMove = NotationMove::create<Chess2NotationMove>(*move, generateMoves().view());
    ChessMoveInfo::rewindTo(mark);
    makeMove(*move);
    ChessMoveInfo* played = confirmMove();

    evaluation().scoredSide = turn().mover;
    evaluation().firstOpponent = turn().next;
    // The map must show the attacks on the new side to move before checkIfCheckMate looks up its
    // king there.
    checkBeatenCells();
    checkIfEndSpiel();
    if (!isReplaying()) checkIfCheckMate(true);
    // The final position of a game is keyed but not counted, so that taking the last move back
    // leaves every count as it was.
    updatePositionRepeatingCount(isGameEnded() ? 0 : 1);
    // The check or mate mark can be added only now, since checkIfCheckMate has just settled it.
    played->notationMove->updateCheckOrMate(*played);
    history().noProgressCount = makesProgress(*played) ? 0 : history().noProgressCount + 1;
    played->isMilestone = isMilestone;
    growMovesList();
    return true;
}

// A count of 0 takes back one move for each player. A count beyond the history stops at the start
// of the game, and false means there was nothing to take back.
bool Chess2Engine::undoUserMove(int count) {
    if (count == 0) count = PLAYERS_COUNT;
    if (history().count == 0) return false;
    for (; count > 0 && history().count > 0; --count) {
        // Lowered before the move is taken back, while the current position is still the one it
        // led to. A final position was never counted, hence the test for zero.
        int& seen = currentPositionCount();
        if (seen > 0) --seen;
        ChessMoveInfo& last = *history().moves[at(history().count - 1)];
        last.isReal = false;
        unMakeMove(last);
        checkBeatenCells();
        updatePositionRepeatingCount(0);
    }
    // The state that depends on the moves played is worked out again from those that remain; the
    // check flag comes from the status stored with the last of them.
    history().noProgressCount = countNoProgressTail();
    clearGameResult();
    const ChessMoveInfo* last = getLastMoveObject();
    setCheck(last != nullptr && last->moveCheckStatus == MOVE_CHECK);
    revivePlayersEliminatedAtCurrentMove();
    resetBook();
    return true;
}

// Returns true for mate only; a stalemate gives false and is told by its reported status. The
// attack map must be current for the side to move on entry.
bool Chess2Engine::checkIfCheckMate(bool report, Colour) {
    setCheck(false);
    clearGameResult();
    resetMovePool();
    const Colour waiting = turn().next;
    // Read before hasLegalMove, which overwrites the map with the other side's attacks;
    // checkBeatenCells restores it afterwards.
    if (attackMap().cells[at(kingCell(turn().mover))] != 0) {
        setCheck(true);
        if (report) udpateMoveCheckStatus(MOVE_CHECK, waiting);
    }
    const bool canMove = hasLegalMove();
    checkBeatenCells();
    if (canMove) return false;
    if (report) udpateMoveCheckStatus(isCheck() ? MOVE_CHECKMATE : MOVE_STALEMATE, waiting);
    return isCheck();
}

// Makes the pseudo-legal moves one by one and stops at the first that leaves the king unattacked.
// Every path takes its move back, also the one where a king was taken.
bool Chess2Engine::hasLegalMove() {
    const Colour side = turn().mover;
    for (ChessMoveInfo* move : generateMoves()) {
        makeMove(*move);
        if (searchFlags().kingTaken) {
            unMakeMove(*move);
            continue;
        }
        checkBeatenCellsByCurPlayerFigures();
        const bool safe = attackMap().cells[at(kingCell(side))] == 0;
        unMakeMove(*move);
        if (safe) return true;
    }
    return false;
}

void Chess2Engine::playerTimeOut(Colour colour) {
    takePlayerOutOnTime(colour < 0 ? turn().mover : colour);
}

// The switch needs both sides at or below the limit, so one richer side ends the test. Pawns and
// kings do not count, and once set the ending is not tested again here.
void Chess2Engine::checkIfEndSpiel() {
    if (isEndSpiel()) return;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
        int pieces = 0;
        for (const ChessFigureInfo* figure : board().kits[at(colour)]) {
            const PieceBit kind = figureOf(figure->figureType);
            if (figure->isAlive == 1 && kind != FIGURE_PAWN && kind != FIGURE_KING) {
                pieces += figure->materialCost;
            }
        }
        if (pieces > ENDSPIEL_MATERIAL) return;
    }
    setEnding(true);
}

// Gives the reason for a draw, or 0 for none. The limit is in rounds and the counter in single
// moves, hence the factor.
int Chess2Engine::canDemandDraw() {
    if (history().noProgressCount >= NO_CHANGES_MOVES_LIMIT * PLAYERS_COUNT)
        return DRAW_BY_NO_CHANGES;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
        int minors = 0;
        for (const ChessFigureInfo* figure : board().kits[at(colour)]) {
            if (figure->isAlive != 1) continue;
            const PieceBit kind = figureOf(figure->figureType);
            if (kind == FIGURE_KNIGHT || kind == FIGURE_BISHOP) ++minors;
            // One pawn, rook, queen or second minor piece on either side is enough to refuse. King
            // and knight against king and bishop still passes, as minors starts anew for each
            // side.
            if ((kind & (FIGURE_PAWN | FIGURE_ROOK | FIGURE_QUEEN)) != 0 || minors > 1) return 0;
        }
    }
    return DRAW_BY_FEW_FIGURES;
}

}  // namespace trivok
