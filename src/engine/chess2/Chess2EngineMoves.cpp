// The move mechanics of the two-player engine: generation, the attack map and test, make and
// take-back, and the legal targets of a touched piece.

#include <array>
#include <bit>
#include <cassert>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// Cells and slots are signed, with a negative value for none. The cast would turn -1 into a huge
// index, so test the sign before calling this.
constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// Calls visit(cell) for every cell of the set, lowest first.
template <class Visit>
void visitCells(std::uint64_t cells, Visit&& visit) {
    // Clearing the lowest set bit ends each step: from binary 10100 the calls are visit(2), then
    // visit(4). An empty set gives no call.
    for (; cells != 0; cells &= cells - 1) {
        visit(std::countr_zero(cells));
    }
}

constexpr Colour opponentOf(Colour colour) {
    return colour == ChessCodes::COLOR_WHITE ? ChessCodes::COLOR_BLACK : ChessCodes::COLOR_WHITE;
}

// sortOnSortOrderDesc, inlined into the sort.
constexpr auto byKeyDescending = [](const ChessMoveInfo& a, const ChessMoveInfo& b) {
    return b.sortOrder - a.sortOrder;
};

// A pawn's capture slot and the neighbour slot it takes en passant from.
constexpr std::array<std::pair<int, int>, 2> EN_PASSANT_SLOTS = {{
    {Chess2Engine::PAWN_CAPTURE_A, Chess2Engine::PAWN_EN_PASSANT_A},
    {Chess2Engine::PAWN_CAPTURE_B, Chess2Engine::PAWN_EN_PASSANT_B},
}};

}  // namespace

// Looks only at where the last move began and ended, and the sign test on lastFrom covers a
// history without one. That a pawn of the enemy stands on the cell is for the caller to test, as
// walkPieceMoves and enPassantVictim do.
bool Chess2Engine::isEnPassantOpen(Cell pawnCell) const {
    return pawnCell == history().lastTo && history().lastFrom >= 0 &&
           moveTables().pawnStartCells[at(history().lastFrom)] == 1;
}

// Visits the pseudo-legal targets of one piece of the side to move. The second argument of visit
// is the cell of the pawn taken en passant, or -1 for every other move. Whether the move exposes
// the mover's own king is not settled here.
template <class Visit>
void Chess2Engine::walkPieceMoves(const ChessFigureInfo& piece, WalkMode mode,
                                  Visit&& visit) const {
    const CellCode code = piece.figureType;
    const Colour mover = turn().mover;
    const Colour enemy = turn().next;
    const std::span<const MoveTable::Ray> rays = moveTables().moves.rays(piece.positionCell, code);
    const auto holdsEnemy = [&](Cell cell) {
        const CellCode target = board().cells[at(cell)];
        return isFigure(target) && colorOf(target) == enemy;
    };
    if (figureOf(code) == FIGURE_PAWN) {
        const MoveTable::Ray slots = rays[0];
        const Cell push = slots[PAWN_PUSH];
        const Cell doublePush = slots[PAWN_DOUBLE_PUSH];
        // The double push is tried only inside the single one, so a pawn cannot jump over a piece
        // in front of it.
        if (push >= 0 && board().cells[at(push)] == CELL_EMPTY) {
            visit(push, -1);
            if (doublePush >= 0 && board().cells[at(doublePush)] == CELL_EMPTY)
                visit(doublePush, -1);
        }
        // Slots in table order, both captures before either en passant: the search keeps the
        // generation order among moves of equal key.
        for (const auto& [capture, neighbour] : EN_PASSANT_SLOTS) {
            if (slots[capture] >= 0 && holdsEnemy(slots[capture])) visit(slots[capture], -1);
        }
        for (const auto& [capture, neighbour] : EN_PASSANT_SLOTS) {
            const Cell beside = slots[neighbour];
            // The victim stands beside the pawn and not on the landing cell, so its own cell is
            // passed along with the target.
            if (beside >= 0 && board().cells[at(beside)] == (FIGURE_PAWN | enemy) &&
                isEnPassantOpen(beside)) {
                visit(slots[capture], beside);
            }
        }
        return;
    }
    // A slider has one ray for each direction, while a knight or king has all its targets in a
    // single list. An occupied cell must therefore end a slider's ray but not that list.
    const bool slider = rays.size() > 1;
    // Dropping attacked king targets saves trying them later, but a stale map would drop legal
    // moves, hence the isCurrent test. The pruning is not complete: the king itself stops a
    // slider's ray in markAttacks, so with a king on e2 and an enemy rook on e8 the cell e1 is
    // unmarked and stays in the list.
    const bool pruneKing =
        figureOf(code) == FIGURE_KING && mode == WalkMode::AllMoves && attackMap().isCurrent;
    for (const MoveTable::Ray ray : rays) {
        for (const Cell cell : ray) {
            const CellCode target = board().cells[at(cell)];
            const bool occupied = isFigure(target);
            const bool admitted = !(occupied && colorOf(target) == mover) &&
                                  !(pruneKing && attackMap().cells[at(cell)] != 0);
            // The visit comes before the break, so the first enemy piece on a ray is still a
            // target and what lies behind it is not.
            if (admitted) visit(cell, -1);
            if (slider && occupied) break;
        }
    }
}

