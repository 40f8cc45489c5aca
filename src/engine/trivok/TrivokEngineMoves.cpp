// The board mechanics of the three-player engine: move generation from the move tables, the
// attack map of the waiting players, and making and taking back moves.

#include <cassert>

#include "engine/trivok/TrivokBoardTables.hpp"
#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

using Tables = TrivokMoveTables;

// The turn passes white, red, black. Per colour bit, the colours after it and before it; both
// are read in one step from the colour, never one from the other.
struct TurnNeighbours {
    // Neighbours are stored as colour bits, ready to be passed to setTurnOrder or used as an index
    // into the per-colour tables.
    Colour next;
    Colour previous;
};
// Indexed by the colour bit itself, so slots 0 and 3, which are not a single colour, hold zeros as
// filler. From white (1) the next is red (4), from red it is black (2), and from black white
// again; the numeric order of the bits is not the turn order.
constexpr std::array<TurnNeighbours, ChessCodes::COLOR_SLOTS> TURN_ORDER = {{
    {0, 0},
    {ChessCodes::COLOR_RED, ChessCodes::COLOR_BLACK},  // white
    {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_RED},  // black
    {0, 0},
    {ChessCodes::COLOR_BLACK, ChessCodes::COLOR_WHITE},  // red
}};

// sortOnSortOrderDesc, inlined into the sort.
constexpr auto byKeyDescending = [](const ChessMoveInfo& a, const ChessMoveInfo& b) {
    // A positive result puts b ahead of a: for keys 50 and 80 it is 30, so the move with 80 comes
    // first.
    return b.sortOrder - a.sortOrder;
};

// A move that does more than carry one piece to an empty cell: a capture, castling, a promotion
// or en passant.
bool hasSideEffects(const ChessMoveInfo& move) {
    // Both placeMove and takeBackSideEffects' caller ask this, and the answer must be the same at
    // make and at take-back. A new kind of move that touches more than one piece has to be listed
    // here, or its extra step is skipped.
    return move.eatenFigure != nullptr || move.pawnEatenEnPassant != nullptr || move.isCastling ||
           move.isPawnTransorm;
}

}  // namespace

// The list holds pseudo-legal moves: a move that leaves the mover's own king attacked may be among
// them, and isMoveSafe tells them apart.
MoveList TrivokEngine::generateMoves(int ply) {
    MoveList moves = generateUnorderedMoves(ply);
    moves.sort(byKeyDescending);
    return moves;
}

MoveList TrivokEngine::generateUnorderedMoves(int ply) {
    MoveList moves;
    // A player who is out still gets one move, a dead one that names no cells. Making it adds a
    // history entry and passes the turn, so the turn cycle and the take-back work as for a played
    // move.
    if (!isAlive(turn().mover)) {
        ChessMoveInfo* dead = ChessMoveInfo::getItem();
        dead->isDeadMove = true;
        moves.push_back(dead);
        return moves;
    }
    for (const ChessFigureInfo* piece : *turn().moverKit) {
        // A captured piece stays in its kit with isAlive at 0, which is what lets a take-back
        // revive it without rebuilding the kit; loops over a kit have to skip it.
        if (!piece->isAlive) continue;
        if (piece->figureType & FIGURE_PAWN) {
            generatePawnMoves(*piece, ply, moves);
            continue;
        }
        // Castlings come before the king's steps, and checking them may bring the attack map up to
        // date, which then lets generatePieceMoves drop steps onto attacked cells.
        if ((piece->figureType & FIGURE_KING) && piece->movedNumber == 0) {
            generateCastlings(*piece, moves);
        }
        generatePieceMoves(*piece, ply, moves);
    }
    return moves;
}

