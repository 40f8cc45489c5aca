// Check, mate and stalemate for three, the elimination of a player with the transfer or removal
// of his pieces, skipped turns, time-outs, taking moves back, and the draw rules.

#include <utility>

#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {

// Tests the player to move, who must still be in the game. The attack map has to be current on
// entry, since the king's attackers are read straight from it. Mate and stalemate share one
// search: when no generated move passes isMoveSafe, being in check decides which of the two it is.
// With update false no status is recorded, but the check flag and the game result are still reset.
bool TrivokEngine::checkIfCheckMate(bool update, Colour byColour) {
    const Colour side = turn().mover;
    if (!isAlive(side)) return false;
    setCheck(false);
    clearGameResult();
    if (update) resetMovePool();
    const Cell kingCell = board().kings[static_cast<std::size_t>(side)]->positionCell;
    const int attackers = attackMap().cells[static_cast<std::size_t>(kingCell)];
    const int waiting = turn().next | turn().last;
    // Attacked by both: the mate is credited to the player who moved last.
    Colour mater = attackers;
    // True only when both waiting players attack the king. A single attacker keeps the credit,
    // even if the other player moved last and merely uncovered the line.
    if ((attackers & waiting) == waiting && history().count > 0) {
        mater =
            colorOf(history().moves[static_cast<std::size_t>(history().count - 1)]->movedFigure) &
            waiting;
    }
    const bool inCheck = attackers != 0;
    if (inCheck) {
        setCheck(true);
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
    // The trials above may have left the map describing another position, so it is rebuilt before
    // either return.
    checkBeatenCells();
    if (escape) return false;
    if (update) udpateMoveCheckStatus(inCheck ? MOVE_CHECKMATE : MOVE_STALEMATE, mater);
    // Stalemate gives false even though it has been recorded. A byColour of -1 accepts a mate by
    // anyone; another value must equal the credited player.
    return inCheck && (byColour == -1 || byColour == mater);
}

// Gives 0 for a living player. A dead one who was not stalemated counts as checkmated, whatever
// put him out.
int TrivokEngine::isCurrentPlayerDied() {
    if (isAlive(turn().mover)) return 0;
    return getPlayerInfoByColor(turn().mover).staleMated ? MOVE_STALEMATE : MOVE_CHECKMATE;
}

bool TrivokEngine::isCurrentPlayerDeadNeedConfirm() {
    return !isAlive(turn().mover) && getPlayerInfoByColor(turn().mover).isNeedDeathConfirm &&
           players().aliveCount > 1;
}

// The order matters: the pieces are handed over while the dead player is still the mover, then his
// turn is skipped, and only then is the next player tested on a rebuilt map. A stalemated player's
// pieces go to 0, which removes them from the board.
void TrivokEngine::playerDeadConfirm() {
    if (!isCurrentPlayerDeadNeedConfirm()) return;
    ChessPlayerInfo& player = getPlayerInfoByColor(turn().mover);
    player.isNeedDeathConfirm = false;
    transmitFiguresToPlayer(turn().mover, player.checkMated ? player.checkMatedByPlayer : 0);
    trySkipMoveForDeadPlayer();
    checkBeatenCells();
    checkIfCheckMate();
}

bool TrivokEngine::trySkipMoveForDeadPlayer() {
    const Colour side = turn().mover;
    if (isAlive(side)) return false;
    // A skipped turn repeats the entry before it, so the last move stays where the views read it.
    ChessMoveInfo skipped;
    if (history().count > 0)
        skipped = *history().moves[static_cast<std::size_t>(history().count - 1)];
    skipped.isDeadMove = true;
    skipped.isMilestone = false;
    makeMove(&skipped);
    confirmMove();
    growMovesList();
    ++history().noProgressCount;
    // A player who ran out of time off turn gets his first skipped turn here, and the undo floor
    // moves up to include it.
    if (_timeOutEntryPending[static_cast<std::size_t>(side)]) {
        _timeOutEntryPending[static_cast<std::size_t>(side)] = false;
        _undoFloor = history().count;
    }
    // The flag is cleared before the call, so the end of a replayed move is completed once and
    // later skips do not repeat it.
    if (std::exchange(_skipFinishesMove, false)) finishTurnAfterSkip();
    return true;
}

// Hands the pieces to another player, or takes them off the board when the receiver is 0. The king
// goes in both cases, and his cost is deducted first so that the receiver gains only the value of
// the rest. The attack map is not rebuilt here; that is left to the caller.
void TrivokEngine::transmitFiguresToPlayer(Colour from, Colour to) {
    const auto fromSlot = static_cast<std::size_t>(from);
    ChessFigureInfo* king = board().kings[fromSlot];
    if (king != nullptr && king->isAlive) {
        king->isAlive = 0;
        board().cells[static_cast<std::size_t>(king->positionCell)] = CELL_EMPTY;
        board().pieces[static_cast<std::size_t>(king->positionCell)] = nullptr;
        evaluation().material[fromSlot] -= COST_KING;
    }
    if (to > 0)
        evaluation().material[static_cast<std::size_t>(to)] += evaluation().material[fromSlot];
    evaluation().material[fromSlot] = 0;
    for (ChessFigureInfo* piece : board().kits[fromSlot]) {
        if (!piece->isAlive || piece == king) continue;
        const auto cell = static_cast<std::size_t>(piece->positionCell);
        if (to > 0) {
            // Only the colour bit of the current code is swapped. figureType stays as it was, so
            // createChessMoveInfo still looks up a transferred pawn under its former colour.
            piece->figureCurrentType = (piece->figureCurrentType & ~from) | to;
            board().cells[cell] = piece->figureCurrentType;
            board().kits[static_cast<std::size_t>(to)].push_back(piece);
        } else {
            board().cells[cell] = CELL_EMPTY;
            board().pieces[cell] = nullptr;
        }
    }
    board().kits[fromSlot].clear();
}

// A colour of -1 means the player to move. Unlike a mate, a time-out waits for no confirmation:
// the pieces are removed at once, unless only one player is left.
void TrivokEngine::playerTimeOut(Colour colour) {
    if (colour == -1) colour = turn().mover;
    if (!takePlayerOutOnTime(colour)) return;
    if (players().aliveCount == 1) {
        _undoFloor = history().count;  // the winner is known; the pieces stay
        return;
    }
    transmitFiguresToPlayer(colour, 0);
    getPlayerInfoByColor(colour).isNeedDeathConfirm = false;
    // The moves string must keep the time-out, so an undo never goes back past it: past the
    // skipped turn recorded now, or past the first one recorded at his next turn.
    if (colour == turn().mover) {
        trySkipMoveForDeadPlayer();
        _undoFloor = history().count;
    } else {
        _undoFloor = history().count;
        _timeOutEntryPending[static_cast<std::size_t>(colour)] = true;
    }
    // Even when the turn has not passed, the removed pieces may have opened or closed lines to the
    // mover's king, so he is tested again.
    if (!isReplaying()) {
        checkBeatenCells();
        checkIfCheckMate();
    }
}

// Takes back count moves, or one for each player when count is 0. A skipped turn is taken back
// together with the move before it and does not use up the count. Returns false only when the
// history already stands at the undo floor; otherwise it may stop early there and still return
// true.
bool TrivokEngine::undoUserMove(int count) {
    if (count == 0) count = PLAYERS_COUNT;
    if (history().count <= _undoFloor) return false;
    for (int i = 0; i < count && history().count > _undoFloor; ++i) {
        if (history().moves[static_cast<std::size_t>(history().count - 1)]->isDeadMove) {
            unMakeMove(history().moves[static_cast<std::size_t>(history().count - 1)]);
            if (history().count == 0 || history().count <= _undoFloor) break;
        }
        // Lowered before the take-back, because afterwards the board shows a different position.
        --currentPositionCount();
        unMakeMove(history().moves[static_cast<std::size_t>(history().count - 1)]);
        checkBeatenCells();
        updatePositionRepeatingCount(0);
    }
    clearGameResult();
    setCheck(history().count > 0 &&
             history().moves[static_cast<std::size_t>(history().count - 1)]->moveCheckStatus ==
                 MOVE_CHECK);
    // Needs the final history length, so it runs after the loop.
    reviveUndoneEliminations();
    resetBook();
    history().noProgressCount = countNoProgressTail();
    return true;
}

// Every player whose mate or stalemate was recorded on an entry taken back comes back.
void TrivokEngine::reviveUndoneEliminations() {
    for (const Colour colour : players().colours) {
        ChessPlayerInfo& player = getPlayerInfoByColor(colour);
        // Entries are numbered from 0. If the count falls to 9, entries 0 to 8 remain: a mate
        // recorded at 9 is undone, one recorded at 8 stands.
        const bool mated = player.checkMated && player.checkMatedAtMove >= history().count;
        const bool staleMated = player.staleMated && player.staleMatedAtMove >= history().count;
        if (!mated && !staleMated) continue;
        player.checkMated = player.checkMated && !mated;
        player.staleMated = player.staleMated && !staleMated;
        if (mated) player.checkMatedAtMove = 0;
        if (staleMated) player.staleMatedAtMove = 0;
        player.isNeedDeathConfirm = false;
        markPlayerAlive(colour);
    }
}

// Returns the reason for a draw, or 0 if there is none. The no-progress counter advances by single
// turns, so the limit is multiplied by the number of players.
int TrivokEngine::canDemandDraw() {
    if (history().noProgressCount >= NO_CHANGES_MOVES_LIMIT * PLAYERS_COUNT)
        return DRAW_BY_NO_CHANGES;
    for (const Colour colour : players().colours) {
        int minor = 0;
        for (const ChessFigureInfo* piece : board().kits[static_cast<std::size_t>(colour)]) {
            if (!piece->isAlive || (piece->figureType & FIGURE_KING)) continue;
            // A pawn, rook or queen ends the test at once, and so does a second minor piece: with
            // king, knight and bishop, minor reaches 2 and the result is 0. An emptied kit passes.
            if (!(piece->figureType & (FIGURE_KNIGHT | FIGURE_BISHOP)) || ++minor > 1) return 0;
        }
    }
    return DRAW_BY_FEW_FIGURES;
}

}  // namespace trivok
