#pragma once
// One move: the record that the generators fill, make and take-back apply, and the move list keeps.
// Generated records come from a per-thread pool that is rewound, never freed, so the search draws
// a record for every move at every node without allocating. A record that must outlive a rewind
// is replaced by its clone().

#include <memory>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class ChessFigureInfo;
class NotationMove;

class ChessMoveInfo {
  public:
    // The fields that getItem clears come first and together, so that clearing them takes a few
    // wide stores.
    // The piece on the target cell that the move captures; not owned.
    ChessFigureInfo* eatenFigure = nullptr;
    ChessFigureInfo* pawnEatenEnPassant = nullptr;
    // MOVE_CHECK, MOVE_CHECKMATE and MOVE_STALEMATE bits, set on a played move after its test.
    int moveCheckStatus = 0;
    // Move-ordering key, higher first.
    int sortOrder = 0;
    bool isPawnTransorm = false;
    bool isCastling = false;
    // The stored copy of a played move, until it is taken back.
    bool isReal = false;
    // The skipped turn of an eliminated player (three players).
    bool isDeadMove = false;
    // Entered by a person at this device or received from a peer: undo goes back to it.
    bool isMilestone = false;

    // The mover's code (three players: with the colour that owns it now).
    CellCode movedFigure = 0;
    Cell cellFrom = 0;
    // For castling the king's target cell.
    Cell cellTo = 0;
    // Read only under isPawnTransorm; 0 on a played move that does not promote.
    PieceBit pawnTransormFigure = 0;
    int pawnTransormFigureMaterialCost = 0;
    // Read only when pawnEatenEnPassant is set.
    Cell pawnEatenEnPassantPos = 0;
    // Read only under isCastling.
    Cell rookCellFrom = 0;
    Cell rookCellTo = 0;
    // Live material of all colours after the move; set by the two-player make, whose repetition
    // test reads it.
    int materialCostOfBoard = 0;
    // cellFrom * 100 + cellTo; set by the two-player make, as above.
    int moveFromToHash = 0;
    // Shared with every clone of the record.
    std::shared_ptr<NotationMove> notationMove;

    // A record outside the pool with every public field copied (pointers by reference).
    std::unique_ptr<ChessMoveInfo> clone() const;

    // The first call in a thread builds its pool with `size` records (-1: DEFAULT_POOL_SIZE);
    // every call rewinds it. Later calls never rebuild, whatever size they pass.
    static void reset(int size = -1);
    // The next record of the pool with its flags cleared; the other fields keep their last use.
    // Inline: generation draws one for every move of every node.
    static ChessMoveInfo* getItem() {
        ChessMoveInfo* next = poolCursor != nullptr ? poolCursor->_pullNext.next : nullptr;
        if (next == nullptr) return extendPool();
        poolCursor = next;
        next->clearFlags();
        return next;
    }
    // Records in the pool, the head not counted.
    static int getPullTotalCount();

    // The pool's cursor, to hand the records drawn after it back with rewindTo (a walk that
    // visits far more nodes than one search, such as a move-path count, uses it as a stack).
    using PoolMark = ChessMoveInfo*;
    static PoolMark poolMark();
    static void rewindTo(PoolMark mark);

    static constexpr int DEFAULT_POOL_SIZE = 4096;

    // Comparators: negative when a goes first.
    static int sortOnSortOrderDesc(const ChessMoveInfo& a, const ChessMoveInfo& b);
    // sortOrder, then cellFrom, then cellTo, each descending: a total order over one position.
    static int sortOnSortOrderDescStrict(const ChessMoveInfo& a, const ChessMoveInfo& b);

  private:
    // The link to the next record of the pool. Copies of a record never take it, and assigning
    // into a pooled record keeps the record's own link, so copying moves around cannot break
    // the chain.
    struct PoolLink {
        ChessMoveInfo* next = nullptr;
        PoolLink() = default;
        PoolLink(const PoolLink&) {}
        PoolLink& operator=(const PoolLink&) { return *this; }
    };

    void clearFlags() {
        eatenFigure = nullptr;
        pawnEatenEnPassant = nullptr;
        moveCheckStatus = 0;
        sortOrder = 0;
        isPawnTransorm = false;
        isCastling = false;
        isReal = false;
        isDeadMove = false;
        isMilestone = false;
    }
    // getItem at the end of the chain (or before the first reset): a new record past the cursor.
    static ChessMoveInfo* extendPool();

    // The thread's cursor: the last record handed out, or the head. A plain pointer so that
    // drawing a record costs no thread-local initialisation check.
    static constinit thread_local ChessMoveInfo* poolCursor;

    PoolLink _pullNext;
};

}  // namespace trivok