// Visits the castlings open to the mover, fully tested for a moved king or rook, blocked cells and
// attacked cells. The cheap board tests run first, so that the attack map is built only when a
// castling is otherwise possible.
template <class Visit>
void Chess2Engine::walkCastlings(const ChessFigureInfo& king, Visit&& visit) {
    const Colour mover = turn().mover;
    if (king.movedNumber != 0) return;
    for (const CastlingRecord& record : moveTables().castlings[at(mover)]) {
        // A king away from the record's start cell ends the whole walk, not only this record.
        if (king.positionCell != record[CASTLE_KING]) return;
        const ChessFigureInfo* rook = board().pieces[at(record[CASTLE_ROOK])];
        bool possible = board().cells[at(record[CASTLE_ROOK])] == (FIGURE_ROOK | mover) &&
                        rook != nullptr && rook->movedNumber == 0;
        // A negative entry stands for no cell and passes the test, so records with fewer cells to
        // clear share one layout.
        for (int i = CASTLE_EMPTY_FIRST; i < CASTLE_SAFE_FIRST; ++i) {
            possible =
                possible && (record[at(i)] < 0 || board().cells[at(record[at(i)])] == CELL_EMPTY);
        }
        if (!possible) continue;
        // This also marks the map as current, so the walk of the king's ordinary steps that
        // follows in generateMoves can prune by it.
        if (!attackMap().isCurrent) checkBeatenCells();
        // Castling out of, through or into check is barred, so three cells must all be free of
        // attack.
        bool safe = true;
        for (int i = CASTLE_SAFE_FIRST; i < CASTLE_SAFE_FIRST + 3; ++i) {
            safe = safe && attackMap().cells[at(record[at(i)])] == 0;
        }
        if (safe) visit(record);
    }
}

// Fills a pool record and appends its pointer; the list does not own it, and the pool takes it
// back on a rewind. A promotion is recorded as a queen, and a caller that wants another piece
// rewrites the two fields, as countMovePaths does.
inline void Chess2Engine::addGeneratedMove(MoveList& moves, const ChessFigureInfo& piece, Cell to,
                                           Cell enPassantPawnCell, bool promotes) const {
    ChessMoveInfo* move = ChessMoveInfo::getItem();
    move->cellFrom = piece.positionCell;
    move->cellTo = to;
    move->movedFigure = piece.figureType;
    move->eatenFigure = board().pieces[at(to)];
    if (enPassantPawnCell >= 0) {
        move->pawnEatenEnPassant = board().pieces[at(enPassantPawnCell)];
        move->pawnEatenEnPassantPos = enPassantPawnCell;
        // The landing cell holds no victim to compare costs with, and pawn takes pawn anyway, so
        // the key is the bare bonus.
        move->sortOrder = SORTBONUS_EATING;
    } else if (move->eatenFigure != nullptr) {
        // Dear victims taken by cheap pieces come first. With costs of 100 and 900, a pawn taking
        // a queen gets the bonus plus 800, and a queen taking a pawn the bonus minus 800.
        move->sortOrder =
            move->eatenFigure->sortMaterialCost - piece.sortMaterialCost + SORTBONUS_EATING;
    }
    if (promotes && figureOf(piece.figureType) == FIGURE_PAWN &&
        (*turn().moverPromotionCells)[at(to)] == 1) {
        move->isPawnTransorm = true;
        move->pawnTransormFigure = FIGURE_QUEEN;
        move->pawnTransormFigureMaterialCost = COST_QUEEN;
    }
    moves.push_back(move);
}