// A castling row holds cells by position: 0 and 2 are the king's start and target, 1 and 3 the
// rook's, 4 to 6 must be empty, and 7 to 9 must be free of attack. The king's own conditions,
// unmoved and on cell 0, are checked by the callers.
bool TrivokEngine::isCastlingAvailable(Colour colour, int side) {
    const auto& castling =
        moveTables().castlings[static_cast<std::size_t>(colour)][static_cast<std::size_t>(side)];
    const ChessFigureInfo* rook = board().pieces[static_cast<std::size_t>(castling[1])];
    // The cell code names the present owner, so an enemy piece that has taken the rook's place
    // fails here, as does a rook of the mover's that has moved before.
    if (board().cells[static_cast<std::size_t>(castling[1])] != (colour | FIGURE_ROOK) ||
        rook == nullptr || rook->movedNumber != 0) {
        return false;
    }
    // An entry of -1 is a filler for a side with fewer than three cells to clear. The attack test
    // below has no such filler, so its three entries must be real cells.
    for (int i = 4; i < 7; ++i) {
        const Cell cell = castling[static_cast<std::size_t>(i)];
        if (cell != -1 && board().cells[static_cast<std::size_t>(cell)] != CELL_EMPTY) return false;
    }
    // The map is drawn only when the cheaper tests have passed, and the second side reuses it,
    // since nothing moves in between.
    if (!attackMap().isCurrent) checkBeatenCells();
    for (int i = 7; i < 10; ++i) {
        if (attackMap().cells[static_cast<std::size_t>(castling[static_cast<std::size_t>(i)])] !=
            0) {
            return false;
        }
    }
    return true;
}

void TrivokEngine::generateCastlings(const ChessFigureInfo& king, MoveList& moves) {
    const Colour colour = turn().mover;
    for (int side = 0; side < 2; ++side) {
        const auto& castling =
            moveTables()
                .castlings[static_cast<std::size_t>(colour)][static_cast<std::size_t>(side)];
        // A king off its castling cell ends the loop for both sides, not just for this one.
        if (king.positionCell != castling[0]) break;
        if (!isCastlingAvailable(colour, side)) continue;
        ChessMoveInfo* move = ChessMoveInfo::getItem();
        move->cellFrom = king.positionCell;
        move->cellTo = castling[2];
        // The move describes the king's step; the rook's cells travel with it, so that
        // placeSideEffects and takeBackSideEffects can shift the rook without reading the castling
        // table again.
        move->movedFigure = king.figureCurrentType;
        move->isCastling = true;
        move->rookCellFrom = castling[1];
        move->rookCellTo = castling[3];
        move->sortOrder = SORTBONUS_CASTLING;
        moves.push_back(move);
    }
}

// Writes a move without testing it: the caller has made sure that the target is empty or holds a
// piece that may be taken.
ChessMoveInfo* TrivokEngine::addMove(const ChessFigureInfo& piece, Cell to, MoveList& moves) {
    ChessMoveInfo* move = ChessMoveInfo::getItem();
    move->cellFrom = piece.positionCell;
    move->cellTo = to;
    move->movedFigure = piece.figureCurrentType;
    ChessFigureInfo* victim = board().pieces[static_cast<std::size_t>(to)];
    move->eatenFigure = victim;
    if (victim != nullptr) {
        // Cheap pieces taking dear ones sort first. With sort costs of 1 and 9, the cheap piece
        // taking the dear one gets the bonus plus 8, the reverse the bonus minus 8.
        move->sortOrder = victim->sortMaterialCost - piece.sortMaterialCost + SORTBONUS_EATING;
    }
    moves.push_back(move);
    return move;
}

ChessMoveInfo* TrivokEngine::addPawnMove(const ChessFigureInfo& pawn, Cell to, MoveList& moves) {
    ChessMoveInfo* move = addMove(pawn, to, moves);
    // The promotion row is that of the side to move, while the pawn's steps come from its first
    // owner's tables. The queen is the piece filled in here; another choice has to replace both
    // the figure and its cost before the move is made, as the material count uses the cost.
    if ((*turn().moverPromotionCells)[static_cast<std::size_t>(to)]) {
        move->isPawnTransorm = true;
        move->pawnTransormFigure = FIGURE_QUEEN;
        move->pawnTransormFigureMaterialCost = COST_QUEEN;
    }
    return move;
}

