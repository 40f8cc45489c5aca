/*
 * Lends out move records from a per-thread chain, so that taking one rarely allocates. getItem
 * steps the cursor forward and lengthens the chain at its end; poolMark with rewindTo gives back
 * what was taken since the mark, and reset gives back everything. Records given back are handed
 * out again, so a pointer kept past a rewind may see its move overwritten.
 */
#include "core/engine/commonObjects/ChessMoveInfo.hpp"

#include <deque>

namespace trivok {
namespace {

// The thread's pool: a chain of records behind a head that is never handed out. The deque keeps
// every record at its address while the chain grows.
struct MovePool {
    std::deque<ChessMoveInfo> records;
    ChessMoveInfo* head = nullptr;
    ChessMoveInfo* cursor = nullptr;
    int totalCount = 0;
};

thread_local MovePool pool;

}  // namespace

std::unique_ptr<ChessMoveInfo> ChessMoveInfo::clone() const {
    auto copy = std::make_unique<ChessMoveInfo>(*this);
    // The copy stands outside the chain and must not keep a link into it.
    copy->_pullNext = nullptr;
    return copy;
}

void ChessMoveInfo::reset(int size) {
    // The chain is built once per thread; on later calls size is ignored and only the cursor goes
    // back.
    if (pool.head == nullptr) {
        const int count = size < 0 ? DEFAULT_POOL_SIZE : size;
        pool.head = &pool.records.emplace_back();
        ChessMoveInfo* last = pool.head;
        for (int i = 0; i < count; ++i) {
            last->_pullNext = &pool.records.emplace_back();
            last = last->_pullNext;
        }
        pool.totalCount = count;
    }
    pool.cursor = pool.head;
}

// Cells, figures and rookCellFrom keep the values of the record's last use, so whoever takes a
// record must fill them in.
void ChessMoveInfo::clearFlags() {
    moveCheckStatus = 0;
    eatenFigure = nullptr;
    isCastling = false;
    isPawnTransorm = false;
    pawnEatenEnPassant = nullptr;
    sortOrder = 0;
    isReal = false;
    isDeadMove = false;
    isMilestone = false;
}

ChessMoveInfo* ChessMoveInfo::getItem() {
    if (pool.cursor == nullptr) reset(0);
    if (pool.cursor->_pullNext == nullptr) {
        pool.cursor->_pullNext = &pool.records.emplace_back();
        ++pool.totalCount;
        pool.cursor = pool.cursor->_pullNext;
        return pool.cursor;
    }
    pool.cursor = pool.cursor->_pullNext;
    pool.cursor->clearFlags();
    return pool.cursor;
}

int ChessMoveInfo::getPullTotalCount() {
    return pool.totalCount;
}

ChessMoveInfo::PoolMark ChessMoveInfo::poolMark() {
    return pool.cursor;
}

// A mark taken before the thread's first record is null; after a rewind to it, getItem starts
// again from the head through reset.
void ChessMoveInfo::rewindTo(PoolMark mark) {
    pool.cursor = mark;
}

int ChessMoveInfo::sortOnSortOrderDesc(const ChessMoveInfo& a, const ChessMoveInfo& b) {
    return b.sortOrder - a.sortOrder;
}

int ChessMoveInfo::sortOnSortOrderDescStrict(const ChessMoveInfo& a, const ChessMoveInfo& b) {
    // Ties are broken by the higher start cell, then the higher target.
    if (a.sortOrder != b.sortOrder) return b.sortOrder - a.sortOrder;
    if (a.cellFrom != b.cellFrom) return b.cellFrom - a.cellFrom;
    return b.cellTo - a.cellTo;
}

}  // namespace trivok