// The list is pseudo-legal: a move that leaves the mover's king attacked may be in it. Callers
// settle that by making the move and testing the king, as hasLegalMove does.
MoveList Chess2Engine::generateMoves(int) {
    MoveList moves;
    for (const ChessFigureInfo* piece : *turn().moverKit) {
        // Captured pieces stay in the kit with isAlive cleared, so each walk over a kit must skip
        // them.
        if (piece->isAlive != 1) continue;
        if (figureOf(piece->figureType) == FIGURE_KING) {
            walkCastlings(*piece, [&](const CastlingRecord& record) {
                ChessMoveInfo* move = ChessMoveInfo::getItem();
                move->cellFrom = record[CASTLE_KING];
                move->cellTo = record[CASTLE_KING_TO];
                move->movedFigure = piece->figureType;
                move->isCastling = true;
                move->rookCellFrom = record[CASTLE_ROOK];
                move->rookCellTo = record[CASTLE_ROOK_TO];
                move->sortOrder = SORTBONUS_CASTLING;
                moves.push_back(move);
            });
        }
        walkPieceMoves(*piece, WalkMode::AllMoves, [&](Cell to, Cell enPassantPawnCell) {
            addGeneratedMove(moves, *piece, to, enPassantPawnCell, true);
        });
    }
    moves.sort(byKeyDescending);
    return moves;
}

// The capture search calls this at nearly every node, so it works on the occupied cells as bit
// sets: a ray's first occupied cell is one bit scan away, and a knight's or king's victims come out
// in the order of its list, which runs from low cells to high. No capture is a promotion. The order
// is that of walkPieceMoves, which the search's choice among equal keys depends on.
MoveList Chess2Engine::generateCaptureMoves() {
    MoveList moves;
    const std::uint64_t victims = _occupied[at(turn().next)];
    const std::uint64_t occupied = victims | _occupied[at(turn().mover)];
    // Found once for the whole node, since it depends on the last move and not on the pawn that
    // captures.
    const bool enPassant = enPassantVictim() >= 0;
    const auto capture = [&](const ChessFigureInfo& piece) {
        return [&moves, &piece, this](Cell to) { addCapture(moves, piece, to); };
    };
    for (const ChessFigureInfo* piece : *turn().moverKit) {
        if (piece->isAlive != 1) continue;
        const CaptureRays& from = _captureRays[at(piece->positionCell)];
        switch (figureOf(piece->figureType)) {
            case FIGURE_PAWN:
                // An open en passant lets every pawn through, even one with nothing on its
                // diagonals; addPawnCaptures then checks whether this pawn stands beside the
                // victim.
                if (enPassant || (from.pawn[at(turn().mover)] & victims) != 0) {
                    addPawnCaptures(moves, *piece);
                }
                break;
            case FIGURE_KNIGHT:
                visitCells(from.knight & victims, capture(*piece));
                break;
            case FIGURE_KING:
                visitCells(from.king & victims, capture(*piece));
                break;
            case FIGURE_BISHOP:
                // Rays 0 to 3 are the diagonals and 4 to 7 the straight lines, so the queen in the
                // default case takes all eight.
                visitRayCaptures(from, 0, 4, occupied, victims, capture(*piece));
                break;
            case FIGURE_ROOK:
                visitRayCaptures(from, 4, 8, occupied, victims, capture(*piece));
                break;
            default:
                visitRayCaptures(from, 0, 8, occupied, victims, capture(*piece));
                break;
        }
    }
    moves.sort(byKeyDescending);
    return moves;
}

// Finds the first piece on each ray from firstRay up to, but not including, lastRay, and visits
// its cell if it is a victim. A piece of the mover's own found first yields nothing, and nothing
// behind it is looked at.
template <class Visit>
void Chess2Engine::visitRayCaptures(const CaptureRays& from, int firstRay, int lastRay,
                                    std::uint64_t occupied, std::uint64_t victims,
                                    Visit&& visit) const {
    for (int ray = firstRay; ray < lastRay; ++ray) {
        const std::uint64_t blockers = from.rays[at(ray)] & occupied;
        // A scan of an empty set would give 64 or -1, neither of them a cell.
        if (blockers == 0) continue;
        // On a ray whose cell numbers grow, the nearest piece is the lowest bit, otherwise the
        // highest. With pieces on cells 3 and 5, a rook on cell 0 looking up meets 3, and a rook
        // on cell 7 looking down meets 63 - 58 = 5.
        const Cell nearest = (from.ascending >> ray & 1u) != 0 ? std::countr_zero(blockers)
                                                               : 63 - std::countl_zero(blockers);
        if ((victims & bitOf(nearest)) != 0) visit(nearest);
    }
}

