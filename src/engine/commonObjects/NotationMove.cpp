/*
 * Turns one move record into its short text in two steps. build tries the forms in the order dead,
 * castling, pawn capture, pawn step, piece move, and the first that fits wins; pawn captures and
 * piece moves first ask getMovesCollisionsFlag whether the start cell has to be named. The check
 * or mate mark is kept apart from the text, so it can be set after build, and toString joins the
 * two.
 */
#include "engine/commonObjects/NotationMove.hpp"

#include "engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {
namespace {

// A pawn taken en passant sits in its own field, so testing eatenFigure alone would write such a
// capture as a plain pawn step.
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
        _strMove = getPawnMove(move);
    } else {
        _strMove = getFigureMove(move, getMovesCollisionsFlag(move, moverMoves));
    }
}

void NotationMove::updateCheckOrMate(const ChessMoveInfo& move) {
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
    // Two rules meet here. always collects what a rival forces for good: one on the same rank adds
    // the file, one on the same file adds the rank. fileUnlessShared is the default for a rival
    // that shares neither, as with knights on b1 and f3 that both reach d2, which gives Nbd2.
    int always = 0;
    int fileUnlessShared = 0;
    for (const ChessMoveInfo* other : moverMoves) {
        if (other->cellFrom == move.cellFrom || other->movedFigure != move.movedFigure ||
            other->cellTo != move.cellTo) {
            continue;
        }
        fileUnlessShared = WRITE_FILE;
        if (getYString(other->cellFrom) == rank) always |= WRITE_FILE;
        if (getXString(other->cellFrom) == file) {
            always |= WRITE_RANK;
            // The file letter cannot tell two pieces on one file apart, so rooks on a1 and a3 that
            // both reach a2 give R1a2.
            fileUnlessShared = 0;
        }
    }
    return always | fileUnlessShared;
}

// Matches bare piece bits only: a code with any further bit set falls to the empty string, which
// is why getFigureMove passes its code through figureOf first.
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

// A pawn's move names its file and target rank; a capture names the taken file, which for en
// passant is the passed pawn's.
std::string NotationMove::getPawnMove(const ChessMoveInfo& move) const {
    return getXString(move.cellFrom) + getYString(move.cellTo) + promotionLetter(move);
}

std::string NotationMove::getPawnEatMove(const ChessMoveInfo& move, int flags) const {
    const Cell takenFile =
        move.pawnEatenEnPassant != nullptr ? move.pawnEatenEnPassantPos : move.cellTo;
    return getXString(move.cellFrom) + (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           getXString(takenFile) + promotionLetter(move);
}

std::string NotationMove::getFigureMove(const ChessMoveInfo& move, int flags) const {
    return getFigureString(ChessCodes::figureOf(move.movedFigure)) +
           (flags & WRITE_FILE ? getXString(move.cellFrom) : "") +
           (flags & WRITE_RANK ? getYString(move.cellFrom) : "") +
           (move.eatenFigure != nullptr ? "x" : "") + getXString(move.cellTo) +
           getYString(move.cellTo);
}

std::string NotationMove::promotionLetter(const ChessMoveInfo& move) {
    return move.isPawnTransorm ? getFigureString(move.pawnTransormFigure) : "";
}

}  // namespace trivok