void TrivokEngine::generatePawnMoves(const ChessFigureInfo& pawn, int ply, MoveList& moves) {
    // figureType keeps the first owner's colour, so a pawn that has passed to another player goes
    // on in its old direction.
    const auto slots = _tables->moves().pawnSlots(pawn.positionCell, pawn.figureType);
    const auto codeAt = [this](Cell cell) { return board().cells[static_cast<std::size_t>(cell)]; };
    const int enemies = turn().next | turn().last;
    const auto capturable = [&](Cell to) {
        const CellCode code = codeAt(to);
        // A king may be taken only below the root (ply above 0), where the capture marks a line
        // that lost its king; at ply 0 such a capture is not listed.
        return isFigure(code) && (code & enemies) && (ply > 0 || !(code & FIGURE_KING));
    };
    const Cell step = slots[Tables::PAWN_STEP];
    // The double step is tried inside this test, so a piece directly in front of the pawn blocks
    // both steps.
    if (step != -1 && codeAt(step) == CELL_EMPTY) {
        addPawnMove(pawn, step, moves);
        const Cell twoSteps = slots[Tables::PAWN_DOUBLE_STEP];
        if (twoSteps != -1 && codeAt(twoSteps) == CELL_EMPTY) addPawnMove(pawn, twoSteps, moves);
    }
    for (const int slot : {Tables::PAWN_CAPTURE_LEFT, Tables::PAWN_CAPTURE_RIGHT}) {
        const Cell to = slots[static_cast<std::size_t>(slot)];
        if (to != -1 && capturable(to)) addPawnMove(pawn, to, moves);
    }
    // En passant: the pawn beside this one has just left its start cell.
    const bool passantOpen =
        history().lastFrom >= 0 &&
        moveTables().pawnStartCells[static_cast<std::size_t>(history().lastFrom)];
    for (const int slot : {Tables::PAWN_PASSANT_LEFT, Tables::PAWN_PASSANT_RIGHT}) {
        if (!passantOpen) break;
        const Cell beside = slots[static_cast<std::size_t>(slot)];
        // The right lasts for one played move. If white makes a double step, red may take in
        // passing; once red has played something else, lastTo is his move's target and black can
        // no longer do so. A dead move leaves lastTo alone, so a skipped turn does not end the
        // right.
        if (beside == -1 || beside != history().lastTo) continue;
        const CellCode code = codeAt(beside);
        if (code != (turn().next | FIGURE_PAWN) && code != (turn().last | FIGURE_PAWN)) {
            continue;
        }
        // The capture slots lie two places before the passant slots of the same side, so this is
        // the cell the pawn lands on, diagonal to the one it takes from.
        const Cell to = slots[static_cast<std::size_t>(slot - 2)];
        if (to == -1 || codeAt(to) != CELL_EMPTY) continue;
        // The target is empty, so addMove sets no victim and no capture key. The passed pawn
        // stands on another cell and is recorded separately, and the key is set by hand to rank
        // the move as an even exchange.
        ChessMoveInfo* move = addPawnMove(pawn, to, moves);
        move->pawnEatenEnPassantPos = beside;
        move->pawnEatenEnPassant = board().pieces[static_cast<std::size_t>(beside)];
        move->sortOrder = SORTBONUS_EATING;
    }
    // The third capture slot is -1 where the pawn's cell has no such capture.
    const Cell across = slots[Tables::PAWN_CAPTURE_CENTRE];
    if (across != -1 && capturable(across)) addPawnMove(pawn, across, moves);
}

void TrivokEngine::generatePieceMoves(const ChessFigureInfo& piece, int ply, MoveList& moves) {
    const Tables& tables = _tables->moves();
    const auto lists = tables.lists(piece.positionCell, piece.figureType);
    const Colour mover = turn().mover;
    // A piece on a target cell may be taken when it is an opponent's, his king only below the
    // root. Every cell of a list is on the board, so a code is empty or a piece.
    const auto takes = [&](CellCode code) {
        return !(code & mover) && (ply > 0 || !(code & FIGURE_KING));
    };
    if (lists.size() > 1) {  // a slider: one list per ray, each up to the first piece on it
        for (const auto& list : lists) {
            for (const Cell to : tables.cells(list)) {
                const CellCode code = board().cells[static_cast<std::size_t>(to)];
                if (code == CELL_EMPTY) {
                    addMove(piece, to, moves);
                    continue;
                }
                // The first piece on a ray ends it whether it is taken or not; the break leaves
                // this ray and the outer loop goes on with the next.
                if (takes(code)) addMove(piece, to, moves);
                break;
            }
        }
        return;
    }
    // A knight or a king: one list of the cells it reaches; the king keeps off attacked cells.
    const bool king = (piece.figureType & FIGURE_KING) != 0;
    for (const auto& list : lists) {
        for (const Cell to : tables.cells(list)) {
            // The attack filter works only while the map is current, and even then it is not
            // complete: a ray in the map stops at the king, so the cell behind him on that ray is
            // unmarked. King moves therefore still need isMoveSafe, which tries them on the board.
            const CellCode code = board().cells[static_cast<std::size_t>(to)];
            if ((code == CELL_EMPTY || takes(code)) &&
                !(king && attackMap().isCurrent &&
                  attackMap().cells[static_cast<std::size_t>(to)])) {
                addMove(piece, to, moves);
            }
        }
    }
}