// Both ordinary captures are added before either en passant, the order in which walkPieceMoves
// visits them; keep the two in step.
void Chess2Engine::addPawnCaptures(MoveList& moves, const ChessFigureInfo& pawn) const {
    const MoveTable::Ray slots = moveTables().moves.rays(pawn.positionCell, pawn.figureType)[0];
    const std::uint64_t victims = _occupied[at(turn().next)];
    for (const auto& [capture, neighbour] : EN_PASSANT_SLOTS) {
        const Cell to = slots[capture];
        if (to >= 0 && (victims & bitOf(to)) != 0) addCapture(moves, pawn, to);
    }
    const Cell enPassant = enPassantVictim();
    for (const auto& [capture, neighbour] : EN_PASSANT_SLOTS) {
        if (enPassant >= 0 && slots[neighbour] == enPassant) {
            addGeneratedMove(moves, pawn, slots[capture], enPassant, false);
        }
    }
}

// Gives the cell of the pawn that may be taken, not the cell the capturer lands on, or -1 if there
// is none. The sign of lastTo is tested first because it is used as an index.
Cell Chess2Engine::enPassantVictim() const {
    const bool open = history().lastTo >= 0 && isEnPassantOpen(history().lastTo) &&
                      board().cells[at(history().lastTo)] == (FIGURE_PAWN | turn().next);
    return open ? history().lastTo : -1;
}

// The target must hold an enemy piece, since the victim is read without a null test. Callers
// ensure it by testing the victims set, so _occupied must agree with the board's piece pointers.
void Chess2Engine::addCapture(MoveList& moves, const ChessFigureInfo& piece, Cell to) const {
    ChessMoveInfo* move = ChessMoveInfo::getItem();
    ChessFigureInfo* victim = board().pieces[at(to)];
    move->cellFrom = piece.positionCell;
    move->cellTo = to;
    move->movedFigure = piece.figureType;
    move->eatenFigure = victim;
    move->sortOrder = victim->sortMaterialCost - piece.sortMaterialCost + SORTBONUS_EATING;
    moves.push_back(move);
}

// An empty optional means that the cell is off the board, vacant or not held by the side to move.
// For the mover's own piece, castling targets come first, then the ordinary ones.
std::optional<std::vector<Cell>> Chess2Engine::getCellsToMoveTo(Cell cell) {
    if (!isValidCell(cell)) return std::nullopt;
    const CellCode code = board().cells[at(cell)];
    if (!isFigure(code) || (code & turn().mover) == 0) return std::nullopt;
    const ChessFigureInfo& piece = *board().pieces[at(cell)];
    std::vector<Cell> candidates;
    if (figureOf(code) == FIGURE_KING) {
        walkCastlings(piece, [&](const CastlingRecord& record) {
            candidates.push_back(record[CASTLE_KING_TO]);
        });
    }
    // UserTargets switches off the pruning by the attack map, and no target has yet been tested
    // for exposing the king. That is why the candidates go through correctByKingSaveMovesOnly
    // before they are returned.
    walkPieceMoves(piece, WalkMode::UserTargets, [&](Cell to, Cell) { candidates.push_back(to); });
    return correctByKingSaveMovesOnly(piece, candidates);
}

// Rebuilds the map from nothing for one side, writing its colour into each cell it attacks. Pawns
// mark only their capture cells, occupied or not, because a push attacks nothing. The isCurrent
// flag is left to the caller.
void Chess2Engine::markAttacks(Colour attacker) {
    std::fill(attackMap().cells.begin(), attackMap().cells.end(), 0);
    for (const ChessFigureInfo* piece : board().kits[at(attacker)]) {
        if (piece->isAlive != 1) continue;
        const auto rays = moveTables().moves.rays(piece->positionCell, piece->figureType);
        if (figureOf(piece->figureType) == FIGURE_PAWN) {
            for (const int slot : {PAWN_CAPTURE_A, PAWN_CAPTURE_B}) {
                if (rays[0][at(slot)] >= 0) attackMap().cells[at(rays[0][at(slot)])] = attacker;
            }
            continue;
        }
        const bool slider = rays.size() > 1;
        for (const MoveTable::Ray ray : rays) {
            for (const Cell cell : ray) {
                // The cell is marked before the ray stops, whichever side holds it. A defended
                // piece thus counts as attacked, which keeps the king from taking it.
                attackMap().cells[at(cell)] = attacker;
                if (slider && isFigure(board().cells[at(cell)])) break;
            }
        }
    }
}

void Chess2Engine::checkBeatenCells() {
    markAttacks(turn().waiting.front());
    attackMap().isCurrent = true;
}

