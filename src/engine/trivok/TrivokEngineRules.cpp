// Check, mate and stalemate for three, the elimination of a player with the transfer or removal
// of his pieces, skipped turns, time-outs, taking moves back, and the draw rules.

#include <utility>

#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {

bool TrivokEngine::checkIfCheckMate(bool update, Colour byColour) {
    const Colour side = _currentPlayerMove;
    if (!isAlive(side)) return false;
    _isCheck = false;
    clearGameResult();
    if (update) resetMovePool();
    const Cell kingCell = _figuresKings[static_cast<std::size_t>(side)]->positionCell;
    const int attackers = _beatenCells[static_cast<std::size_t>(kingCell)];
    const int waiting = _currentPlayerWait1 | _currentPlayerWait2;
    // Attacked by both: the mate is credited to the player who moved last.
    Colour mater = attackers;
    if ((attackers & waiting) == waiting && _currentMove > 0) {
        mater =
            colorOf(_movesList[static_cast<std::size_t>(_currentMove - 1)]->movedFigure) & waiting;
    }
    const bool inCheck = attackers != 0;
    if (inCheck) {
        _isCheck = true;
        if (update) udpateMoveCheckStatus(MOVE_CHECK, 0);
    }
    const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
    const MoveList moves = generateMoves(0);
    const KingShield shield = kingShield();
    bool escape = false;
    for (ChessMoveInfo* move : moves) {
        if (isMoveSafe(move, shield)) {
            escape = true;
            break;
        }
    }
    if (!update) ChessMoveInfo::rewindTo(mark);
    checkBeatenCells();
    if (escape) return false;
    if (update) udpateMoveCheckStatus(inCheck ? MOVE_CHECKMATE : MOVE_STALEMATE, mater);
    return inCheck && (byColour == -1 || byColour == mater);
}

int TrivokEngine::isCurrentPlayerDied() {
    if (isAlive(_currentPlayerMove)) return 0;
    return getPlayerInfoByColor(_currentPlayerMove).staleMated ? MOVE_STALEMATE : MOVE_CHECKMATE;
}

bool TrivokEngine::isCurrentPlayerDeadNeedConfirm() {
    return !isAlive(_currentPlayerMove) &&
           getPlayerInfoByColor(_currentPlayerMove).isNeedDeathConfirm && _playersAliveCount > 1;
}

void TrivokEngine::playerDeadConfirm() {
    if (!isCurrentPlayerDeadNeedConfirm()) return;
    ChessPlayerInfo& player = getPlayerInfoByColor(_currentPlayerMove);
    player.isNeedDeathConfirm = false;
    transmitFiguresToPlayer(_currentPlayerMove, player.checkMated ? player.checkMatedByPlayer : 0);
    trySkipMoveForDeadPlayer();
    checkBeatenCells();
    checkIfCheckMate();
}

bool TrivokEngine::trySkipMoveForDeadPlayer() {
    const Colour side = _currentPlayerMove;
    if (isAlive(side)) return false;
    // A skipped turn repeats the entry before it, so the last move stays where the views read it.
    ChessMoveInfo skipped;
    if (_currentMove > 0) skipped = *_movesList[static_cast<std::size_t>(_currentMove - 1)];
    skipped.isDeadMove = true;
    skipped.isMilestone = false;
    makeMove(&skipped);
    confirmMove();
    growMovesList();
    ++_noProgressMovesCount;
    if (_timeOutEntryPending[static_cast<std::size_t>(side)]) {
        _timeOutEntryPending[static_cast<std::size_t>(side)] = false;
        _undoFloor = _currentMove;
    }
    if (std::exchange(_skipFinishesMove, false)) finishTurnAfterSkip();
    return true;
}

