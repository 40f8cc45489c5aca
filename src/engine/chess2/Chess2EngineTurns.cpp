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

bool makesProgress(const ChessMoveInfo& move) {
    return (move.movedFigure & ChessCodes::FIGURE_PAWN) != 0 || move.eatenFigure != nullptr ||
           move.pawnEatenEnPassant != nullptr;
}

}  // namespace

bool Chess2Engine::makeUserMove(Cell from, Cell to, PieceBit promotionPiece, bool isMilestone) {
    if (!isValidCell(from) || !isValidCell(to)) return false;
    const CellCode code = _field[at(from)];
    if (!isFigure(code) || colorOf(code) != _currentPlayerMove) return false;
    const std::optional<std::vector<Cell>> targets = getCellsToMoveTo(from);
    if (!targets || std::find(targets->begin(), targets->end(), to) == targets->end()) return false;
    const std::unique_ptr<ChessMoveInfo> move = createChessMoveInfo(from, to, promotionPiece);
    // A promotion must name a knight, bishop, rook or queen, whoever sent it.
    if (move->isPawnTransorm && !isPromotionFigure(promotionPiece)) return false;

    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    move->notationMove = NotationMove::create<Chess2NotationMove>(*move, generateMoves().view());
    ChessMoveInfo::rewindTo(mark);
    makeMove(*move);
    ChessMoveInfo* played = confirmMove();

    _evalutePosForPlayer = _currentPlayerMove;
    _evalutePosEnemy1 = _currentPlayerWait1;
    checkBeatenCells();
    checkIfEndSpiel();
    if (!isReplaying()) checkIfCheckMate(true);
    // The final position of a game is keyed but not counted, so that taking the last move back
    // leaves every count as it was.
    updatePositionRepeatingCount(isGameEnded() ? 0 : 1);
    played->notationMove->updateCheckOrMate(*played);
    _noProgressMovesCount = makesProgress(*played) ? 0 : _noProgressMovesCount + 1;
    played->isMilestone = isMilestone;
    growMovesList();
    return true;
}

bool Chess2Engine::undoUserMove(int count) {
    if (count == 0) count = PLAYERS_COUNT;
    if (_currentMove == 0) return false;
    for (; count > 0 && _currentMove > 0; --count) {
        int& seen = currentPositionCount();
        if (seen > 0) --seen;
        ChessMoveInfo& last = *_movesList[at(_currentMove - 1)];
        last.isReal = false;
        unMakeMove(last);
        checkBeatenCells();
        updatePositionRepeatingCount(0);
    }
    _noProgressMovesCount = countNoProgressTail();
    clearGameResult();
    const ChessMoveInfo* last = getLastMoveObject();
    _isCheck = last != nullptr && last->moveCheckStatus == MOVE_CHECK;
    revivePlayersEliminatedAtCurrentMove();
    resetBook();
    return true;
}

bool Chess2Engine::checkIfCheckMate(bool report, Colour) {
    _isCheck = false;
    clearGameResult();
    resetMovePool();
    const Colour waiting = _currentPlayerWait1;
    if (_beatenCells[at(kingCell(_currentPlayerMove))] != 0) {
        _isCheck = true;
        if (report) udpateMoveCheckStatus(MOVE_CHECK, waiting);
    }
    const bool canMove = hasLegalMove();
    checkBeatenCells();
    if (canMove) return false;
    if (report) udpateMoveCheckStatus(_isCheck ? MOVE_CHECKMATE : MOVE_STALEMATE, waiting);
    return _isCheck;
}

bool Chess2Engine::hasLegalMove() {
    const Colour side = _currentPlayerMove;
    for (ChessMoveInfo* move : generateMoves()) {
        makeMove(*move);
        if (_isKingEaten) {
            unMakeMove(*move);
            continue;
        }
        checkBeatenCellsByCurPlayerFigures();
        const bool safe = _beatenCells[at(kingCell(side))] == 0;
        unMakeMove(*move);
        if (safe) return true;
    }
    return false;
}

void Chess2Engine::playerTimeOut(Colour colour) {
    takePlayerOutOnTime(colour < 0 ? _currentPlayerMove : colour);
}

void Chess2Engine::checkIfEndSpiel() {
    if (_isEndSpiel) return;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
        int pieces = 0;
        for (const ChessFigureInfo* figure : _figuresKits[at(colour)]) {
            const PieceBit kind = figureOf(figure->figureType);
            if (figure->isAlive == 1 && kind != FIGURE_PAWN && kind != FIGURE_KING) {
                pieces += figure->materialCost;
            }
        }
        if (pieces > ENDSPIEL_MATERIAL) return;
    }
    _isEndSpiel = true;
    _postionsStrategy = &_postionsStrategyEnding;
}

int Chess2Engine::canDemandDraw() {
    if (_noProgressMovesCount >= NO_CHANGES_MOVES_LIMIT * PLAYERS_COUNT) return DRAW_BY_NO_CHANGES;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
        int minors = 0;
        for (const ChessFigureInfo* figure : _figuresKits[at(colour)]) {
            if (figure->isAlive != 1) continue;
            const PieceBit kind = figureOf(figure->figureType);
            if (kind == FIGURE_KNIGHT || kind == FIGURE_BISHOP) ++minors;
            if ((kind & (FIGURE_PAWN | FIGURE_ROOK | FIGURE_QUEEN)) != 0 || minors > 1) return 0;
        }
    }
    return DRAW_BY_FEW_FIGURES;
}

}  // namespace trivok
