// The two-player engine: its tables, make and take-back over random games, the game-level rules
// (mate, stalemate, draws, time-out, undo) and the faults it guards against.

#include "engine/chess2/Chess2Engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "engine/base/Perft.hpp"
#include "engine/chess2/Chess2Perft.hpp"
#include "platform/loop/Random.hpp"

namespace trivok {
namespace {

// Opens the engine's state to the tests and strips positions down to a few pieces.
class Chess2Probe : public Chess2Engine {
  public:
    // The constructor resets, so a probe stands at the start position with white to move as soon
    // as it exists; tests can call applyPosition() without a reset() of their own.
    Chess2Probe() : Chess2Engine(nullptr, EngineParams{0}) { reset(); }

    using Chess2Engine::history;
    using Chess2Engine::searchFlags;

    // Removes every piece but the kings and those on the given cells.
    void keepOnly(const std::vector<Cell>& cells) {
        for (Cell cell = 0; cell < FIELD_SIZE; ++cell) {
            ChessFigureInfo* figure = board().pieces[static_cast<std::size_t>(cell)];
            if (figure == nullptr || figureOf(figure->figureType) == FIGURE_KING ||
                std::find(cells.begin(), cells.end(), cell) != cells.end()) {
                continue;
            }
            // The piece stays in its kit, where walkedCaptures() passes over it by isAlive. Its
            // cost is taken off here because no capture is made that would do it.
            figure->isAlive = 0;
            evaluation().material[static_cast<std::size_t>(colorOf(figure->figureType))] -=
                figure->materialCost;
            board().cells[static_cast<std::size_t>(cell)] = CELL_EMPTY;
            board().pieces[static_cast<std::size_t>(cell)] = nullptr;
        }
        // Both depend on the cells just cleared: the occupied cells are counted again and the
        // attack map is marked out of date. The turn is untouched, so after a reset white still
        // moves first.
        countOccupied();
        attackMap().isCurrent = false;
    }

    // A capture as (from, to, key, cell of a pawn taken en passant or -1).
    using Capture = std::tuple<Cell, Cell, int, Cell>;
    std::vector<Capture> generatedCaptures() {
        // The generated moves are pooled, so the list's pointers hold only until the rewind; the
        // tuples copy what the comparison needs first. Rewinding to this mark leaves moves that a
        // caller generated earlier in place.
        const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
        std::vector<Capture> captures;
        for (const ChessMoveInfo* move : generateCaptureMoves()) {
            captures.emplace_back(move->cellFrom, move->cellTo, move->sortOrder,
                                  move->pawnEatenEnPassant ? move->pawnEatenEnPassantPos : -1);
        }
        ChessMoveInfo::rewindTo(mark);
        return captures;
    }
    // The captures read straight off the move table: kit order, lists and slots in table order,
    // a ray of a slider ending at its first occupied cell; then ordered by key, stably.
    std::vector<Capture> walkedCaptures() const {
        const auto holds = [this](Cell cell, Colour colour) {
            const CellCode code = board().cells[static_cast<std::size_t>(cell)];
            return isFigure(code) && colorOf(code) == colour;
        };
        std::vector<Capture> captures;
        // Kit order matters: captures with equal keys stay in the order found here, and the test
        // compares the lists element by element.
        for (const ChessFigureInfo* piece : *turn().moverKit) {
            if (piece->isAlive != 1) continue;
            const auto rays = fieldMovesNext().rays(piece->positionCell, piece->figureType);
            const auto add = [&](Cell to, Cell enPassant) {
                const ChessFigureInfo* victim = board().pieces[static_cast<std::size_t>(to)];
                // En passant has an empty destination, so there is no victim to read there and the
                // key is the plain bonus. Otherwise a costlier victim or a cheaper attacker raises
                // the key; a trade of equals gives exactly SORTBONUS_EATING and ties with en
                // passant.
                const int key = enPassant >= 0 ? SORTBONUS_EATING
                                               : victim->sortMaterialCost -
                                                     piece->sortMaterialCost + SORTBONUS_EATING;
                captures.emplace_back(piece->positionCell, to, key, enPassant);
            };
            if (figureOf(piece->figureType) == FIGURE_PAWN) {
                // A pawn has one list of fixed slots, with -1 where the cell does not exist or the
                // step is not allowed, so a slot must be tested before it serves as an index.
                const MoveTable::Ray slots = rays[0];
                for (const int slot : {PAWN_CAPTURE_A, PAWN_CAPTURE_B}) {
                    const Cell to = slots[static_cast<std::size_t>(slot)];
                    if (to >= 0 && holds(to, turn().next)) add(to, -1);
                }
                for (const int slot : {PAWN_EN_PASSANT_A, PAWN_EN_PASSANT_B}) {
                    const Cell beside = slots[static_cast<std::size_t>(slot)];
                    // En passant needs an enemy pawn beside this one that made the last move and
                    // left its start cell. A single step from there could not reach this cell, so
                    // it was a double step. The test for -1 comes first because beside is then
                    // used as an index.
                    if (beside >= 0 && beside == history().lastTo &&
                        board().cells[static_cast<std::size_t>(beside)] ==
                            (FIGURE_PAWN | turn().next) &&
                        moveTables().pawnStartCells[static_cast<std::size_t>(history().lastFrom)] ==
                            1) {
                        // The destination is two slots before the neighbour's: a white pawn on 28
                        // has {20, -1, 19, 21, 27, 29}, so taking the pawn on 27 lands on 19 and
                        // taking the one on 29 lands on 21.
                        add(slots[static_cast<std::size_t>(slot - 2)], beside);
                    }
                }
                continue;
            }
            for (const MoveTable::Ray ray : rays) {
                for (const Cell cell : ray) {
                    if (holds(cell, turn().next)) add(cell, -1);
                    // More than one ray means a slider, which stops at the first occupied cell
                    // after that cell has been tried as a capture. Knights and kings have one list
                    // of separate targets, so an occupied cell there blocks nothing.
                    if (rays.size() > 1 && isFigure(board().cells[static_cast<std::size_t>(cell)]))
                        break;
                }
            }
        }
        // The highest key comes first. The sort has to be stable, since ties must stay in kit and
        // table order to match the generator.
        std::stable_sort(captures.begin(), captures.end(), [](const Capture& a, const Capture& b) {
            return std::get<2>(a) > std::get<2>(b);
        });
        return captures;
    }