void TrivokEngine::markAttacks(const ChessFigureInfo& piece, Colour colour) {
    const Tables& tables = _tables->moves();
    const auto mark = [&](Cell cell) {
        // Colours are or-ed together, so a cell attacked by black (2) and red (4) holds 6, and
        // zero means that neither colour drawn attacks it.
        attackMap().cells[static_cast<std::size_t>(cell)] |= colour;
    };
    if (piece.figureType & FIGURE_PAWN) {
        const auto slots = tables.pawnSlots(piece.positionCell, piece.figureType);
        for (const int slot :
             {Tables::PAWN_CAPTURE_LEFT, Tables::PAWN_CAPTURE_RIGHT, Tables::PAWN_CAPTURE_CENTRE}) {
            // A pawn marks its capture cells even when they are empty, and not the cells it steps
            // to.
            if (slots[static_cast<std::size_t>(slot)] != -1)
                mark(slots[static_cast<std::size_t>(slot)]);
        }
        return;
    }
    const auto lists = tables.lists(piece.positionCell, piece.figureType);
    const bool slider = lists.size() > 1;
    for (const auto& list : lists) {
        for (const Cell cell : tables.cells(list)) {
            // The cell is marked before the test for a piece, so the first piece on a ray counts
            // as attacked whatever its colour. That is how a guarded piece is kept from the enemy
            // king.
            mark(cell);
            if (slider && isFigure(board().cells[static_cast<std::size_t>(cell)])) break;
        }
    }
}

void TrivokEngine::markAttacksBy(std::array<Colour, 2> colours) {
    std::fill(attackMap().cells.begin(), attackMap().cells.end(), 0);
    for (const Colour colour : colours) {
        for (const ChessFigureInfo* piece : board().kits[static_cast<std::size_t>(colour)]) {
            if (piece->isAlive) markAttacks(*piece, colour);
        }
    }
}

void TrivokEngine::checkBeatenCells() {
    markAttacksBy(turn().waiting);
    // makeMove clears this flag, and unMakeMove does not set it again, so a caller that wants to
    // keep the map over a trial has to save the flag itself, as isMoveSafe does.
    attackMap().isCurrent = true;
}

void TrivokEngine::checkBeatenCellsByCurPlayerFigures() {
    markAttacksBy({turn().next, turn().mover});
}

bool TrivokEngine::checkIfCellIsBeaten(Cell cell, bool byCurrent) const {
    // This reads the board and not the attack map, so it needs no checkBeatenCells beforehand.
    // With byCurrent false it asks about both waiting players at once.
    return isCellAttackedBy(cell, byCurrent ? turn().mover : turn().next | turn().last);
}

bool TrivokEngine::isCellAttackedBy(Cell cell, int colours) const {
    const TrivokAttackTables& attacks = _tables->attacks();
    // The search runs backwards, from the cell to the places a piece could attack it from, so the
    // cost does not depend on walking the opponents' kits.
    for (const auto& attack : attacks.attacksOn(cell)) {
        const CellCode code = board().cells[static_cast<std::size_t>(attack.from)];
        if (!isFigure(code) || !(code & colours)) continue;
        // The tables of a piece are those of its first owner: it matters for pawns alone.
        const CellCode tableCode =
            (code & FIGURE_PAWN) ? board().pieces[static_cast<std::size_t>(attack.from)]->figureType
                                 : code;
        // kinds has one bit per kind of piece that can make this attack: a piece of kind 3 is
        // tested against the value 8. An attack with no cells between needs no clear line and
        // succeeds at once.
        if (!(attack.kinds & (1U << TrivokMoveTables::kindOf(tableCode)))) continue;
        bool clear = true;
        for (const Cell between : attacks.between(attack)) {
            if (board().cells[static_cast<std::size_t>(between)] != CELL_EMPTY) {
                clear = false;
                break;
            }
        }
        if (clear) return true;
    }
    return false;
}

