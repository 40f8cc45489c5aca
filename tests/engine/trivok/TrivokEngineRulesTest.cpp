/*
 * Checks what happens around the moves: players going out by mate, stalemate or time-out, the
 * places they get, who receives their pieces, undo, promotion choices, draws and the test for the
 * ending. After a mate or stalemate the player's pieces stay until playerDeadConfirm, which
 * settles them and records a skipped turn; a time-out does this at once. From then on a skipped
 * turn, "0-0" in the move string and "..." in the notation, is entered whenever that player's turn
 * comes round. Many expectations therefore look one entry further back, or count skipped turns
 * separately.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/trivok/TrivokTestEngine.hpp"

namespace trivok::test {
namespace {

// With back at 0 this is the latest entry, with 1 the one before it. The list must hold more than
// back entries, or the unsigned index wraps round.
std::string lastNotation(TrivokTestEngine& engine, int back = 0) {
    const auto texts = engine.getNotationMovesList();
    return texts[texts.size() - 1 - static_cast<std::size_t>(back)];
}

// The order is white, red, black. The first player to go out gets 2 and the second 1, while 0
// means that no place was given, as for the winner.
std::vector<int> places(const TrivokTestEngine& engine) {
    return {engine.getPlayerInfoByColor(W).place, engine.getPlayerInfoByColor(R).place,
            engine.getPlayerInfoByColor(B).place};
}

// White's rook closes the rank while black's bishop already holds the diagonal: both attack red's
// king, and the mate goes to white, who moved last.
TEST(TrivokEngineRules, TheLastMoverIsCreditedAndInheritsThePieces) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"k11", W | ROOK},
                  {"a12", R | KING},
                  {"a11", R | PAWN},
                  {"m7", R | PAWN},
                  {"b2", R | PAWN},
                  {"k8", B | KING},
                  {"k7", B | PAWN},
                  {"e2", B | BISHOP}},
                 B);
    // The bishop on f3 looks through e4, d9, c10 and b11 to a12, and the rook on k12 covers the
    // twelfth rank. The king's own pawn blocks a11, so he has no way out.
    ASSERT_TRUE(engine.play({"e2-f3", "k11-k12"}));
    EXPECT_EQ(lastNotation(engine), "Rk12#");
    const ChessPlayerInfo& red = engine.getPlayerInfoByColor(R);
    EXPECT_TRUE(red.checkMated);
    EXPECT_EQ(red.checkMatedByPlayer, W);
    EXPECT_EQ(red.place, 2);
    EXPECT_EQ(engine.isCurrentPlayerDied(), ChessCodes::MOVE_CHECKMATE);
    ASSERT_TRUE(engine.isCurrentPlayerDeadNeedConfirm());
    EXPECT_EQ(engine.codeAt("a12"), R | KING);  // the pieces wait for the confirmation

    engine.playerDeadConfirm();
    EXPECT_EQ(engine.codeAt("a12"), EMPTY);
    EXPECT_EQ(engine.codeAt("a11"), W | PAWN);
    // Inherited pieces are put behind white's own instead of being sorted in, so the last entry is
    // a pawn and not the king.
    EXPECT_EQ(engine.figuresKit(W).back()->positionCell, at("b2"));
    EXPECT_TRUE(engine.figuresKit(R).empty());
    EXPECT_EQ(engine.materialOf(R), 0);
    // Red's three pawns are added to white's king and rook; red's king is worth nothing to the
    // heir.
    EXPECT_EQ(engine.materialOf(W), 1000000 + 4500 + 3 * 1000);
    // The confirmation itself adds the "0-0" for red, which is why black is to move next.
    EXPECT_EQ(engine.getMovesListString(), "124-113;20-8;0-0");
    EXPECT_EQ(engine.currentUserColorToMove(), B);
    ASSERT_TRUE(engine.play({"k8-l7"}));

    // The pawns keep red's direction and promote on white's promotion cells only.
    EXPECT_EQ(engine.targets("a11"), (std::vector<std::string>{"a10", "a9"}));
    EXPECT_TRUE(engine.isTransformMove(at("m7"), at("m8")));
    ASSERT_TRUE(engine.makeUserMove(at("m7"), at("m8"), KNIGHT));
    EXPECT_EQ(engine.codeAt("m8"), W | KNIGHT);
    // The cell code shows the new owner, while the piece goes on carrying its first owner's
    // colour, even after a promotion.
    EXPECT_EQ(engine.figureAt(at("m8"))->figureType, R | KNIGHT);
    EXPECT_EQ(lastNotation(engine, 1), "m8N");
    EXPECT_EQ(lastNotation(engine), "...");  // red's skipped turn
    EXPECT_EQ(engine.currentUserColorToMove(), B);
    ASSERT_TRUE(engine.play({"l7-k8"}));
    EXPECT_FALSE(engine.isTransformMove(at("b2"), at("b1")));
    ASSERT_TRUE(engine.play({"b2-b1"}));
    // On white's own first rank the pawn remains a pawn. Its direction leads off the board from
    // there, so it has no targets at his next turn.
    EXPECT_EQ(engine.codeAt("b1"), W | PAWN);
    ASSERT_TRUE(engine.play({"k8-l7"}));
    EXPECT_TRUE(engine.targets("b1").empty());
}

TEST(TrivokEngineRules, ATakenOverPawnTakesEnPassantByItsFirstOwnersTables) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"k11", W | ROOK},
                  {"a12", R | KING},
                  {"a11", R | PAWN},
                  {"f5", R | PAWN},
                  {"k8", B | KING},
                  {"k7", B | PAWN},
                  {"e7", B | PAWN},
                  {"e2", B | BISHOP}},
                 B);
    ASSERT_TRUE(engine.play({"e2-f3", "k11-k12"}));
    engine.playerDeadConfirm();
    // Black's double step passes e6, and white moves directly after black, so the capture is
    // available at once to the pawn that was red's.
    ASSERT_TRUE(engine.play({"e7-e5"}));
    EXPECT_EQ(engine.codeAt("f5"), W | PAWN);
    const auto targets = engine.targets("f5");
    ASSERT_NE(std::find(targets.begin(), targets.end(), "e6"), targets.end());
    ASSERT_TRUE(engine.play({"f5-e6"}));
    EXPECT_EQ(engine.codeAt("e5"), EMPTY);
    EXPECT_EQ(engine.codeAt("e6"), W | PAWN);
    // Red's skipped turn is already the latest entry, so white's capture is found one further
    // back.
    EXPECT_EQ(lastNotation(engine, 1), "fe");
}

TEST(TrivokEngineRules, AStalematedPlayersPiecesLeaveTheBoard) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"a10", W | KNIGHT},
                  {"b4", W | ROOK},
                  {"a12", R | KING},
                  {"a11", R | PAWN},
                  {"k8", B | KING}},
                 W);
    // On b9 the rook covers b11 and b12, and the knight on a10 blocks the pawn. Nothing attacks
    // a12 itself, so red is stalemated and not mated.
    ASSERT_TRUE(engine.play({"b4-b9"}));
    EXPECT_EQ(lastNotation(engine), "Rb9=");
    EXPECT_EQ(engine.isCurrentPlayerDied(), ChessCodes::MOVE_STALEMATE);
    ASSERT_TRUE(engine.isCurrentPlayerDeadNeedConfirm());
    engine.playerDeadConfirm();
    EXPECT_EQ(engine.codeAt("a12"), EMPTY);
    EXPECT_EQ(engine.codeAt("a11"), EMPTY);
    // White still has only his own three pieces: unlike after a mate, nobody inherits.
    EXPECT_EQ(engine.figuresKit(W).size(), 3U);
    EXPECT_EQ(engine.getMovesListString(), "97-37;0-0");
    EXPECT_EQ(engine.currentUserColorToMove(), B);

    // An undo from the person's move takes back his move, the skipped turn and the reply.
    ASSERT_TRUE(engine.play({"k8-l8"}));
    const std::string before = engine.getMovesListString();
    const EngineState state = engine.state();
    // The second argument marks the move as the person's own, which makes it the milestone that an
    // undo returns to.
    ASSERT_TRUE(engine.play({"e1-f1"}, true));
    ASSERT_TRUE(engine.play({"l8-k8"}));
    EXPECT_EQ(engine.getMovesListString(), before + ";136-137;0-0;57-56");
    const auto milestone = engine.getMilestoneInfo();
    ASSERT_TRUE(milestone.has_value());
    EXPECT_EQ(milestone->skipped, 1);
    // An undo counts real moves and takes skipped turns back along with them. Three entries were
    // added here and one of them is a skip, so two moves are asked for.
    ASSERT_TRUE(engine.undoUserMove(milestone->curMove - milestone->msMove - milestone->skipped));
    EXPECT_EQ(engine.getMovesListString(), before);
    EXPECT_EQ(engine.state(), state);
    EXPECT_EQ(engine.currentUserColorToMove(), W);
}

// Each row: the pieces, who starts, and what happens in turn ("timeout" and "confirm" besides
// moves); then the places of white, red and black.
TEST(TrivokEngineRules, PlacesFollowTheOrderOfGoingOut) {
    struct Case {
        const char* name;
        std::vector<Placed> pieces;
        std::vector<std::string> script;
        bool staleMate;
        std::vector<int> places;
    };
    // After the rook mates red on k12, black spends a move on h7-h6. Then the rook on e8 covers
    // the eighth rank, the knight on k6 guards m7, and the pawn on n7 shuts in its own king.
    const std::vector<Placed> blackMateCorner = {
        {"e1", W | KING},   {"k11", W | ROOK}, {"a10", W | BISHOP}, {"e6", W | ROOK},
        {"k6", W | KNIGHT}, {"a12", R | KING}, {"a11", R | PAWN},   {"n8", B | KING},
        {"n7", B | PAWN},   {"h7", B | PAWN}};
    // The bishop on n6 stops the pawn on n7, and the rook on m5 takes m7 and m8 from the king on
    // n8 without attacking him.
    const std::vector<Placed> blackStaleCorner = {
        {"e1", W | KING},  {"k11", W | ROOK},  {"a10", W | BISHOP},
        {"h5", W | ROOK},  {"n6", W | BISHOP}, {"a12", R | KING},
        {"a11", R | PAWN}, {"m8", B | KING},   {"n7", B | PAWN}};
    const std::vector<Case> cases = {
        {"mate, mate", blackMateCorner, {"k11-k12", "confirm", "h7-h6", "e6-e8"}, false, {0, 2, 1}},
        {"time-out, stalemate",
         blackStaleCorner,
         {"e1-f1", "timeout", "m8-n8", "h5-m5"},
         true,
         {0, 0, 0}},
        {"mate, stalemate",
         blackStaleCorner,
         {"k11-k12", "confirm", "m8-n8", "h5-m5"},
         true,
         {0, 2, 0}},
    };
    for (const Case& c : cases) {
        TrivokTestEngine engine;
        engine.setUp(c.pieces, W);
        for (const std::string& step : c.script) {
            if (step == "confirm") {
                ASSERT_TRUE(engine.isCurrentPlayerDeadNeedConfirm()) << c.name;
                engine.playerDeadConfirm();
            } else if (step == "timeout") {
                engine.playerTimeOut();
            } else {
                ASSERT_TRUE(engine.play({step})) << c.name << " " << step;
            }
        }
        EXPECT_TRUE(engine.isGameEnded()) << c.name;
        EXPECT_EQ(engine.isStaleMate(), c.staleMate) << c.name;
        EXPECT_EQ(engine.isCheckMate(), !c.staleMate) << c.name;
        // The last player to go out needs no confirmation, since the game is already over.
        EXPECT_FALSE(engine.isCurrentPlayerDeadNeedConfirm()) << c.name;
        EXPECT_EQ(places(engine), c.places) << c.name;
        // The last move's mark comes from the test after red's skipped turn.
        const auto texts = engine.getNotationMovesList();
        EXPECT_EQ(texts[texts.size() - 2].back(), c.staleMate ? '=' : '#') << c.name;
    }
}

TEST(TrivokEngineRules, ACheckAfterASkippedTurnMarksTheMove) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"k11", W | ROOK},
                  {"a10", W | BISHOP},
                  {"e6", W | ROOK},
                  {"a12", R | KING},
                  {"a11", R | PAWN},
                  {"n8", B | KING},
                  {"n7", B | PAWN},
                  {"h7", B | PAWN}},
                 W);
    ASSERT_TRUE(engine.play({"k11-k12"}));
    engine.playerDeadConfirm();
    ASSERT_TRUE(engine.play({"h7-h6", "e6-e8"}));
    EXPECT_EQ(lastNotation(engine, 1), "Re8+");  // the check is recorded on red's skipped turn
    // The status is a set of bits, so the check is picked out with a mask.
    EXPECT_EQ(engine.getLastMoveObject()->moveCheckStatus & ChessCodes::MOVE_CHECK,
              ChessCodes::MOVE_CHECK);
    EXPECT_TRUE(engine.getLastMoveObject()->isDeadMove);
    EXPECT_TRUE(engine.isCheck());
    // No knight guards m7 in this position, so the king has that one cell and the move is a check
    // instead of a mate.
    EXPECT_EQ(engine.targets("n8"), std::vector<std::string>{"m7"});
}

TEST(TrivokEngineRules, TimeOutsRemoveThePiecesAndAreNeverUndone) {
    TrivokTestEngine engine;
    ASSERT_TRUE(engine.play({"e2-e4"}, true));
    engine.playerTimeOut();
    EXPECT_EQ(engine.getMovesListString(), "124-100;0-0");
    EXPECT_EQ(engine.codeAt("d12"), EMPTY);
    EXPECT_EQ(engine.getPlayerInfoByColor(R).place, 2);
    // The person's own move lies before the time-out, so it no longer serves as a point to return
    // to.
    EXPECT_FALSE(engine.getMilestoneInfo().has_value());
    EXPECT_FALSE(engine.undoUserMove(1));
    EXPECT_EQ(engine.getMovesListString(), "124-100;0-0");
    // Later moves can be taken back down to the time-out.
    ASSERT_TRUE(engine.play({"e7-e6"}));
    ASSERT_TRUE(engine.play({"d2-d3"}, true));
    ASSERT_TRUE(engine.play({"e6-e5"}));
    const auto milestone = engine.getMilestoneInfo();
    ASSERT_TRUE(milestone.has_value());
    ASSERT_TRUE(engine.undoUserMove(milestone->curMove - milestone->msMove - milestone->skipped));
    EXPECT_EQ(engine.getMovesListString(), "124-100;0-0;64-76");
    // Three moves are asked for but only one was made since the time-out. The undo stops there and
    // still reports success.
    EXPECT_TRUE(engine.undoUserMove(3));
    EXPECT_EQ(engine.getMovesListString(), "124-100;0-0");

    // A player who leaves while another is to move: no entry now, one at his next turn, and
    // neither the moves before it nor that entry are taken back.
    TrivokTestEngine left;
    // With a colour given, a player leaves out of turn: his pieces go at once, but the list stays
    // empty until his turn comes.
    left.playerTimeOut(B);
    EXPECT_EQ(left.codeAt("k8"), EMPTY);
    EXPECT_EQ(left.getMovesListLenght(), 0);
    ASSERT_TRUE(left.play({"e2-e4"}, true));
    ASSERT_TRUE(left.play({"d11-d10"}));
    // Black's "0-0" appears by itself as soon as red has moved.
    EXPECT_EQ(left.getMovesListString(), "124-100;15-27;0-0");
    EXPECT_FALSE(left.getMilestoneInfo().has_value());
    EXPECT_FALSE(left.undoUserMove(1));
    // The game flow's replay of the saved string gives the same game.
    TrivokTestEngine restored;
    // The string does not say why a turn was skipped, yet the replay must remove black's pieces on
    // meeting his "0-0" for the fields to match.
    restored.applyPosition(left.getMovesListString());
    EXPECT_EQ(restored.field(), left.field());
    EXPECT_EQ(restored.currentUserColorToMove(), W);

    // White runs out of time before his first move: a fresh skipped turn opens the list.
    TrivokTestEngine early;
    early.playerTimeOut();
    EXPECT_EQ(early.getMovesListString(), "0-0");
    EXPECT_EQ(early.currentUserColorToMove(), R);
    // The last one out of time leaves the winner and his pieces stay.
    early.playerTimeOut();
    EXPECT_TRUE(early.isCheckMate());
    EXPECT_EQ(early.codeAt("d12"), R | KING);
    EXPECT_EQ(places(early), (std::vector<int>{2, 1, 0}));
    early.playerTimeOut();  // nothing more happens once the game is over
    EXPECT_EQ(places(early), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(early.playersAliveCount(), 1);
}

TEST(TrivokEngineRules, PromotionPiecesAreQueenByDefaultAndOthersRefused) {
    struct Case {
        PieceBit asked;
        CellCode result;  // 0: refused
    };
    for (const Case& c : std::vector<Case>{{0, W | QUEEN},
                                           {KNIGHT, W | KNIGHT},
                                           {BISHOP, W | BISHOP},
                                           {ROOK, W | ROOK},
                                           {QUEEN, W | QUEEN},
                                           {KING, 0},
                                           {PAWN, 0},
                                           {3, 0},
                                           {-1, 0}}) {
        TrivokTestEngine engine;
        engine.setUp({{"e1", W | KING}, {"a11", W | PAWN}, {"d12", R | KING}, {"k8", B | KING}}, W);
        EXPECT_EQ(engine.targets("a11"), std::vector<std::string>{"a12"});
        const bool accepted = engine.makeUserMove(at("a11"), at("a12"), c.asked);
        EXPECT_EQ(accepted, c.result != 0) << c.asked;
        // A refused request leaves a12 empty, and an empty cell has code 0, so the same field
        // serves as the expected code in both outcomes.
        EXPECT_EQ(engine.codeAt("a12"), c.result) << c.asked;
        EXPECT_EQ(engine.codeAt("a11"), accepted ? EMPTY : W | PAWN) << c.asked;
        if (accepted) {
            // A promotion adds a third number, the chosen piece without its colour. With a11 as 12
            // and a12 as 0 the entry starts "12-0-", and a request of 0 is stored as a queen.
            EXPECT_EQ(engine.getMovesListString(),
                      "12-0-" + std::to_string(ChessCodes::figureOf(c.result)));
        }
    }
    // The promotion question does not ask whether the move is legal.
    TrivokTestEngine blocked;
    blocked.setUp({{"e1", W | KING},
                   {"a11", W | PAWN},
                   {"a12", R | ROOK},
                   {"d12", R | KING},
                   {"k8", B | KING}},
                  W);
    // The rook on a12 blocks the pawn, yet the answer is yes; only makeUserMove refuses.
    EXPECT_TRUE(blocked.isTransformMove(at("a11"), at("a12")));
    EXPECT_FALSE(blocked.makeUserMove(at("a11"), at("a12"), QUEEN));
    EXPECT_FALSE(blocked.isTransformMove(at("e1"), at("a12")));
    // Twelve ranks of twelve are numbered 0 to 143, so 144 lies just outside and must be answered
    // with no.
    EXPECT_FALSE(blocked.isTransformMove(at("a11"), 144));

    // A promotion piece on an ordinary move is not looked at.
    TrivokTestEngine engine;
    EXPECT_TRUE(engine.makeUserMove(at("e2"), at("e4"), KING));
    EXPECT_EQ(engine.getMovesListString(), "124-100");
}

TEST(TrivokEngineRules, DrawsByFewPiecesAndByNoProgress) {
    TrivokTestEngine engine;
    engine.setUp({{"e1", W | KING},
                  {"c1", W | BISHOP},
                  {"d12", R | KING},
                  {"b12", R | KNIGHT},
                  {"k8", B | KING}},
                 W);
    EXPECT_EQ(engine.canDemandDraw(), ChessCodes::DRAW_BY_FEW_FIGURES);
    // One bishop and one knight on different sides still allow the claim. Each of these additions
    // ends it: a pawn, a rook, a queen or a second bishop for white.
    for (const Placed& extra : std::vector<Placed>{
             {"h2", W | PAWN}, {"n12", R | ROOK}, {"e8", B | QUEEN}, {"f1", W | BISHOP}}) {
        engine.setUp({{"e1", W | KING},
                      {"c1", W | BISHOP},
                      {"d12", R | KING},
                      {"b12", R | KNIGHT},
                      {"k8", B | KING},
                      extra},
                     W);
        EXPECT_EQ(engine.canDemandDraw(), 0) << extra.cell;
    }

    // 150 half-moves without a pawn move or a capture; skipped turns count.
    engine.setUp({{"e1", W | KING},
                  {"a1", W | ROOK},
                  {"d12", R | KING},
                  {"a12", R | ROOK},
                  {"k8", B | KING},
                  {"n8", B | ROOK},
                  {"h2", W | PAWN}},
                 W);
    for (int round = 0; round < 25; ++round) {
        // Each rook steps aside and returns, so a round restores the position and adds six
        // half-moves; 25 rounds make 150.
        ASSERT_TRUE(engine.play({"a1-b1", "a12-b12", "n8-m8", "b1-a1", "b12-a12", "m8-n8"}));
    }
    EXPECT_EQ(engine.noProgressMovesCount(), 150);
    EXPECT_EQ(engine.canDemandDraw(), ChessCodes::DRAW_BY_NO_CHANGES);
    // The pawn move sets the count back to zero, and the claim is gone with it.
    ASSERT_TRUE(engine.play({"h2-h3"}));
    EXPECT_EQ(engine.canDemandDraw(), 0);
    engine.playerTimeOut();  // red: the skip counts one
    EXPECT_EQ(engine.noProgressMovesCount(), 1);
    ASSERT_TRUE(engine.play({"n8-m8", "a1-b1"}));  // white's move and red's skip
    // From 1, black's move makes 2, white's 3 and red's skipped turn 4. Undoing one move removes
    // white's move together with that skip, which leaves 2.
    EXPECT_EQ(engine.noProgressMovesCount(), 4);
    ASSERT_TRUE(engine.undoUserMove(1));
    EXPECT_EQ(engine.noProgressMovesCount(), 2);
}

TEST(TrivokEngineRules, TheEndingBeginsWhenEverySideHasAtMost15000InPieces) {
    struct Case {
        std::vector<Placed> extra;
        bool ending;
    };
    // Kings and pawns are left out of the sum. A queen at 9000 with two bishops at 3000 just
    // reaches the limit, while a queen, a rook and a bishop or knight make 16500. One side above
    // the limit is enough to prevent the ending.
    const std::vector<Case> cases = {
        {{{"d1", W | QUEEN}, {"c1", W | BISHOP}, {"f1", W | BISHOP}}, true},  // exactly 15000
        {{{"d1", W | QUEEN}, {"c1", W | BISHOP}, {"a1", W | ROOK}}, false},
        {{{"k12", R | QUEEN}, {"a12", R | ROOK}, {"a2", W | PAWN}, {"h7", B | PAWN}}, true},
        {{{"e8", B | QUEEN}, {"h8", B | ROOK}, {"m8", B | KNIGHT}}, false}};
    for (const Case& c : cases) {
        std::vector<Placed> pieces = {{"e1", W | KING}, {"d12", R | KING}, {"k8", B | KING}};
        pieces.insert(pieces.end(), c.extra.begin(), c.extra.end());
        TrivokTestEngine engine;
        engine.setUp(pieces, W);
        // The flag is worked out by this call, so it has to come before the question.
        engine.checkIfEndSpiel();
        EXPECT_EQ(engine.isEndSpiel(), c.ending) << c.extra.front().cell;
    }
}

TEST(TrivokEngineRules, ThreefoldRepetitionCountsPlayedPositions) {
    TrivokTestEngine engine;
    const std::vector<std::string> round = {"b1-c3", "b12-c10", "g8-f6",
                                            "c3-b1", "c10-b12", "f6-g8"};
    ASSERT_TRUE(engine.play(round));
    // The starting position counts as the first occurrence and the end of this round as the
    // second. The next round brings the third.
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
    ASSERT_TRUE(engine.play(round));
    EXPECT_TRUE(engine.is3PositionRepeatsDraw());
    ASSERT_TRUE(engine.undoUserMove(1));
    // Without the last move the board shows the knight still on f6, a position that has occurred
    // only twice.
    EXPECT_FALSE(engine.is3PositionRepeatsDraw());
    ASSERT_TRUE(engine.play({"f6-g8"}));
    EXPECT_TRUE(engine.is3PositionRepeatsDraw());
    // A replay counts the positions too.
    TrivokTestEngine replayed;
    replayed.applyPosition(engine.getMovesListString());
    EXPECT_TRUE(replayed.is3PositionRepeatsDraw());
}

}  // namespace
}  // namespace trivok::test