    std::vector<int> rayLengths(Cell cell, CellCode code) const {
        std::vector<int> lengths;
        for (const MoveTable::Ray ray : fieldMovesNext().rays(cell, code)) {
            lengths.push_back(static_cast<int>(ray.size()));
        }
        return lengths;
    }
    std::vector<Cell> cells(Cell cell, CellCode code, std::size_t ray = 0) const {
        const MoveTable::Ray list = fieldMovesNext().rays(cell, code)[ray];
        return {list.begin(), list.end()};
    }
    std::vector<Cell> kitCells(Colour colour) const {
        std::vector<Cell> cells;
        for (const ChessFigureInfo* figure : board().kits[static_cast<std::size_t>(colour)]) {
            cells.push_back(figure->positionCell);
        }
        return cells;
    }
};

constexpr CellCode WHITE_PAWN = ChessCodes::FIGURE_PAWN | ChessCodes::COLOR_WHITE;
constexpr CellCode BLACK_PAWN = ChessCodes::FIGURE_PAWN | ChessCodes::COLOR_BLACK;
constexpr CellCode WHITE_KNIGHT = ChessCodes::FIGURE_KNIGHT | ChessCodes::COLOR_WHITE;
constexpr CellCode WHITE_KING = ChessCodes::FIGURE_KING | ChessCodes::COLOR_WHITE;
constexpr CellCode WHITE_ROOK = ChessCodes::FIGURE_ROOK | ChessCodes::COLOR_WHITE;
constexpr CellCode WHITE_QUEEN = ChessCodes::FIGURE_QUEEN | ChessCodes::COLOR_WHITE;

TEST(Chess2Tables, ListsFollowTheBoardsShape) {
    const Chess2Probe engine;
    struct Case {
        Cell cell;
        CellCode code;
        std::vector<Cell> cells;
    };
    // Cells count row by row from a8 = 0 to h1 = 63. A pawn's slots are one step, two steps, two
    // captures and two en passant neighbours. The pawn on 24 stands on the left edge, so its left
    // capture and left neighbour are -1, and its double step is -1 because it is off the start
    // row.
    const Case cases[] = {
        {52, WHITE_PAWN, {44, 36, 43, 45, -1, -1}},
        {28, WHITE_PAWN, {20, -1, 19, 21, 27, 29}},
        {24, WHITE_PAWN, {16, -1, -1, 17, -1, 25}},
        {12, BLACK_PAWN, {20, 28, 21, 19, -1, -1}},
        {35, BLACK_PAWN, {43, -1, 44, 42, 36, 34}},
        {56, WHITE_KNIGHT, {41, 50}},
        {62, WHITE_KNIGHT, {45, 47, 52}},
        {35, WHITE_KNIGHT, {18, 20, 25, 29, 41, 45, 50, 52}},
        {60, WHITE_KING, {51, 52, 53, 59, 61}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.cells(c.cell, c.code), c.cells) << c.cell;
    }
    // A direction with no room keeps its place with length 0, so a ray number keeps its direction.
    // From the corner 56 a rook has 7 cells up and 7 to the right.
    EXPECT_EQ(engine.rayLengths(56, WHITE_ROOK), (std::vector<int>{7, 0, 7, 0}));
    EXPECT_EQ(engine.cells(56, WHITE_ROOK, 0), (std::vector<Cell>{48, 40, 32, 24, 16, 8, 0}));
    EXPECT_EQ(engine.rayLengths(59, WHITE_QUEEN), (std::vector<int>{3, 4, 0, 0, 7, 3, 4, 0}));
    EXPECT_EQ(engine.cells(59, WHITE_QUEEN, 5), (std::vector<Cell>{58, 57, 56}));
}

TEST(Chess2Tables, ResetSortsKitsAndCountsTheStart) {
    Chess2Probe engine;
    // Pawns come first, then knights and bishops together in cell order, then rooks, queen and
    // king. The order of captures with equal keys rests on this.
    std::vector<Cell> white = {48, 49, 50, 51, 52, 53, 54, 55, 57, 58, 61, 62, 56, 63, 59, 60};
    std::vector<Cell> black = {8, 9, 10, 11, 12, 13, 14, 15, 1, 2, 5, 6, 0, 7, 3, 4};
    EXPECT_EQ(engine.kitCells(ChessCodes::COLOR_WHITE), white);
    EXPECT_EQ(engine.kitCells(ChessCodes::COLOR_BLACK), black);
    EXPECT_EQ(engine.materialOf(ChessCodes::COLOR_WHITE), 1038000);
    EXPECT_EQ(engine.materialOf(ChessCodes::COLOR_BLACK), 1038000);
    ASSERT_EQ(engine.history().positionCounts.size(), 1u);
    EXPECT_EQ(engine.history().positionCounts.begin()->second, 1);
    EXPECT_EQ(engine.getMovesListString(), "");
    EXPECT_EQ(engine.currentUserColorToMove(), ChessCodes::COLOR_WHITE);
}

std::vector<std::pair<Cell, Cell>> legalPairs(GameEngine& engine) {
    std::vector<std::pair<Cell, Cell>> pairs;
    for (Cell from = 0; from < engine.gameFieldSize(); ++from) {
        for (const Cell to : engine.getCellsToMoveTo(from).value_or(std::vector<Cell>{})) {
            pairs.emplace_back(from, to);
        }
    }
    return pairs;
}

// Sanitizer builds check every take-back of the position, which is slow: they play fewer games.
#if defined(TRIVOK_SANITIZE_ADDRESS) || defined(TRIVOK_SANITIZE_THREAD)
constexpr int RANDOM_GAMES = 3;
#else
constexpr int RANDOM_GAMES = 12;
#endif

// Random games: both counting roads agree at every position, the attack map and the attack test
// agree, each moves string replays to the same board, and undoing everything gives the start.
// Debug builds also assert at every take-back that the position came back exactly.
TEST(Chess2RandomGames, MakeAndTakeBackRestoreThePosition) {
    Random random(7);
    for (int game = 0; game < RANDOM_GAMES; ++game) {
        Chess2Probe engine;
        const std::string startKey = engine.currentPositionKey();
        for (int ply = 0; ply < 120 && !engine.isGameEnded(); ++ply) {
            ASSERT_EQ(countMovePaths(engine, 2), countUserMovePaths(engine, 2))
                << engine.getMovesListString();
            engine.checkBeatenCells();
            for (Cell cell = 0; cell < Chess2Engine::FIELD_SIZE; ++cell) {
                ASSERT_EQ(engine.beatenCells()[static_cast<std::size_t>(cell)] != 0,
                          engine.checkIfCellIsBeaten(cell, false))
                    << cell << " after " << engine.getMovesListString();
            }
            const auto pairs = legalPairs(engine);
            // Stops before the random draw below, whose upper bound would be -1 with no pairs.
            if (pairs.empty()) break;
            const auto [from, to] = pairs[static_cast<std::size_t>(
                random.between(0, static_cast<int>(pairs.size()) - 1))];
            // Gives 16, 32, 64 or 128. It is passed with each move, since a move that is no
            // promotion is accepted with it too.
            const PieceBit piece = 16 << random.between(0, 3);
            ASSERT_TRUE(engine.makeUserMove(from, to, piece, true));
        }
        Chess2Probe replayed;
        replayed.applyPosition(engine.getMovesListString());
        EXPECT_EQ(replayed.field(), engine.field());
        EXPECT_EQ(replayed.getMovesListString(), engine.getMovesListString());
        // undoUserMove() returns false once no move is left, which ends the loop at the start
        // position.
        while (engine.undoUserMove(1)) {
        }
        EXPECT_EQ(engine.currentPositionKey(), startKey);
        EXPECT_EQ(engine.materialOf(ChessCodes::COLOR_WHITE), 1038000);
    }
}

// The capture generator keeps its own view of the board; it must list what the move table gives,
// in the same order, in every position of random games and one move beyond each.
TEST(Chess2RandomGames, CapturesAreTheMoveTablesCapturesInOrder) {
    Random random(11);
    // Counted so that the test fails if the random games never offered an en passant capture.
    int enPassants = 0;
    for (int game = 0; game < RANDOM_GAMES; ++game) {
        Chess2Probe engine;
        for (int ply = 0; ply < 120 && !engine.isGameEnded(); ++ply) {
            ASSERT_EQ(engine.generatedCaptures(), engine.walkedCaptures())
                << engine.getMovesListString();
            // Marks nest like a stack: generatedCaptures() rewinds to its own later mark inside
            // the loop, so these moves stay valid until the rewind after it.
            const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
            const MoveList moves = engine.generateMoves();
            for (ChessMoveInfo* move : moves) {
                engine.makeMove(*move);
                const auto captures = engine.generatedCaptures();
                enPassants += static_cast<int>(
                    std::count_if(captures.begin(), captures.end(),
                                  [](const auto& capture) { return std::get<3>(capture) >= 0; }));
                ASSERT_EQ(captures, engine.walkedCaptures()) << engine.getMovesListString();
                engine.unMakeMove(*move);
            }
            ChessMoveInfo::rewindTo(mark);
            const auto pairs = legalPairs(engine);
            if (pairs.empty()) break;
            const auto [from, to] = pairs[static_cast<std::size_t>(
                random.between(0, static_cast<int>(pairs.size()) - 1))];
            ASSERT_TRUE(engine.makeUserMove(from, to, 16 << random.between(0, 3), true));
        }
    }
    EXPECT_GT(enPassants, 0);
}

const char* const FOOLS_MATE = "53-45;12-28;54-38;3-39";

TEST(Chess2GameEnd, FoolsMateEndsWithBlackFirst) {
    Chess2Probe engine;
    // f3 e5 g4 by replay; the mate itself, Qh4, is played separately so that the key just before
    // it can be kept for the undo below.
    engine.applyPosition("53-45;12-28;54-38");
    const std::string keyBefore = engine.currentPositionKey();
    ASSERT_TRUE(engine.makeUserMove(3, 39, 0, true));
    EXPECT_EQ(engine.getLastMoveObject()->moveCheckStatus,
              ChessCodes::MOVE_CHECK | ChessCodes::MOVE_CHECKMATE);
    EXPECT_TRUE(engine.isCheckMate());
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_BLACK).place, 0);
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_WHITE).place, 1);
    EXPECT_EQ(engine.getNotationMovesList().back(), "Qh4#");
    // operator[] creates a missing entry with 0, so this holds whether the mated position is
    // absent or stored as 0.
    EXPECT_EQ(engine.history().positionCounts[engine.currentPositionKey()], 0);  // not counted

    // A time-out after the end changes nothing.
    engine.playerTimeOut(ChessCodes::COLOR_BLACK);
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_BLACK).place, 0);
    EXPECT_EQ(engine.playersAliveCount(), 1);

    ASSERT_TRUE(engine.undoUserMove(1));
    EXPECT_FALSE(engine.isGameEnded());
    EXPECT_EQ(engine.currentPositionKey(), keyBefore);
    // Still 1: the undo neither counts the position before the mate again nor removes its count.
    EXPECT_EQ(engine.history().positionCounts[keyBefore], 1);
}

