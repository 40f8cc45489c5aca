/*
 * Draws move records from a per-thread chain, growing it at its end and reusing it from the front
 * after a rewind. The cursor marks the last record in use: a draw steps past it, and a reset or
 * rewind moves it back. Later draws then overwrite the records beyond it, so pointers to those
 * must be dropped first.
 */
#include "engine/commonObjects/ChessMoveInfo.hpp"

#include <deque>

namespace trivok {
namespace {

// The thread's pool: a chain of records behind a head that is never handed out. The deque keeps
// every record at its address while the chain grows.
struct MovePool {
    std::deque<ChessMoveInfo> records;
    int totalCount = 0;
};

MovePool& pool() {
    thread_local MovePool instance;
    return instance;
}

constinit thread_local ChessMoveInfo* poolHead = nullptr;

}  // namespace

constinit thread_local ChessMoveInfo* ChessMoveInfo::poolCursor = nullptr;

std::unique_ptr<ChessMoveInfo> ChessMoveInfo::clone() const {
    return std::make_unique<ChessMoveInfo>(*this);
}

void ChessMoveInfo::reset(int size) {
    if (poolHead == nullptr) {
        const int count = size < 0 ? DEFAULT_POOL_SIZE : size;
        poolHead = &pool().records.emplace_back();
        ChessMoveInfo* last = poolHead;
        for (int i = 0; i < count; ++i) {
            last->_pullNext.next = &pool().records.emplace_back();
            last = last->_pullNext.next;
        }
        pool().totalCount = count;
    }
    poolCursor = poolHead;
}

ChessMoveInfo* ChessMoveInfo::extendPool() {
    // With no chain yet, size 0 builds the head alone, and the code below appends the first
    // record.
    if (poolCursor == nullptr) reset(0);
    if (poolCursor->_pullNext.next == nullptr) {
        poolCursor->_pullNext.next = &pool().records.emplace_back();
        ++pool().totalCount;
        poolCursor = poolCursor->_pullNext.next;
        // A new record needs no clearing: its member initialisers already hold the cleared values.
        return poolCursor;
    }
    poolCursor = poolCursor->_pullNext.next;
    poolCursor->clearFlags();
    return poolCursor;
}

int ChessMoveInfo::getPullTotalCount() {
    return pool().totalCount;
}

ChessMoveInfo::PoolMark ChessMoveInfo::poolMark() {
    return poolCursor;
}

void ChessMoveInfo::rewindTo(PoolMark mark) {
    // A mark taken before the first reset is null; the next draw then restarts from the head
    // through extendPool.
    poolCursor = mark;
}

int ChessMoveInfo::sortOnSortOrderDesc(const ChessMoveInfo& a, const ChessMoveInfo& b) {
    return b.sortOrder - a.sortOrder;
}

int ChessMoveInfo::sortOnSortOrderDescStrict(const ChessMoveInfo& a, const ChessMoveInfo& b) {
    if (a.sortOrder != b.sortOrder) return b.sortOrder - a.sortOrder;
    if (a.cellFrom != b.cellFrom) return b.cellFrom - a.cellFrom;
    return b.cellTo - a.cellTo;
}

}  // namespace trivok