bool TrivokEngine::isMoveSafe(ChessMoveInfo* move) {
    // The trial leaves the attack map's cells alone, so it stays as current as it was.
    const bool wasActual = attackMap().isCurrent;
    // Saved first because makeMove passes the turn; afterwards turn().mover is the next player.
    // The king's cell, in contrast, is read after the move, so a king's step is judged on its
    // target.
    const Colour mover = turn().mover;
    makeMove(move);
    const bool safe = !isCellAttackedBy(
        board().kings[static_cast<std::size_t>(mover)]->positionCell, opponentsOf(mover));
    unMakeMove(move);
    attackMap().isCurrent = wasActual;
    return safe;
}

TrivokEngine::KingShield TrivokEngine::kingShield() const {
    KingShield shield;
    const Colour mover = turn().mover;
    const ChessFigureInfo* king = board().kings[static_cast<std::size_t>(mover)];
    if (king == nullptr || !king->isAlive) {
        // With no live king there is nothing to shield, so the decision is left to the trial for
        // each move.
        shield._tryEveryMove = true;
        return shield;
    }
    shield._king = king->positionCell;
    const int enemies = opponentsOf(mover);
    const TrivokAttackTables& attacks = _tables->attacks();
    for (const auto& attack : attacks.attacksOn(shield._king)) {
        const CellCode code = board().cells[static_cast<std::size_t>(attack.from)];
        if (!isFigure(code) || !(code & enemies)) continue;
        const CellCode tableCode =
            (code & FIGURE_PAWN) ? board().pieces[static_cast<std::size_t>(attack.from)]->figureType
                                 : code;
        if (!(attack.kinds & (1U << TrivokMoveTables::kindOf(tableCode)))) continue;
        // An attacker of the king: count what stands between, up to two pieces.
        Cell blocker = -1;
        int blockers = 0;
        for (const Cell between : attacks.between(attack)) {
            if (board().cells[static_cast<std::size_t>(between)] == CELL_EMPTY) continue;
            blocker = between;
            if (++blockers > 1) break;
        }
        // The count is tested first because blocker is still -1 when nothing stands between. One
        // own piece between king and rook is a shield; two pieces are not, since one ordinary move
        // cannot clear both. An enemy piece standing alone is not listed either: taking it puts
        // the capturing piece in its place.
        const bool ownShield =
            blockers == 1 && (board().cells[static_cast<std::size_t>(blocker)] & mover);
        if (blockers == 0 || (ownShield && shield._count == KingShield::MAX_SHIELDS)) {
            shield._tryEveryMove = true;  // in check, or more shields than the list holds
            return shield;
        }
        // A piece that shields on two lines is listed twice, which does no harm to the lookup but
        // uses two places.
        if (ownShield) shield._shields[shield._count++] = blocker;
    }
    return shield;
}

bool TrivokEngine::isMoveSafe(ChessMoveInfo* move, const KingShield& shield) {
    if (shield.needsTrial(*move)) return isMoveSafe(move);
    // Builds with assertions try the move all the same, which checks the shortcut against the full
    // answer. The shield has to come from the position the move is about to be played in.
    assert(isMoveSafe(move));
    return true;
}

void TrivokEngine::setKingEatenFlags() {
    // Only a king captured on the line counts: a player out of the game has lost his king
    // without its being taken.
    const auto dead = [&](Colour colour) {
        const ChessFigureInfo* king = board().kings[static_cast<std::size_t>(colour)];
        return king != nullptr && !king->isAlive && isAlive(colour);
    };
    // Reads the kings' isAlive, so the capture code must change the victim's isAlive before
    // calling this, both at make and at take-back.
    searchFlags().scoredKingTaken = dead(evaluation().scoredSide);
    searchFlags().opponentKingTaken =
        dead(evaluation().firstOpponent) || dead(evaluation().secondOpponent);
}

// Beside makeMove, which calls it on every move, so that it is inlined there.
void TrivokEngine::setTurn(Colour colour) {
    const TurnNeighbours& around = TURN_ORDER[static_cast<std::size_t>(colour)];
    setTurnOrder(colour, around.next, around.previous);
}

// Whatever stood on the target is overwritten without a trace on the board, so a captured piece
// must already be held by the move. The start cell must hold a piece.
inline ChessFigureInfo* TrivokEngine::shiftPiece(Cell from, Cell to) {
    const auto fromSlot = static_cast<std::size_t>(from);
    const auto toSlot = static_cast<std::size_t>(to);
    ChessFigureInfo* piece = board().pieces[fromSlot];
    assert(piece != nullptr);
    board().cells[toSlot] = board().cells[fromSlot];
    board().cells[fromSlot] = CELL_EMPTY;
    board().pieces[toSlot] = piece;
    board().pieces[fromSlot] = nullptr;
    piece->positionCell = to;
    return piece;
}