TEST(Chess2GameEnd, StalemateIsADrawWithBothPlacesZero) {
    Chess2Probe engine;
    // 1.e3 a5 2.Qh5 Ra6 3.Qxa5 h5 and so on to 10.Qe6, the 19th half-move: black is not in check
    // but has no legal move, though most pieces are still on the board.
    engine.applyPosition(
        "52-44;8-24;59-31;0-16;31-24;15-31;55-39;16-23;24-10;13-21;10-11;4-13;11-9;3-43;9-1;"
        "43-15;1-2;13-22;2-20");
    EXPECT_TRUE(engine.isStaleMate());
    EXPECT_FALSE(engine.isCheckMate());
    EXPECT_EQ(engine.getNotationMovesList().back(), "Qe6=");
    for (const Colour colour : {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK}) {
        EXPECT_EQ(engine.getPlayerInfoByColor(colour).place, 0);
        EXPECT_FALSE(engine.getPlayerInfoByColor(colour).isAlive);
    }
}

TEST(Chess2GameEnd, TimeOutLosesTheSideToMove) {
    Chess2Probe engine;
    engine.applyPosition("52-36");
    engine.playerTimeOut(-1);
    EXPECT_TRUE(engine.isGameEnded());
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_BLACK).place, 1);
    EXPECT_FALSE(engine.getPlayerInfoByColor(ChessCodes::COLOR_BLACK).isAlive);
    EXPECT_EQ(engine.getPlayerInfoByColor(ChessCodes::COLOR_WHITE).place, 0);

    Chess2Probe replayed;  // a skipped turn in a two-player string is a time-out
    replayed.applyPosition("52-36;0-0");
    EXPECT_TRUE(replayed.isCheckMate());
    EXPECT_EQ(replayed.getPlayerInfoByPlace(0).color, ChessCodes::COLOR_WHITE);
}

