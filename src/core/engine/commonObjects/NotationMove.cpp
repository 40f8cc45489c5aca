/*
 * Chooses the form of a move's text and works out how much of the start cell it must show, leaving
 * the spelling of cells and moves to the overrides of the placeholder methods. build settles the
 * body and updateCheckOrMate the postfix, so the two can be called at different times; toString
 * joins them.
 */
#include "core/engine/commonObjects/NotationMove.hpp"

#include "core/engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {
namespace {

constexpr const char* PLACEHOLDER = "override";

bool isCapture(const ChessMoveInfo& move) {
    return move.eatenFigure != nullptr || move.pawnEatenEnPassant != nullptr;
}

}  // namespace

void NotationMove::build(const ChessMoveInfo& move, std::span<ChessMoveInfo* const> moverMoves) {
    const bool isPawn = (move.movedFigure & ChessCodes::FIGURE_PAWN) != 0;
    if (move.isDeadMove) {
        _isDead = true;
    } else if (move.isCastling) {
        _strMove = getCastlingMove(move);
    } else if (isPawn && isCapture(move)) {
        _strMove = getPawnEatMove(move, getMovesCollisionsFlag(move, moverMoves));
    } else if (isPawn) {
        _strMove = getPawnMove(move, 0);
    } else {
        _strMove = getFigureMove(move, getMovesCollisionsFlag(move, moverMoves));
    }
}

void NotationMove::updateCheckOrMate(const ChessMoveInfo& move) {
    // The statuses are bits tested from the strongest down, so a mate that also carries the check
    // bit reads "#". With none of them set the postfix stays as it was.
    if (move.moveCheckStatus & ChessCodes::MOVE_CHECKMATE) {
        _strMovePostfix = "#";
    } else if (move.moveCheckStatus & ChessCodes::MOVE_STALEMATE) {
        _strMovePostfix = "=";
    } else if (move.moveCheckStatus & ChessCodes::MOVE_CHECK) {
        _strMovePostfix = "+";
    }
}

std::string NotationMove::toString() const {
    return _isDead ? "-" : _strMove + _strMovePostfix;
}

int NotationMove::getMovesCollisionsFlag(const ChessMoveInfo& move,
                                         std::span<ChessMoveInfo* const> moverMoves) const {
    const std::string file = getXString(move.cellFrom);
    const std::string rank = getYString(move.cellFrom);
    // Pawn captures show no target rank, so e4 takes d5 and e5 takes d6 would both read "ed"; the
    // start rank turns them into "e4d" and "e5d".
    if (move.movedFigure & ChessCodes::FIGURE_PAWN) {
        // Any capture from the same file onto the same target file asks for the start rank.
        for (const ChessMoveInfo* other : moverMoves) {
            if (other->cellFrom != move.cellFrom && isCapture(*other) && isCapture(move) &&
                getXString(other->cellTo) == getXString(move.cellTo) &&
                getXString(other->cellFrom) == file) {
                return WRITE_RANK;
            }
        }
        return 0;
    }
    int always = 0;
    int fileUnlessShared = 0;
    for (const ChessMoveInfo* other : moverMoves) {
        // Skipping by start cell keeps the move from counting as its own rival when the list holds
        // it too.
        if (other->cellFrom == move.cellFrom || other->movedFigure != move.movedFigure ||
            other->cellTo != move.cellTo) {
            continue;
        }
        // A rival sharing neither file nor rank is told apart by the file: with knights on b1 and
        // f3 both able to reach d2, the one from b1 gives "Nbd2". For rooks on a1 and a5 going to
        // a3 the file says nothing, so the rank replaces it: "R1a3".
        fileUnlessShared = WRITE_FILE;
        if (getYString(other->cellFrom) == rank) always |= WRITE_FILE;
        if (getXString(other->cellFrom) == file) {
            always |= WRITE_RANK;
            fileUnlessShared = 0;
        }
    }
    // The file stands alone only if no rival shares it, and the rank alone only if no rival shares
    // that, so the text names one piece.
    return always | fileUnlessShared;
}

// Expects the bare figure bit, without colour; a pawn gives empty text.
std::string NotationMove::getFigureString(PieceBit figure) {
    switch (figure) {
        case ChessCodes::FIGURE_KING:
            return "K";
        case ChessCodes::FIGURE_QUEEN:
            return "Q";
        case ChessCodes::FIGURE_ROOK:
            return "R";
        case ChessCodes::FIGURE_BISHOP:
            return "B";
        case ChessCodes::FIGURE_KNIGHT:
            return "N";
        default:
            return "";
    }
}

std::string NotationMove::getCastlingMove(const ChessMoveInfo&) const {
    return PLACEHOLDER;
}
std::string NotationMove::getPawnMove(const ChessMoveInfo&, int) const {
    return PLACEHOLDER;
}
std::string NotationMove::getPawnEatMove(const ChessMoveInfo&, int) const {
    return PLACEHOLDER;
}
std::string NotationMove::getFigureMove(const ChessMoveInfo&, int) const {
    return PLACEHOLDER;
}
// With this and getYString left as they are, all cells read alike and each rival seems to share
// both file and rank.
std::string NotationMove::getXString(Cell) const {
    return PLACEHOLDER;
}
std::string NotationMove::getYString(Cell) const {
    return PLACEHOLDER;
}

}  // namespace trivok
