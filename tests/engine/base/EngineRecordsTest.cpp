/*
 * Checks the small records under the engines: pooled moves, the orderings of moves and figures,
 * and the parser of moves strings. A pool is filled by reset(), hands out records through
 * getItem(), and takes them back through a later reset() or a rewind to a mark. Most pool tests
 * run in a thread of their own, so that no earlier draw affects their counts.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/MovesString.hpp"
#include "engine/commonObjects/ChessFigureInfo.hpp"
#include "engine/commonObjects/ChessMoveInfo.hpp"
#include "engine/commonObjects/MoveList.hpp"

namespace trivok {
namespace {

// The pool is per thread: a fresh thread sees it built by its own first reset.
template <class Body>
void inFreshThread(Body body) {
    // Joined before returning, so the checks in the body have finished when the test ends.
    std::thread thread(body);
    thread.join();
}

TEST(MovePool, EmptyPoolGrowsThenReusesRecordsInOrder) {
    inFreshThread([] {
        // Starts with no records, so each of the two draws below has to add one.
        ChessMoveInfo::reset(0);
        EXPECT_EQ(ChessMoveInfo::getPullTotalCount(), 0);
        ChessMoveInfo* first = ChessMoveInfo::getItem();
        ChessMoveInfo* second = ChessMoveInfo::getItem();
        EXPECT_EQ(ChessMoveInfo::getPullTotalCount(), 2);
        // The cast only supplies a non-null value to be cleared later; the pointer is never
        // followed.
        first->pawnEatenEnPassant = reinterpret_cast<ChessFigureInfo*>(first);
        first->pawnEatenEnPassantPos = 27;
        first->isCastling = true;
        first->cellFrom = 12;

        ChessMoveInfo::reset(50);  // never rebuilds
        EXPECT_EQ(ChessMoveInfo::getPullTotalCount(), 2);
        ChessMoveInfo* again = ChessMoveInfo::getItem();
        // A reset starts drawing from the first record again, so pointers kept from before it now
        // refer to reused records.
        EXPECT_EQ(again, first);
        EXPECT_EQ(again->pawnEatenEnPassant, nullptr);
        EXPECT_FALSE(again->isCastling);
        EXPECT_EQ(again->pawnEatenEnPassantPos, 27);  // read only under its flag
        // Only some fields are cleared on reuse. The cells keep old values, so whoever draws a
        // record must write them.
        EXPECT_EQ(again->cellFrom, 12);
        EXPECT_EQ(ChessMoveInfo::getItem(), second);
    });
}

TEST(MovePool, MarkHandsRecordsBackLikeAStack) {
    inFreshThread([] {
        ChessMoveInfo::reset(4);
        ChessMoveInfo::getItem();
        // Taken after one draw, so the rewind gives back the second record and leaves the first in
        // use.
        const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
        ChessMoveInfo* drawn = ChessMoveInfo::getItem();
        ChessMoveInfo::rewindTo(mark);
        EXPECT_EQ(ChessMoveInfo::getItem(), drawn);
        // Drawing again after the rewind reuses a record and does not grow the pool.
        EXPECT_EQ(ChessMoveInfo::getPullTotalCount(), 4);
    });
}

TEST(MovePool, CopyingMovesIntoPooledRecordsKeepsTheChain) {
    inFreshThread([] {
        ChessMoveInfo::reset(3);
        ChessMoveInfo* first = ChessMoveInfo::getItem();
        ChessMoveInfo* second = ChessMoveInfo::getItem();
        const ChessMoveInfo outside;
        *first = outside;
        *second = *first;
        // Assignment must copy the move but not the record's place in the pool. Otherwise the copy
        // from `outside` would cut the chain after the first record, and the draws below would not
        // find the other two.
        ChessMoveInfo::reset();
        EXPECT_EQ(ChessMoveInfo::getItem(), first);
        EXPECT_EQ(ChessMoveInfo::getItem(), second);
        EXPECT_NE(ChessMoveInfo::getItem(), nullptr);
        // Still three, so the third record came from the pool and was not newly made.
        EXPECT_EQ(ChessMoveInfo::getPullTotalCount(), 3);
    });
}

TEST(MovePool, CloneLeavesThePoolAndCopiesEveryField) {
    ChessMoveInfo::reset(0);
    ChessMoveInfo* move = ChessMoveInfo::getItem();
    move->cellFrom = 52;
    move->cellTo = 36;
    move->sortOrder = 7;
    // The copy belongs to the unique_ptr, so resets and rewinds of the pool do not touch it.
    const std::unique_ptr<ChessMoveInfo> copy = move->clone();
    EXPECT_EQ(copy->cellFrom, 52);
    EXPECT_EQ(copy->cellTo, 36);
    EXPECT_EQ(copy->sortOrder, 7);
}

ChessMoveInfo moveOf(int sortOrder, Cell from, Cell to) {
    ChessMoveInfo move;
    move.sortOrder = sortOrder;
    move.cellFrom = from;
    move.cellTo = to;
    return move;
}

// A negative result puts the first argument earlier. The higher sortOrder goes first, then the
// higher origin cell (52 before 51), then the higher target (44 before 36), so moves that differ
// in any of these never tie.
TEST(EngineRecords, StrictMoveOrderIsTotal) {
    const ChessMoveInfo from52 = moveOf(0, 52, 36), from51 = moveOf(0, 51, 35),
                        to44 = moveOf(0, 52, 44), capture = moveOf(50, 12, 20);
    EXPECT_LT(ChessMoveInfo::sortOnSortOrderDescStrict(from52, from51), 0);
    EXPECT_LT(ChessMoveInfo::sortOnSortOrderDescStrict(to44, from52), 0);
    EXPECT_LT(ChessMoveInfo::sortOnSortOrderDescStrict(capture, from52), 0);
    EXPECT_GT(ChessMoveInfo::sortOnSortOrderDesc(from52, capture), 0);

    MoveList list;
    ChessMoveInfo a = from51, b = from52, c = capture;
    for (ChessMoveInfo* move : {&a, &b, &c}) {
        list.push_back(move);
    }
    list.sort(ChessMoveInfo::sortOnSortOrderDescStrict);
    // The list holds pointers, so sorting rearranges those, and the addresses tell which move
    // ended where.
    EXPECT_EQ(list[0], &c);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &a);
}

TEST(EngineRecords, FiguresSortByCostThenColumn) {
    // A static setting shared by all figures. With width 8, cells 57, 58 and 62 lie in columns 1,
    // 2 and 6, so knight, bishop and knight, equal in cost, sort in that order.
    ChessFigureInfo::sortFieldWidth = 8;
    const ChessFigureInfo knightG = ChessFigureInfo::create(17, 62);
    const ChessFigureInfo knightB = ChessFigureInfo::create(17, 57);
    const ChessFigureInfo bishopC = ChessFigureInfo::create(33, 58);
    const ChessFigureInfo queen = ChessFigureInfo::create(129, 59);
    const ChessFigureInfo king = ChessFigureInfo::create(257, 60);
    EXPECT_LT(ChessFigureInfo::sortOnMaterialCostAsc(knightB, knightG), 0);
    EXPECT_LT(ChessFigureInfo::sortOnMaterialCostAsc(knightB, bishopC), 0);
    EXPECT_LT(ChessFigureInfo::sortOnMaterialCostAsc(bishopC, knightG), 0);
    EXPECT_LT(ChessFigureInfo::sortOnMaterialCostAsc(knightG, queen), 0);
    EXPECT_LT(ChessFigureInfo::sortOnMaterialCostAsc(queen, king), 0);
    EXPECT_EQ(ChessFigureInfo::create(65, 63).sortMaterialCost, 9);
    EXPECT_EQ(king.sortMaterialCost, 30);
    EXPECT_EQ(ChessCodes::colorOf(257), ChessCodes::COLOR_WHITE);
    EXPECT_FALSE(ChessCodes::isFigure(ChessCodes::CELL_NULL));
}

// A field must be digits only and fit 32 bits: 2147483647 passes, 99999999999 does not. A bad
// field reads as 0 while its neighbours keep their values, so "+5-3" gives 0 and 3. A fourth field
// spoils the entry, though the first three are still read.
TEST(MovesString, FieldsAreStrictDecimals) {
    struct Case {
        const char* token;
        bool wellFormed;
        Cell from, to;
        PieceBit promotion;
    };
    const Case cases[] = {
        {"52-36", true, 52, 36, 0},
        {"12-4-128", true, 12, 4, 128},
        {"52-x", false, 52, 0, 0},
        {"+5-3", false, 0, 3, 0},
        {" 5-3", false, 0, 3, 0},
        {"5-3-", false, 5, 3, 0},
        {"99999999999-1", false, 0, 1, 0},
        {"2147483647-1", true, 2147483647, 1, 0},
        {"52", false, 52, 0, 0},
        {"1-2-3-4", false, 1, 2, 3},
        {"-", false, 0, 0, 0},
        {"0x10-4", false, 0, 4, 0},
    };
    for (const Case& c : cases) {
        const std::vector<MovesStringEntry> entries = moves_string::parse(c.token);
        // Without a semicolon there is exactly one entry, malformed or not.
        ASSERT_EQ(entries.size(), 1u) << c.token;
        EXPECT_EQ(entries[0].isWellFormed, c.wellFormed) << c.token;
        EXPECT_EQ(entries[0].from, c.from) << c.token;
        EXPECT_EQ(entries[0].to, c.to) << c.token;
        EXPECT_EQ(entries[0].promotion, c.promotion) << c.token;
    }
    EXPECT_TRUE(moves_string::parse("").empty());
    const auto entries = moves_string::parse("52-36;0-0;;12-28");
    // The empty piece between two semicolons counts as a malformed entry and is not skipped, so
    // later entries keep their positions. Only a wholly empty string gives none.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_TRUE(entries[1].isDead);
    EXPECT_FALSE(entries[2].isWellFormed);
}

}  // namespace
}  // namespace trivok