void TrivokEngine::makeMove(ChessMoveInfo* move) {
#ifndef NDEBUG
    recordPositionBeforeMake();
#endif
    // The piece is placed before the turn passes, because the castling step books kingCastled
    // under turn().mover.
    if (!move->isDeadMove) placeMove(*move);
    // The history keeps the pointer and not a copy, so the move must live until it is taken back
    // or until confirmMove has put a lasting copy in its place.
    history().moves[static_cast<std::size_t>(history().count)] = move;
    ++history().count;
    // The waiting colours are the next and the previous one in turn order (setTurn keeps them).
    assert(turn().next == TURN_ORDER[static_cast<std::size_t>(turn().mover)].next);
    setTurn(turn().next);
    attackMap().isCurrent = false;
}

inline void TrivokEngine::placeMove(ChessMoveInfo& move) {
    // A capture's victim is overwritten here; placeSideEffects takes it off the board.
    ChessFigureInfo* piece = shiftPiece(move.cellFrom, move.cellTo);
    if (hasSideEffects(move)) [[unlikely]] {
        placeSideEffects(move, *piece);
    }
    // Tested before the count goes up: zero here means that this is the piece's first move, and
    // unMakeMove undoes it on a count of 1.
    if (piece->movedNumber == 0) piece->firstMove = &move;
    ++piece->movedNumber;
    history().lastFrom = move.cellFrom;
    history().lastTo = move.cellTo;
}

void TrivokEngine::placeSideEffects(ChessMoveInfo& move, ChessFigureInfo& piece) {
    if (ChessFigureInfo* victim = move.eatenFigure) {
        victim->isAlive = 0;
        if (victim->figureType & FIGURE_KING) {
            searchFlags().kingTaken = true;
            setKingEatenFlags();
        }
        // Material is booked under the present owner, read from figureCurrentType, so a piece that
        // changed hands is deducted from the player who holds it now.
        evaluation().material[static_cast<std::size_t>(colorOf(victim->figureCurrentType))] -=
            victim->materialCost;
    } else if (move.isCastling) {
        ChessFigureInfo* rook = shiftPiece(move.rookCellFrom, move.rookCellTo);
        if (rook->movedNumber == 0) rook->firstMove = &move;
        ++rook->movedNumber;
        evaluation().kingCastled[static_cast<std::size_t>(turn().mover)] = 1;
    }
    // Not an else branch: a pawn may capture and promote in one move, and then both steps apply.
    if (move.isPawnTransorm) {
        assert(isPromotionFigure(move.pawnTransormFigure));
        const Colour owner = colorOf(piece.figureCurrentType);
        // The two codes may differ in colour. A pawn that began as red's and now belongs to white
        // becomes a queen with red in figureType and white in figureCurrentType, and the board
        // cell takes the latter.
        piece.figureType = move.pawnTransormFigure | colorOf(piece.figureType);
        piece.figureCurrentType = move.pawnTransormFigure | owner;
        board().cells[static_cast<std::size_t>(move.cellTo)] = piece.figureCurrentType;
        piece.materialCost = move.pawnTransormFigureMaterialCost;
        evaluation().material[static_cast<std::size_t>(owner)] +=
            move.pawnTransormFigureMaterialCost - COST_PAWN;
    }
    if (ChessFigureInfo* passed = move.pawnEatenEnPassant) {
        const auto at = static_cast<std::size_t>(move.pawnEatenEnPassantPos);
        passed->isAlive = 0;
        // The passed pawn is not on the target cell, so shiftPiece has not overwritten it and its
        // cell must be emptied here.
        board().cells[at] = CELL_EMPTY;
        board().pieces[at] = nullptr;
        evaluation().material[static_cast<std::size_t>(colorOf(passed->figureCurrentType))] -=
            passed->materialCost;
    }
}