// Knights out and back: every half-move is quiet, and each fourth returns to the start.
void shuffleKnights(GameEngine& engine, int halfMoves) {
    const std::pair<Cell, Cell> cycle[] = {{62, 45}, {6, 21}, {45, 62}, {21, 6}};
    for (int i = 0; i < halfMoves; ++i) {
        // ASSERT_TRUE in a helper returns from the helper alone; the calling test goes on and must
        // notice through its own checks.
        ASSERT_TRUE(engine.makeUserMove(cycle[i % 4].first, cycle[i % 4].second));
    }
}

TEST(Chess2Draws, HundredQuietHalfMovesAndUndo) {
    Chess2Probe engine;
    engine.applyPosition("52-36;12-28");
    // The pawn moves leave the count at 0, so 99 quiet half-moves give 99. The same positions have
    // recurred more than twenty times by then, yet canDemandDraw() answers 0: repetition is asked
    // for through is3PositionRepeatsDraw().
    shuffleKnights(engine, 99);
    EXPECT_EQ(engine.noProgressMovesCount(), 99);
    EXPECT_EQ(engine.canDemandDraw(), 0);
    ASSERT_TRUE(engine.makeUserMove(21, 6));  // the hundredth
    EXPECT_EQ(engine.canDemandDraw(), ChessCodes::DRAW_BY_NO_CHANGES);
    engine.undoUserMove(1);
    engine.undoUserMove(2);
    EXPECT_EQ(engine.noProgressMovesCount(), 97);
    EXPECT_EQ(engine.canDemandDraw(), 0);
}

