/*
 * Checks move generation, attack detection and the making and taking back of moves in chess for
 * three players, who move in the order white, red, black. Some tests place pieces, or start from
 * the opening position, and compare targets, board codes and notation with expected values. Others
 * play random games from fixed seeds and compare the engine with itself: a snapshot against the
 * state after taking a move back, or a quick answer against a slower one. In those loops generated
 * moves come from a shared pool, so a mark is taken before generating and rewound once the moves
 * are no longer needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/trivok/TrivokTestEngine.hpp"
#include "platform/loop/Random.hpp"

namespace trivok::test {
namespace {

// Collecting into a sorted set lets the tests compare moves without depending on the order in
// which the engine generates them.
std::set<std::string> moveNames(TrivokTestEngine& engine) {
    std::set<std::string> names;
    for (const auto& [from, to] : engine.legalMoves()) {
        names.insert(TrivokNotationHelper::cellName(from) + "-" +
                     TrivokNotationHelper::cellName(to));
    }
    return names;
}

std::set<std::string> knightMoves(TrivokTestEngine& engine) {
    std::set<std::string> names;
    for (const std::string& move : moveNames(engine)) {
        // The text before the dash is the origin, "b1" in "b1-a3". A cell code combines colour and
        // piece bits, so the mask finds knights of whichever colour is to move.
        if (engine.codeAt(move.substr(0, move.find('-'))) & KNIGHT) names.insert(move);
    }
    return names;
}

TEST(TrivokEngineMoves, EachColourHasTwentyMovesAtTheStart) {
    TrivokTestEngine engine;
    EXPECT_EQ(engine.currentUserColorToMove(), W);
    // Eight pawns with a single or a double step give 16 moves, and the two knights give the other
    // 4.
    EXPECT_EQ(moveNames(engine).size(), 20U);
    EXPECT_EQ(knightMoves(engine), (std::set<std::string>{"b1-a3", "b1-c3", "g1-f3", "g1-h3"}));
    ASSERT_TRUE(engine.play({"e2-e4"}));
    EXPECT_EQ(engine.currentUserColorToMove(), R);
    EXPECT_EQ(moveNames(engine).size(), 20U);
    EXPECT_EQ(knightMoves(engine),
              (std::set<std::string>{"b12-a10", "b12-c10", "m12-l10", "m12-n10"}));
    ASSERT_TRUE(engine.play({"d11-d9"}));
    EXPECT_EQ(moveNames(engine).size(), 20U);
    EXPECT_EQ(knightMoves(engine), (std::set<std::string>{"g8-f6", "g8-h6", "m8-l6", "m8-n6"}));
    for (const Colour colour : {W, R, B}) {
        // The king counts 1000000; the other 38000 are eight pawns at 1000, two rooks at 4500,
        // four knights and bishops at 3000 and a queen at 9000.
        EXPECT_EQ(engine.materialOf(colour), 1038000);
        EXPECT_EQ(engine.figuresKit(colour).size(), 16U);
    }
}

TEST(TrivokEngineMoves, KitsFollowMaterialThenColumn) {
    TrivokTestEngine engine;
    // Knights and bishops are worth the same, so they mix by column: b1 c1 f1 g1. Columns run a to
    // h and then k to n, which is why red's d11 is followed by k11.
    const std::map<Colour, std::string> expected = {
        {W, "a2 b2 c2 d2 e2 f2 g2 h2 b1 c1 f1 g1 a1 h1 d1 e1"},
        {R, "a11 b11 c11 d11 k11 l11 m11 n11 b12 c12 l12 m12 a12 n12 k12 d12"},
        {B, "e7 f7 g7 h7 k7 l7 m7 n7 f8 g8 l8 m8 h8 n8 e8 k8"}};
    for (const auto& [colour, cells] : expected) {
        std::string kit;
        for (const ChessFigureInfo* piece : engine.figuresKit(colour)) {
            kit += (kit.empty() ? "" : " ") + TrivokNotationHelper::cellName(piece->positionCell);
        }
        EXPECT_EQ(kit, cells) << colour;
    }
}

TEST(TrivokEngineMoves, PawnsCaptureAcrossTheCentreAndNeverAhead) {
    TrivokTestEngine engine;
    engine.setUp({{"h1", W | KING},
                  {"d4", W | PAWN},
                  {"c9", R | KNIGHT},
                  {"k9", B | KNIGHT},
                  {"e5", B | ROOK},
                  {"d9", R | PAWN},
                  {"d12", R | KING},
                  {"k8", B | KING}},
                 W);
    // Beside the centre a pawn has three capturing cells instead of two. The red pawn on d9 stands
    // straight ahead, so it would appear here if pawns took forwards.
    EXPECT_EQ(engine.targets("d4"), (std::vector<std::string>{"c9", "k9", "e5"}));
    // A king may stand in front of an opponent's pawn.
    engine.setUp({{"e1", W | KING}, {"e3", W | PAWN}, {"e5", R | KING}, {"k8", B | KING}}, R);
    // Zero means that no waiting player attacks e4: the pawn on e3 blocks nothing for the king,
    // because it attacks diagonally only.
    EXPECT_EQ(engine.beatenCells()[static_cast<std::size_t>(at("e4"))], 0);
    const auto kingTargets = engine.targets("e5");
    EXPECT_NE(std::find(kingTargets.begin(), kingTargets.end(), "e4"), kingTargets.end());
}

TEST(TrivokEngineMoves, EnPassantLastsOneMoveButSurvivesASkippedTurn) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"f5", W | PAWN},
                  {"d12", R | KING},
                  {"a11", R | PAWN},
                  {"k8", B | KING},
                  {"e7", B | PAWN},
                  {"n7", B | PAWN}},
                 B);
    ASSERT_TRUE(engine.play({"e7-e5"}));
    const auto targets = engine.targets("f5");
    ASSERT_NE(std::find(targets.begin(), targets.end(), "e6"), targets.end());
    ASSERT_TRUE(engine.play({"f5-e6"}));
    // The captured pawn stands on e5, not on the target cell e6, so both cells have to be checked.
    EXPECT_EQ(engine.codeAt("e5"), EMPTY);
    EXPECT_EQ(engine.codeAt("e6"), W | PAWN);
    // Black keeps his king and the pawn on n7, which shows that exactly one pawn was deducted.
    EXPECT_EQ(engine.materialOf(B), 1000000 + 1000);
    EXPECT_EQ(engine.getNotationMovesList().back(), "fe");

    // The right is gone once another move is made.
    engine.setUp({{"e1", W | KING},
                  {"f5", W | PAWN},
                  {"d12", R | KING},
                  {"a11", R | PAWN},
                  {"k8", B | KING},
                  {"e7", B | PAWN}},
                 B);
    ASSERT_TRUE(engine.play({"e7-e5", "e1-f1", "a11-a10"}));
    const auto later = engine.targets("f5");
    EXPECT_EQ(std::find(later.begin(), later.end(), "e6"), later.end());

    // A skipped turn of a player who is out does not end it.
    engine.setUp(
        {{"e1", W | KING}, {"f5", W | PAWN}, {"d12", R | KING}, {"k8", B | KING}, {"e7", B | PAWN}},
        R);
    engine.playerTimeOut();
    ASSERT_TRUE(engine.play({"e7-e5"}));
    EXPECT_EQ(engine.currentUserColorToMove(), W);
    ASSERT_TRUE(engine.play({"f5-e6"}));
    EXPECT_EQ(engine.codeAt("e5"), EMPTY);
}

TEST(TrivokEngineMoves, CastlingNeedsEmptyUnattackedCellsAndMovesTheRook) {
    const std::vector<Placed> pieces = {{"e1", W | KING},  {"h1", W | ROOK},  {"a1", W | ROOK},
                                        {"e2", W | PAWN},  {"d12", R | KING}, {"n12", R | ROOK},
                                        {"a12", R | ROOK}, {"d11", R | PAWN}, {"k8", B | KING},
                                        {"h8", B | ROOK},  {"n8", B | ROOK},  {"k7", B | PAWN}};
    struct Case {
        Colour colour;
        std::string king, to, rookFrom, rookTo, text;
    };
    // Short castling goes towards the nearer rook: a12 is three cells from d12 while n12 is four,
    // because column k follows d on red's rank. For black the nearer rook is n8.
    for (const Case& c : std::vector<Case>{{W, "e1", "g1", "h1", "f1", "0-0"},
                                           {W, "e1", "c1", "a1", "d1", "0-0-0"},
                                           {R, "d12", "b12", "a12", "c12", "0-0"},
                                           {R, "d12", "l12", "n12", "k12", "0-0-0"},
                                           {B, "k8", "m8", "n8", "l8", "0-0"},
                                           {B, "k8", "f8", "h8", "e8", "0-0-0"}}) {
        TrivokTestEngine engine;
        engine.setUp(pieces, c.colour, true);
        const auto targets = engine.targets(c.king);
        EXPECT_NE(std::find(targets.begin(), targets.end(), c.to), targets.end()) << c.king << c.to;
        ASSERT_TRUE(engine.play({c.king + "-" + c.to})) << c.king << c.to;
        EXPECT_EQ(engine.codeAt(c.rookTo), c.colour | ROOK);
        EXPECT_EQ(engine.codeAt(c.rookFrom), EMPTY);
        EXPECT_EQ(engine.getNotationMovesList().back(), c.text);
        // The move list holds only the king's step, 136-138 for e1-g1; the rook's part is implied
        // by it.
        EXPECT_EQ(engine.getMovesListString(),
                  std::to_string(at(c.king)) + "-" + std::to_string(at(c.to)));
    }
    // A rook of another colour attacking f1 forbids the short castling only.
    TrivokTestEngine engine;
    std::vector<Placed> attacked = pieces;
    // From f4 the rook looks down the open f column to f1, which the king must cross to reach g1.
    // The cells c1 and d1 on the other side stay out of its reach.
    attacked.push_back({"f4", B | ROOK});
    engine.setUp(attacked, W, true);
    const auto targets = engine.targets("e1");
    EXPECT_EQ(std::find(targets.begin(), targets.end(), "g1"), targets.end());
    EXPECT_NE(std::find(targets.begin(), targets.end(), "c1"), targets.end());
}

TEST(TrivokEngineMoves, AKingLeftAttackedByAThirdPlayerIsNeverTaken) {
    TrivokTestEngine engine;
    // White's bishop stands between red's rook and black's king.
    engine.setUp({{"e1", W | KING},
                  {"k7", W | BISHOP},
                  {"k12", R | ROOK},
                  {"d12", R | KING},
                  {"k8", B | KING},
                  {"n7", B | PAWN}},
                 W);
    // Leaving the k column opens the line from k12 to k8 while it is red's turn, so red could
    // reach the black king before black can answer.
    ASSERT_TRUE(engine.play({"k7-l6"}));
    const auto rookTargets = engine.targets("k12");
    EXPECT_EQ(std::find(rookTargets.begin(), rookTargets.end(), "k8"), rookTargets.end());
    // The direct request is tested besides the target list, since a caller may ask for a move that
    // was never offered.
    EXPECT_FALSE(engine.makeUserMove(at("k12"), at("k8")));
    ASSERT_TRUE(engine.play({"d12-c12"}));
    EXPECT_TRUE(engine.isCheck());  // black answers at his own turn
    // No step of the n7 pawn can close the k column, so while the check stands it has no targets,
    // and any found is reported by name.
    for (const std::string& target : engine.targets("n7"))
        ADD_FAILURE() << target;
}

// The backward attack tables answer as the attack map of the waiting players does.
void expectAttacksAgreeWithTheMap(TrivokTestEngine& engine) {
    // The map has to be refreshed for the present position before it is copied and compared.
    engine.checkBeatenCells();
    const std::vector<int> map = engine.beatenCells();
    for (Cell cell = 0; cell < TrivokEngine::FIELD_SIZE; ++cell) {
        // Numbers run twelve to a rank, but a rank has only eight cells: 4 would be e12, and the
        // twelfth rank has no column e.
        if (!engine.isValidCell(cell)) continue;
        for (const Colour colour : {W, R, B}) {
            // The map records attacks by the waiting players only, so there is nothing to compare
            // for the side to move.
            if (colour == engine.currentUserColorToMove()) continue;
            ASSERT_EQ(engine.isCellAttackedBy(cell, colour),
                      (map[static_cast<std::size_t>(cell)] & colour) != 0)
                << TrivokNotationHelper::cellName(cell) << " " << colour << " "
                << engine.getMovesListString();
        }
    }
}

// Making and taking back every generated move, king captures deep in the search included,
// restores the whole position.
TEST(TrivokEngineMoves, MakeAndTakeBackRestoreEverything) {
#ifdef TRIVOK_SANITIZE_ADDRESS
    constexpr int GAMES = 1;  // the instrumented build is many times slower
#else
    constexpr int GAMES = 6;
#endif
    // The fixed seed repeats the same games on each run, so a failure can be reproduced.
    Random random(7);
    for (int game = 0; game < GAMES; ++game) {
        TrivokTestEngine engine;
        for (int ply = 0; ply < 150 && !engine.isGameEnded(); ++ply) {
            // A player who is out must be confirmed before play goes on. This uses up one pass of
            // the loop, and no moves are generated for him.
            if (engine.isCurrentPlayerDeadNeedConfirm()) {
                engine.playerDeadConfirm();
                continue;
            }
            const EngineState before = engine.state();
            // Taken before generating, so that the rewind below covers the moves and all their
            // replies together. The rewind must wait until the last of them has been taken back.
            const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
            const MoveList moves = engine.generateMoves(1);
            for (ChessMoveInfo* move : moves) {
                engine.makeMove(move);
                // Replies, king captures among them, on every tenth position.
                const MoveList replies = ply % 10 == 0 ? engine.generateMoves(2) : MoveList();
                for (ChessMoveInfo* reply : replies) {
                    const EngineState middle = engine.state();
                    engine.makeMove(reply);
                    engine.unMakeMove(reply);
                    const EngineState after = engine.state();
                    // The parts are compared one by one first, so that a failure names the broken
                    // one; the comparison of the whole state then catches anything left.
                    ASSERT_EQ(after.field, middle.field);
                    ASSERT_EQ(after.fieldFigures, middle.fieldFigures);
                    ASSERT_EQ(after.figures, middle.figures);
                    ASSERT_EQ(after.kits, middle.kits);
                    ASSERT_EQ(after.material, middle.material);
                    ASSERT_EQ(after.castled, middle.castled);
                    ASSERT_EQ(after.turn, middle.turn);
                    ASSERT_EQ(engine.state(), middle);
                }
                // Moves are taken back in reverse order: each reply is already undone when its
                // parent move is.
                engine.unMakeMove(move);
                ASSERT_EQ(engine.state(), before) << engine.getMovesListString();
            }
            ChessMoveInfo::rewindTo(mark);
            expectAttacksAgreeWithTheMap(engine);
            const auto legal = engine.legalMoves();
            // Leaving here also keeps the random index below from being asked for a range of 0 to
            // -1.
            if (legal.empty()) break;
            const auto [from, to] = legal[static_cast<std::size_t>(
                random.between(0, static_cast<int>(legal.size()) - 1))];
            ASSERT_TRUE(engine.makeUserMove(from, to, QUEEN));
            // Roughly one move in two hundred is followed by a time-out, which brings positions
            // with only two players into the comparison.
            if (random.between(0, 200) == 0) engine.playerTimeOut();
        }
    }
}

// Most moves are judged safe without a trial, from what shields the king: a shielding piece may
// only move along its line.
TEST(TrivokEngineMoves, AShieldingPieceKeepsToItsLine) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"e2", W | ROOK},
                  {"b1", W | KNIGHT},
                  {"e4", R | ROOK},
                  {"d12", R | KING},
                  {"k8", B | KING}},
                 W);
    // Sorted first, because the expectation is about which cells are reached and not about their
    // order. Taking the attacker on e4 counts as staying on the line.
    std::vector<std::string> rook = engine.targets("e2");
    std::sort(rook.begin(), rook.end());
    EXPECT_EQ(rook, (std::vector<std::string>{"e3", "e4"}));
    EXPECT_EQ(engine.targets("b1").size(), 3U);  // a2, c3, d2: the knight shields nothing
}

// The shield's answer equals trying the move on the board, for every move of every position of
// random games: checks, pins across the centre, en passant and players gone out among them.
TEST(TrivokEngineMoves, TheKingShieldAgreesWithTryingEachMove) {
#ifdef TRIVOK_SANITIZE_ADDRESS
    constexpr int GAMES = 2;
#else
    constexpr int GAMES = 12;
#endif
    Random random(11);
    int unsafeFound = 0;
    int trusted = 0;
    for (int game = 0; game < GAMES; ++game) {
        TrivokTestEngine engine;
        for (int ply = 0; ply < 200 && !engine.isGameEnded(); ++ply) {
            if (engine.isCurrentPlayerDeadNeedConfirm()) {
                engine.playerDeadConfirm();
                continue;
            }
            const ChessMoveInfo::PoolMark mark = ChessMoveInfo::poolMark();
            const MoveList moves = engine.generateMoves(0);
            // Computed once per position and used for each of its moves, so it has to describe the
            // board before any of them is tried.
            const TrivokEngine::KingShield shield = engine.kingShield();
            for (ChessMoveInfo* move : moves) {
                // The trial without the shield is the reference answer that the quicker check must
                // match.
                const bool tried = engine.isMoveSafe(move);
                ASSERT_EQ(engine.isMoveSafe(move, shield), tried)
                    << engine.getMovesListString() << " " << move->cellFrom << "-" << move->cellTo;
                unsafeFound += tried ? 0 : 1;
                // Counts the moves that the shield settles by itself, without a trial on the
                // board.
                trusted += shield.needsTrial(*move) ? 0 : 1;
            }
            ChessMoveInfo::rewindTo(mark);
            const auto legal = engine.legalMoves();
            if (legal.empty()) break;
            const auto [from, to] = legal[static_cast<std::size_t>(
                random.between(0, static_cast<int>(legal.size()) - 1))];
            ASSERT_TRUE(engine.makeUserMove(from, to, QUEEN));
        }
    }
    // Without unsafe moves and moves settled by the shield alone, the agreement above would prove
    // nothing, so both must have occurred.
    EXPECT_GT(unsafeFound, 0);
    EXPECT_GT(trusted, 0);
}

}  // namespace
}  // namespace trivok::test