// Moves come off in the reverse order of their making: the history simply shrinks by one, without
// comparing its top entry with the move given.
void TrivokEngine::unMakeMove(ChessMoveInfo* move) {
    assert(turn().last == TURN_ORDER[static_cast<std::size_t>(turn().mover)].previous);
    // The turn goes back first, so that takeBackSideEffects sees the player who made the move as
    // turn().mover.
    setTurn(turn().last);
    --history().count;
    if (!move->isDeadMove) {
        // The piece leaves the target before the victim is put back there; the other way round,
        // shiftPiece would carry the victim away.
        ChessFigureInfo* piece = shiftPiece(move->cellTo, move->cellFrom);
        if (hasSideEffects(*move)) [[unlikely]] {
            takeBackSideEffects(*move, *piece);
        }
        if (piece->movedNumber == 1) piece->firstMove = nullptr;
        --piece->movedNumber;
        // Runs after the count has dropped, so the scan starts at the move before the one taken
        // back.
        restoreLastMove();
    }
#ifndef NDEBUG
    checkPositionAfterTakeBack();
#endif
}

void TrivokEngine::takeBackSideEffects(ChessMoveInfo& move, ChessFigureInfo& piece) {
    const auto from = static_cast<std::size_t>(move.cellFrom);
    const auto to = static_cast<std::size_t>(move.cellTo);
    if (ChessFigureInfo* victim = move.eatenFigure) {
        board().pieces[to] = victim;
        board().cells[to] = victim->figureCurrentType;
        victim->isAlive = 1;
        evaluation().material[static_cast<std::size_t>(colorOf(victim->figureCurrentType))] +=
            victim->materialCost;
        if (victim->figureType & FIGURE_KING) {
            searchFlags().kingTaken = false;
            setKingEatenFlags();
        }
    } else if (move.isCastling) {
        ChessFigureInfo* rook = shiftPiece(move.rookCellTo, move.rookCellFrom);
        if (rook->movedNumber == 1) rook->firstMove = nullptr;
        --rook->movedNumber;
        evaluation().kingCastled[static_cast<std::size_t>(turn().mover)] = 0;
    }
    if (move.isPawnTransorm) {
        const Colour owner = colorOf(piece.figureCurrentType);
        // Uses the promoted piece's cost, so it must come before materialCost is set back to a
        // pawn's.
        evaluation().material[static_cast<std::size_t>(owner)] -= piece.materialCost - COST_PAWN;
        piece.figureType = FIGURE_PAWN | colorOf(piece.figureType);
        piece.figureCurrentType = FIGURE_PAWN | owner;
        // shiftPiece has carried the promoted code back to the start cell, so the pawn's code has
        // to be written over it.
        board().cells[from] = piece.figureCurrentType;
        piece.materialCost = COST_PAWN;
    }
    if (ChessFigureInfo* passed = move.pawnEatenEnPassant) {
        const auto at = static_cast<std::size_t>(move.pawnEatenEnPassantPos);
        passed->isAlive = 1;
        board().cells[at] = passed->figureCurrentType;
        board().pieces[at] = passed;
        evaluation().material[static_cast<std::size_t>(colorOf(passed->figureCurrentType))] +=
            passed->materialCost;
    }
}

void TrivokEngine::restoreLastMove() {
    // With no played move left both stay at -1, which closes en passant. Otherwise dead entries
    // are passed over: after a white move and a skipped turn, white's move is restored.
    history().lastFrom = -1;
    history().lastTo = -1;
    for (int i = history().count - 1; i >= 0; --i) {
        const ChessMoveInfo* entry = history().moves[static_cast<std::size_t>(i)];
        if (!entry->isDeadMove) {
            history().lastFrom = entry->cellFrom;
            history().lastTo = entry->cellTo;
            return;
        }
    }
}

// Turns the latest made move into a lasting one, so the history must not be empty. The board and
// the turn stay as makeMove left them.
ChessMoveInfo* TrivokEngine::confirmMove() {
    const auto top = static_cast<std::size_t>(history().count - 1);
    const ChessMoveInfo* played = history().moves[top];
    ChessMoveInfo* kept = keepMove(*played);
    kept->isReal = true;
    history().moves[top] = kept;
    if (!kept->isDeadMove) {
        // Pieces that first moved with this move keep the lasting copy, the rook of a castling too.
        for (const Cell cell : {kept->cellTo, kept->isCastling ? kept->rookCellTo : -1}) {
            if (cell < 0) continue;
            ChessFigureInfo* piece = board().pieces[static_cast<std::size_t>(cell)];
            // Compares addresses, so a piece that had moved earlier keeps the first move it
            // already has.
            if (piece != nullptr && piece->firstMove == played) piece->firstMove = kept;
        }
    }
    return kept;
}

}  // namespace trivok
