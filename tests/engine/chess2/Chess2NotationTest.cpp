// The move texts of the 8 by 8 board, each the last move of a replayed game.

#include <gtest/gtest.h>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

struct NotationCase {
    const char* moves;
    const char* text;
};

TEST(Chess2Notation, LastMoveTexts) {
    const NotationCase cases[] = {
        {"52-36", "e4"},
        {"62-45", "Nf3"},
        {"52-36;12-28;62-45;1-18;61-34;6-21;60-62", "0-0"},
        {"52-36;12-28;62-45;6-21;61-34;5-26;60-62;4-6", "0-0"},
        // 1.d4 d5 2.Nc3 Nc6 3.Bf4 Bf5 4.Qd2 Qd7 5.0-0-0 0-0-0
        {"51-35;11-27;57-42;1-18;58-37;2-29;59-51;3-11;60-58", "0-0-0"},
        {"51-35;11-27;57-42;1-18;58-37;2-29;59-51;3-11;60-58;4-2", "0-0-0"},
        {"52-36;11-27;36-27", "ed"},
        {"52-36;8-16;36-28;11-27;28-19", "ed"},  // en passant
        // Pawns on e3 and e5 both take toward the d-file.
        {"53-37;12-28;37-28;11-19;52-44;1-18;48-40;18-35;44-35", "e3d"},
        {"52-36;11-27;36-27;3-27", "Qxd5"},
        {"62-45;12-20;51-35;11-27;57-51", "Nbd2"},
        // Knights on d2 and g1 both reach f3; then knights on d2 and d4 both reach b3.
        {"51-43;8-16;57-51;16-24;62-45", "Ngf3"},
        {"51-43;8-16;57-51;16-24;62-45;15-23;45-35;23-31;51-41", "N2b3"},
        // The knight on f3 is pinned to the king on e2, yet its move to d2 still counts.
        {"52-36;12-28;60-52;11-19;62-45;2-38;51-43;1-18;57-51", "Nbd2"},
        {"48-32;9-25;32-25;8-16;25-16;2-9;16-9;1-18;9-1-16", "b8N"},
        {"48-32;9-25;32-25;8-16;25-16;2-9;16-9;1-18;9-0-128", "baQ"},
        {"52-36;13-21;59-31", "Qh5+"},
        {"53-45;12-28;54-38;3-39", "Qh4#"},
    };
    for (const NotationCase& c : cases) {
        Chess2Engine engine(nullptr, EngineParams{0});
        engine.reset();
        ASSERT_TRUE(engine.replayPosition(c.moves).ok()) << c.moves;
        EXPECT_EQ(engine.getNotationMovesList().back(), c.text) << c.moves;
    }
}

// Replayed moves before the last carry no check mark: their test is skipped.
TEST(Chess2Notation, ReplayMarksOnlyTheLastMove) {
    Chess2Engine engine(nullptr, EngineParams{0});
    engine.reset();
    engine.applyPosition("52-36;13-21;59-31;14-22");
    EXPECT_EQ(engine.getNotationMovesList(), (std::vector<std::string>{"e4", "f6", "Qh5", "g6"}));
    engine.undoUserMove(1);
    ASSERT_TRUE(engine.makeUserMove(14, 22));
    ASSERT_TRUE(engine.makeUserMove(31, 22));
    EXPECT_EQ(engine.getNotationMoveAt(4), "Qxg6+");
}

}  // namespace
}  // namespace trivok