void TrivokEngine::transmitFiguresToPlayer(Colour from, Colour to) {
    const auto fromSlot = static_cast<std::size_t>(from);
    ChessFigureInfo* king = _figuresKings[fromSlot];
    if (king != nullptr && king->isAlive) {
        king->isAlive = 0;
        _field[static_cast<std::size_t>(king->positionCell)] = CELL_EMPTY;
        _fieldFigures[static_cast<std::size_t>(king->positionCell)] = nullptr;
        _materialPosititionEval[fromSlot] -= COST_KING;
    }
    if (to > 0)
        _materialPosititionEval[static_cast<std::size_t>(to)] += _materialPosititionEval[fromSlot];
    _materialPosititionEval[fromSlot] = 0;
    for (ChessFigureInfo* piece : _figuresKits[fromSlot]) {
        if (!piece->isAlive || piece == king) continue;
        const auto cell = static_cast<std::size_t>(piece->positionCell);
        if (to > 0) {
            piece->figureCurrentType = (piece->figureCurrentType & ~from) | to;
            _field[cell] = piece->figureCurrentType;
            _figuresKits[static_cast<std::size_t>(to)].push_back(piece);
        } else {
            _field[cell] = CELL_EMPTY;
            _fieldFigures[cell] = nullptr;
        }
    }
    _figuresKits[fromSlot].clear();
}

void TrivokEngine::playerTimeOut(Colour colour) {
    if (colour == -1) colour = _currentPlayerMove;
    if (!takePlayerOutOnTime(colour)) return;
    if (_playersAliveCount == 1) {
        _undoFloor = _currentMove;  // the winner is known; the pieces stay
        return;
    }
    transmitFiguresToPlayer(colour, 0);
    getPlayerInfoByColor(colour).isNeedDeathConfirm = false;
    // The moves string must keep the time-out, so an undo never goes back past it: past the
    // skipped turn recorded now, or past the first one recorded at his next turn.
    if (colour == _currentPlayerMove) {
        trySkipMoveForDeadPlayer();
        _undoFloor = _currentMove;
    } else {
        _undoFloor = _currentMove;
        _timeOutEntryPending[static_cast<std::size_t>(colour)] = true;
    }
    if (!isReplaying()) {
        checkBeatenCells();
        checkIfCheckMate();
    }
}

bool TrivokEngine::undoUserMove(int count) {
    if (count == 0) count = PLAYERS_COUNT;
    if (_currentMove <= _undoFloor) return false;
    for (int i = 0; i < count && _currentMove > _undoFloor; ++i) {
        if (_movesList[static_cast<std::size_t>(_currentMove - 1)]->isDeadMove) {
            unMakeMove(_movesList[static_cast<std::size_t>(_currentMove - 1)]);
            if (_currentMove == 0 || _currentMove <= _undoFloor) break;
        }
        --currentPositionCount();
        unMakeMove(_movesList[static_cast<std::size_t>(_currentMove - 1)]);
        checkBeatenCells();
        updatePositionRepeatingCount(0);
    }
    clearGameResult();
    _isCheck =
        _currentMove > 0 &&
        _movesList[static_cast<std::size_t>(_currentMove - 1)]->moveCheckStatus == MOVE_CHECK;
    reviveUndoneEliminations();
    resetBook();
    _noProgressMovesCount = countNoProgressTail();
    return true;
}

// Every player whose mate or stalemate was recorded on an entry taken back comes back.
void TrivokEngine::reviveUndoneEliminations() {
    for (const Colour colour : _playersColors) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        const bool mated = player.checkMated && player.checkMatedAtMove >= _currentMove;
        const bool staleMated = player.staleMated && player.staleMatedAtMove >= _currentMove;
        if (!mated && !staleMated) continue;
        player.checkMated = player.checkMated && !mated;
        player.staleMated = player.staleMated && !staleMated;
        if (mated) player.checkMatedAtMove = 0;
        if (staleMated) player.staleMatedAtMove = 0;
        player.isAlive = true;
        player.isNeedDeathConfirm = false;
        ++_playersAliveCount;
        _playersAliveColors[static_cast<std::size_t>(colour)] = 1;
    }
}

int TrivokEngine::canDemandDraw() {
    if (_noProgressMovesCount >= NO_CHANGES_MOVES_LIMIT * PLAYERS_COUNT) return DRAW_BY_NO_CHANGES;
    for (const Colour colour : _playersColors) {
        int minor = 0;
        for (const ChessFigureInfo* piece : _figuresKits[static_cast<std::size_t>(colour)]) {
            if (!piece->isAlive || (piece->figureType & FIGURE_KING)) continue;
            if (!(piece->figureType & (FIGURE_KNIGHT | FIGURE_BISHOP)) || ++minor > 1) return 0;
        }
    }
    return DRAW_BY_FEW_FIGURES;
}

}  // namespace trivok