// Overwrites the enemy's map without touching isCurrent, so a caller must run checkBeatenCells
// before anything reads that map again, as checkIfCheckMate does.
void Chess2Engine::checkBeatenCellsByCurPlayerFigures() {
    markAttacks(turn().mover);
}

// Looks outward from the cell instead of walking the attacker's pieces: the same answer, since
// every piece but a pawn attacks symmetrically, and a pawn's attackers stand where a pawn of the
// other colour on the cell would capture. The search and the move-path count call it at every
// node, so each test is one comparison of cell codes.
bool Chess2Engine::checkIfCellIsBeaten(Cell cell, bool bySideToMove) const {
    // Making a move passes the turn, so testing the king of the side that has just moved takes
    // true, as in countAfter. Before a move, kingShield passes false.
    const Colour attacker = bySideToMove ? turn().mover : turn().next;
    const CellCode* field = board().cells.data();
    const auto anyHolds = [field](MoveTable::Ray cells, CellCode code) {
        for (const Cell from : cells) {
            if (field[from] == code) return true;
        }
        return false;
    };
    // Knights and kings move alike in both colours, so white in the lookup is only a key to the
    // list of cells.
    if (anyHolds(moveTables().moves.rays(cell, FIGURE_KNIGHT | COLOR_WHITE)[0],
                 FIGURE_KNIGHT | attacker) ||
        anyHolds(moveTables().moves.rays(cell, FIGURE_KING | COLOR_WHITE)[0],
                 FIGURE_KING | attacker)) {
        return true;
    }
    // For a white attacker and the cell d5 (27), a black pawn there would capture on c4 (34) and
    // e4 (36), which are just the cells from which a white pawn attacks d5.
    const MoveTable::Ray pawnSlots =
        moveTables().moves.rays(cell, FIGURE_PAWN | opponentOf(attacker))[0];
    for (const int slot : {PAWN_CAPTURE_A, PAWN_CAPTURE_B}) {
        const Cell from = pawnSlots[at(slot)];
        if (from >= 0 && field[from] == (FIGURE_PAWN | attacker)) return true;
    }
    const auto rays = moveTables().moves.rays(cell, FIGURE_QUEEN | COLOR_WHITE);
    const CellCode queen = FIGURE_QUEEN | attacker;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        // The queen's first four rays are diagonal, the last four straight.
        const CellCode slider = (i < 4 ? FIGURE_BISHOP : FIGURE_ROOK) | attacker;
        for (const Cell from : rays[i]) {
            const CellCode code = field[from];
            if (code == CELL_EMPTY) continue;
            if (code == queen || code == slider) return true;
            // Any other piece met first blocks the line, whichever side it belongs to.
            break;
        }
    }
    return false;
}

// Finds, before any move is made, the mover's pieces that stand alone between their king and an
// enemy slider. Moving one of them may expose the king, so countAfter asks the shield which moves
// need the test after they are made.
Chess2Engine::KingShield Chess2Engine::kingShield() const {
    KingShield shield;
    const ChessFigureInfo* king = board().kings[at(turn().mover)];
    // With no living king, or one already in check, the pins say too little: a move by any piece
    // may leave the check standing. Every move is then tried.
    if (king == nullptr || king->isAlive != 1 || checkIfCellIsBeaten(king->positionCell, false)) {
        shield._tryEveryMove = true;
        return shield;
    }
    shield._king = king->positionCell;
    const Colour enemy = turn().next;
    const auto rays = moveTables().moves.rays(shield._king, FIGURE_QUEEN | COLOR_WHITE);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        // The queen's first four rays are diagonal, the last four straight.
        const CellCode slider = (i < 4 ? FIGURE_BISHOP : FIGURE_ROOK) | enemy;
        // The first own piece on this ray, or -1. With the king on e1 (60), an own piece on e2
        // (52) and an enemy rook on e8 (4), own becomes 52 and the rook then sets its bit. A
        // second own piece ends the ray unmarked, as two blockers cannot both leave in one
        // ordinary move.
        Cell own = -1;
        for (const Cell cell : rays[i]) {
            const CellCode code = board().cells[at(cell)];
            if (code == CELL_EMPTY) continue;
            if (own < 0 && (code & turn().mover) != 0) {
                own = cell;
                continue;
            }
            if (own >= 0 && (code == slider || code == (FIGURE_QUEEN | enemy))) {
                shield._shields |= bitOf(own);
            }
            break;
        }
    }
    return shield;
}

}  // namespace trivok