TEST(Chess2Draws, ThreefoldRepetitionAndUndo) {
    Chess2Probe engine;
    // reset() counts the start once and the fourth half-move brings it back a second time; the
    // eighth makes three.
    shuffleKnights(engine, 7);
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
    ASSERT_TRUE(engine.makeUserMove(21, 6));  // back to the start a third time
    EXPECT_TRUE(engine.is3PositionRepeatsDraw());
    engine.undoUserMove(1);
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
}

TEST(Chess2Draws, KingMovedAndBackIsAnotherPosition) {
    Chess2Probe engine;
    // 1.e4 e5 2.Nf3 Nf6 3.Bc4 Bc5, then the kings step out and back twice: the board repeats
    // three times, but only the first time with castling among the moves.
    engine.applyPosition(
        "52-36;12-28;62-45;6-21;61-34;5-26;60-52;4-12;52-60;12-4;60-52;4-12;52-60;12-4");
    // The position after 6 half-moves is counted once; those after 10 and 14 share a key without
    // castling and reach 2, short of three.
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
}

TEST(Chess2Draws, InsufficientMaterial) {
    struct Case {
        const char* name;
        std::vector<Cell> kept;
        int draw;
    };
    // The kings stay in each case. A single knight, or a bishop against a knight, is a draw; two
    // knights of one side, a pawn or a rook are not.
    const Case cases[] = {
        {"kings", {}, ChessCodes::DRAW_BY_FEW_FIGURES},
        {"knight", {62}, ChessCodes::DRAW_BY_FEW_FIGURES},
        {"bishop against knight", {61, 1}, ChessCodes::DRAW_BY_FEW_FIGURES},
        {"two knights", {57, 62}, 0},
        {"pawn", {52}, 0},
        {"rook", {0}, 0},
    };
    for (const Case& c : cases) {
        Chess2Probe engine;
        engine.keepOnly(c.kept);
        EXPECT_EQ(engine.canDemandDraw(), c.draw) << c.name;
    }
}

