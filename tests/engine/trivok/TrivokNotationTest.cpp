/*
 * Checks the written forms of a game: the short text of one move, and the semicolon-separated list
 * of cell-number pairs that applyPosition turns back into a game. Moves enter through
 * makeUserMove, and a dead player's turn is passed with playerDeadConfirm and stands in the list
 * as 0-0. The replay tests then feed the finished list to a fresh engine, which must agree with
 * the played one on the list itself, the board, the places and the mates. Each loop confirms a
 * death before it tries another move, because the dead player has none to make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/trivok/TrivokTestEngine.hpp"
#include "platform/loop/Random.hpp"

namespace trivok::test {
namespace {

// A pawn step reads as its target alone, and a pawn capture as the two files, so d4-e5 gives "de".
// When two like pieces reach the same cell, the text adds what tells them apart: the file for
// knights on b1 and d1, the rank for rooks on a1 and a3.
TEST(TrivokNotation, NamesCellsOfTheThreeSectors) {
    struct Case {
        std::vector<Placed> pieces;
        Colour toMove;
        std::string move, text;
    };
    const std::vector<Placed> kings = {{"e1", W | KING}, {"d12", R | KING}, {"k8", B | KING}};
    // The extra pieces arrive by value, so the kings are appended to a copy and the shared list
    // stays as it is for the next case.
    const auto with = [&](std::vector<Placed> extra) {
        extra.insert(extra.end(), kings.begin(), kings.end());
        return extra;
    };
    const std::vector<Case> cases = {
        {with({{"e2", W | PAWN}}), W, "e2-e4", "e4"},
        {with({{"b1", W | KNIGHT}}), W, "b1-c3", "Nc3"},
        {with({{"b1", W | KNIGHT}, {"d1", W | KNIGHT}}), W, "b1-c3", "Nbc3"},
        {with({{"a1", W | ROOK}, {"a3", W | ROOK}}), W, "a1-a2", "R1a2"},
        {with({{"d4", W | PAWN}, {"e5", B | KNIGHT}}), W, "d4-e5", "de"},
        {with({{"d4", W | PAWN}, {"c9", R | KNIGHT}}), W, "d4-c9", "dc"},
        {with({{"k9", R | PAWN}, {"d4", W | KNIGHT}}), R, "k9-d4", "kd"},
        {with({{"c3", W | BISHOP}, {"h8", B | ROOK}}), W, "c3-h8", "Bxh8"},
        {with({{"m11", B | PAWN}}), B, "m11-m12", "m12Q"},
        {with({{"l6", R | QUEEN}}), R, "l6-l5", "Ql5"},
    };
    for (const Case& c : cases) {
        TrivokTestEngine engine;
        engine.setUp(c.pieces, c.toMove);
        // play passes 0 as the promotion figure, so the m11-m12 case also pins down that 0 makes a
        // queen: "m12Q".
        ASSERT_TRUE(engine.play({c.move})) << c.move;
        EXPECT_EQ(engine.getNotationMovesList().back(), c.text) << c.move;
    }
}

// Plays a moves string through the user-move road.
void playMoves(TrivokTestEngine& engine, const std::string& moves) {
    // A failed assertion returns from this helper alone; the calling test carries on with the
    // moves made so far. Entries are plain cell numbers, so "122-110" moves from cell 122 to cell
    // 110. A 0-0 entry would be tried as a move from cell 0, so the strings given here must not
    // hold skipped turns.
    std::istringstream in(moves);
    for (std::string entry; std::getline(in, entry, ';');) {
        const auto dash = entry.find('-');
        // The last argument marks every move as a milestone, which gives weight to the later check
        // that none is left after a mate.
        ASSERT_TRUE(engine.makeUserMove(std::stoi(entry.substr(0, dash)),
                                        std::stoi(entry.substr(dash + 1)), 0, true))
            << entry;
    }
}

// Two quick mates of white from the start, with black's last move.
const std::vector<std::string> MATING_OPENINGS = {
    "122-110;13-25;67-91;138-115;15-27;68-92;123-99;8-96;57-102;133-123;96-135;102-124",
    "127-115;15-27;65-77;120-96;2-94;67-91;125-113;22-46;52-78;139-127;23-47;78-114"};

TEST(TrivokNotation, AQuickMateWaitsForItsConfirmation) {
    // Black moves last both times, but in the first only red attacks the king afterwards, and
    // the attacker is credited.
    const std::vector<Colour> maters = {R, B};
    // maters runs parallel to MATING_OPENINGS, so a new opening needs its mater added at the same
    // index.
    for (std::size_t i = 0; i < MATING_OPENINGS.size(); ++i) {
        TrivokTestEngine engine;
        playMoves(engine, MATING_OPENINGS[i]);
        EXPECT_TRUE(engine.getNotationMovesList().back().ends_with("#"));
        // Twelve moves are four full rounds of three players, so the turn is back with white, who
        // is mated and has to be confirmed before play goes on.
        ASSERT_TRUE(engine.isCurrentPlayerDeadNeedConfirm());
        const ChessPlayerInfo& white = engine.getPlayerInfoByColor(W);
        EXPECT_TRUE(white.checkMated);
        EXPECT_EQ(white.checkMatedByPlayer, maters[i]);
        EXPECT_EQ(white.place, 2);
        EXPECT_FALSE(engine.getMilestoneInfo().has_value());  // an undo never crosses a mate
        // Both counts must be taken before the confirmation, which empties white's kit. With 16
        // pieces for the heir and 15 living white ones, the heir should end with 16 + 15 - 1 = 30.
        const std::size_t heirPieces = engine.figuresKit(maters[i]).size();
        const auto whiteAlive =
            std::count_if(engine.figuresKit(W).begin(), engine.figuresKit(W).end(),
                          [](const ChessFigureInfo* piece) { return piece->isAlive != 0; });
        engine.playerDeadConfirm();
        // Everything but the king passes on.
        EXPECT_EQ(engine.figuresKit(maters[i]).size(),
                  heirPieces + static_cast<std::size_t>(whiteAlive) - 1);
        EXPECT_TRUE(engine.figuresKit(W).empty());
        // The confirmation uses up white's turn as a 0-0 entry, so red moves next.
        EXPECT_EQ(engine.currentUserColorToMove(), R);
        EXPECT_TRUE(engine.getMovesListString().ends_with(";0-0"));
    }
}

// A game whose second mate is recorded on the skipped turn of the player mated first: the
// replay tests the player after a skipped turn, as play does, and finds the same mate.
TEST(TrivokNotation, AMateOnASkippedTurnSurvivesTheReplay) {
    // The first 0-0 has index 44, the third turn of its round, so black is the player who drops
    // out first. From there on every third entry is a 0-0, including the last one, which carries
    // the second mate.
    const std::string game =
        "127-115;23-47;69-93;121-97;22-34;93-45;122-98;15-39;70-94;98-38;2-15;67-79;134-121;"
        "21-33;45-34;121-99;12-36;34-22;120-108;15-32;71-95;99-77;0-24;79-91;138-113;14-26;94-47;"
        "108-96;8-21;59-83;135-122;3-2;68-80;97-37;21-47;58-81;124-100;32-83;81-58;122-120;47-45;"
        "66-78;120-121;45-57;0-0;77-103;52-68;0-0;126-114;83-94;0-0;121-134;57-81;0-0;134-121;"
        "24-25;0-0;121-120;2-14;0-0;120-121;64-76;0-0;121-122;78-90;0-0;100-39;94-32;0-0;113-138;"
        "54-64;0-0;122-67;25-24;0-0;136-135;32-94;0-0;67-55;81-39;0-0;133-110;68-81;0-0;135-124;"
        "81-126;0-0;55-91;126-114;0-0;91-102;94-15;0-0;132-133;114-101;0-0;133-109;39-123;0-0";
    TrivokTestEngine live;
    std::istringstream in(game);
    int index = 0;
    for (std::string entry; std::getline(in, entry, ';'); ++index) {
        // A move can write the skipped turn after it as well. If 52-68 at index 46 does so, the
        // list holds 48 entries, and the 0-0 at index 47 must not be confirmed again.
        if (live.getMovesListLenght() > index) continue;  // skipped by the move before it
        if (entry == "0-0") {
            ASSERT_TRUE(live.isCurrentPlayerDeadNeedConfirm()) << index;
            live.playerDeadConfirm();
            continue;
        }
        const auto dash = entry.find('-');
        ASSERT_TRUE(
            live.makeUserMove(std::stoi(entry.substr(0, dash)), std::stoi(entry.substr(dash + 1))))
            << index;
    }
    // The loop passes over entries the engine wrote itself without comparing them, so only this
    // check proves that they match the text.
    ASSERT_EQ(live.getMovesListString(), game);
    ASSERT_TRUE(live.isCheckMate());
    EXPECT_TRUE(live.getLastMoveObject()->isDeadMove);

    TrivokTestEngine replayed;
    replayed.applyPosition(game);
    EXPECT_EQ(replayed.getMovesListString(), game);
    EXPECT_TRUE(replayed.isCheckMate());
    EXPECT_EQ(replayed.field(), live.field());
    // A skipped turn is 0-0 in the moves string but "..." in the notation list.
    EXPECT_EQ(replayed.getNotationMovesList().back(), "...");
    for (const Colour colour : {W, R, B}) {
        EXPECT_EQ(replayed.getPlayerInfoByColor(colour).place,
                  live.getPlayerInfoByColor(colour).place);
        EXPECT_EQ(replayed.getPlayerInfoByColor(colour).checkMated,
                  live.getPlayerInfoByColor(colour).checkMated);
    }
}

// A whole game written to text and replayed gives the same game, skipped turns included.
TEST(TrivokNotation, MovesStringsReplayIntoTheSameGame) {
    // One generator, started from the same number on each run, serves all eight games, so they
    // differ from each other. Adding or removing a draw changes every game after it.
    Random random(11);
    for (int game = 0; game < 8; ++game) {
        TrivokTestEngine engine;
        // The first two games open with a mate, so a confirmed death is covered whatever the
        // random moves bring.
        if (game < static_cast<int>(MATING_OPENINGS.size())) {
            playMoves(engine, MATING_OPENINGS[static_cast<std::size_t>(game)]);
        }
        // The limit bounds each game, and one that is still unfinished at 240 is compared just the
        // same.
        for (int ply = 0; ply < 240 && !engine.isGameEnded(); ++ply) {
            if (engine.isCurrentPlayerDeadNeedConfirm()) {
                engine.playerDeadConfirm();
                continue;
            }
            // A time-out that ends the game leaves no entry: a finished game is never restored.
            if (engine.playersAliveCount() == 3 && random.between(0, 90) == 0) {
                engine.playerTimeOut();
                continue;
            }
            const auto legal = engine.legalMoves();
            if (legal.empty()) break;
            // Both bounds of between are included, hence the size minus one.
            const auto [from, to] = legal[static_cast<std::size_t>(
                random.between(0, static_cast<int>(legal.size()) - 1))];
            // A promotion figure is drawn for every move, whether or not it promotes.
            const PieceBit figures[] = {KNIGHT, BISHOP, ROOK, QUEEN};
            ASSERT_TRUE(engine.makeUserMove(from, to, figures[random.between(0, 3)]));
        }
        TrivokTestEngine replayed;
        replayed.applyPosition(engine.getMovesListString());
        EXPECT_EQ(replayed.getMovesListString(), engine.getMovesListString());
        EXPECT_EQ(replayed.field(), engine.field());
        EXPECT_EQ(replayed.currentUserColorToMove(), engine.currentUserColorToMove());
        // The position key and the no-progress count cannot be read off the board's cells alone,
        // so they show that the replay rebuilt the history too.
        EXPECT_EQ(replayed.currentPositionKey(), engine.currentPositionKey());
        EXPECT_EQ(replayed.noProgressMovesCount(), engine.noProgressMovesCount());
        EXPECT_EQ(replayed.isGameEnded(), engine.isGameEnded());
        for (const Colour colour : {W, R, B}) {
            const ChessPlayerInfo& a = replayed.getPlayerInfoByColor(colour);
            const ChessPlayerInfo& b = engine.getPlayerInfoByColor(colour);
            EXPECT_EQ(a.isAlive, b.isAlive);
            EXPECT_EQ(a.place, b.place);
            EXPECT_EQ(a.checkMated, b.checkMated);
            EXPECT_EQ(a.staleMated, b.staleMated);
            EXPECT_EQ(replayed.materialOf(colour), engine.materialOf(colour));
            EXPECT_EQ(replayed.figuresKit(colour).size(), engine.figuresKit(colour).size());
        }
    }
}

}  // namespace
}  // namespace trivok::test