TEST(Chess2Draws, CaptureToBareMaterialAndUndo) {
    Chess2Probe engine;
    engine.keepOnly({57, 11});  // a white knight on b1 and a black pawn on d7
    ASSERT_TRUE(engine.makeUserMove(57, 42));
    ASSERT_TRUE(engine.makeUserMove(11, 27));
    EXPECT_EQ(engine.canDemandDraw(), 0);
    ASSERT_TRUE(engine.makeUserMove(42, 27));  // the knight takes the last pawn
    EXPECT_EQ(engine.canDemandDraw(), ChessCodes::DRAW_BY_FEW_FIGURES);
    engine.undoUserMove(1);
    EXPECT_EQ(engine.canDemandDraw(), 0);
}

TEST(Chess2Draws, EndingStartsAtFifteenThousandInPieces) {
    struct Case {
        const char* name;
        std::vector<Cell> kept;
        bool ending;
    };
    // The limit holds for each side, without its king, and is inclusive. Queen, knight and bishop
    // make exactly 15000, so queen, rook and bishop exceed it and the first case is no ending,
    // even though black has a lone queen.
    const Case cases[] = {
        {"queen, rook and bishop against a queen", {59, 63, 61, 3}, false},
        {"rook, bishop and knight against queen and rook", {63, 61, 62, 3, 7}, true},
        {"exactly 15000 each", {59, 62, 61, 3, 6, 5}, true},
    };
    for (const Case& c : cases) {
        Chess2Probe engine;
        engine.keepOnly(c.kept);
        // keepOnly() makes no move, so the flag that isEndSpiel() reads is worked out by this
        // call.
        engine.checkIfEndSpiel();
        EXPECT_EQ(engine.isEndSpiel(), c.ending) << c.name;
    }
}

TEST(Chess2Faults, PromotionMustNameAPiece) {
    // The white pawn captures its way to 9 (b7) and black's last move clears 1 (b8), so 9-1 is a
    // promotion by a plain step.
    const std::string promotion = "48-32;9-25;32-25;8-16;25-16;2-9;16-9;1-18";
    // The random games promote with 16, 32, 64 and 128. This list tries no piece, the bits just
    // below and above that range, two bits at once and a negative number.
    for (const PieceBit bad : {0, 8, 256, 257, -1}) {
        Chess2Probe engine;
        engine.applyPosition(promotion);
        const auto field = engine.field();
        EXPECT_FALSE(engine.makeUserMove(9, 1, bad)) << bad;
        EXPECT_EQ(engine.field(), field);
        EXPECT_EQ(engine.getMovesListString(), promotion);
    }
    Chess2Probe engine;
    // The replay skips both refused entries, an unusable code and a capture with no piece named;
    // the pawn is still on 9 for the third, which makes a knight.
    engine.applyPosition(promotion + ";9-1-256;9-0-0;9-1-16");
    EXPECT_EQ(engine.getMovesListString(), promotion + ";9-1-16");
    EXPECT_EQ(engine.getNotationMovesList().back(), "b8N");
}

TEST(Chess2Faults, ResetClearsTheSearchRepetitionFlag) {
    Chess2Probe engine;
    // After 8 half-moves the position following 62-45 has occurred twice, at half-moves 1 and 5.
    // Making 62-45 again is the third time, which sets the flag; taking it back clears it.
    shuffleKnights(engine, 8);
    const std::unique_ptr<ChessMoveInfo> again = engine.createChessMoveInfo(62, 45);
    engine.makeMove(*again);
    EXPECT_TRUE(engine.searchFlags().repetitionDraw);
    engine.unMakeMove(*again);
    EXPECT_FALSE(engine.searchFlags().repetitionDraw);
    // Not taken back this time, so that reset() meets a set flag.
    engine.makeMove(*again);
    engine.reset();
    EXPECT_FALSE(engine.searchFlags().repetitionDraw);
}

TEST(Chess2Moves, RefusedUserMovesChangeNothing) {
    Chess2Probe engine;
    engine.applyPosition("52-36;11-27;61-25");  // 1.e4 d5 2.Bb5+: black is in check
    const std::string before = engine.getMovesListString();
    const auto field = engine.field();
    // In order: a start cell off the board, a target off the board, an empty cell, a white pawn
    // out of turn, and a7-a6, which would leave the black king in check.
    const std::pair<Cell, Cell> refused[] = {{-1, 20}, {12, 64}, {40, 32}, {51, 43}, {8, 16}};
    for (const auto& [from, to] : refused) {
        EXPECT_FALSE(engine.makeUserMove(from, to)) << from << "-" << to;
    }
    EXPECT_EQ(engine.getMovesListString(), before);
    EXPECT_EQ(engine.field(), field);
    // nullopt means the cell has no piece of the side to move; an empty list means it has one
    // without a legal move, here the a7 pawn, which cannot answer the check.
    EXPECT_EQ(engine.getCellsToMoveTo(20), std::nullopt);  // empty
    EXPECT_EQ(engine.getCellsToMoveTo(60), std::nullopt);  // the opponent's
    EXPECT_EQ(engine.getCellsToMoveTo(8), std::vector<Cell>{});
}

TEST(Chess2Moves, UndoingACaptureRestoresPieceMaterialAndCheck) {
    Chess2Probe engine;
    engine.applyPosition("52-36;11-27;61-25;10-18;25-18");  // 1.e4 d5 2.Bb5+ c6 3.Bxc6+
    EXPECT_TRUE(engine.isCheck());
    ASSERT_TRUE(engine.makeUserMove(1, 18));  // 3...Nxc6
    EXPECT_FALSE(engine.isCheck());
    // White is a bishop short: 1038000 - 3000 = 1035000.
    EXPECT_EQ(engine.materialOf(ChessCodes::COLOR_WHITE), 1035000);
    engine.undoUserMove(1);
    EXPECT_EQ(engine.materialOf(ChessCodes::COLOR_WHITE), 1038000);
    // The bishop is back on 18 (c6), where it attacks the king on 4 (e8) through the empty 11
    // (d7), so the check must return with it.
    EXPECT_EQ(engine.field()[18], ChessCodes::FIGURE_BISHOP | ChessCodes::COLOR_WHITE);
    EXPECT_TRUE(engine.isCheck());
}

}  // namespace
}  // namespace trivok
