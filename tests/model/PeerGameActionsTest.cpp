/*
 * Pins down what PeerGameActions accepts from a peer. Moves and colour lists are written to JSON
 * and must read back unchanged, while data that breaks a rule must give an empty result, not a
 * repaired value. A separate check decides whether a sender may act for a seat.
 */
#include "model/PeerGameActions.hpp"

#include <gtest/gtest.h>

namespace trivok {
namespace {

using Json = PeerGameActions::Json;

TEST(PeerGameActions, AMoveReadsBackAndAnyFieldOutOfRangeRefusesIt) {
    const EnemyMove move{12, 28, 128, 42};
    const auto read = PeerGameActions::readMove(PeerGameActions::moveData(move), 64);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->i, 12);
    EXPECT_EQ(read->j, 28);
    EXPECT_EQ(read->t, 42);
    // Edge values that must pass: 143 is the last cell of a 144-cell board, and -1 is the lowest
    // clock value taken.
    EXPECT_TRUE(PeerGameActions::readMove(Json{{"i", 143}, {"j", 0}, {"p", 16}, {"t", -1}}, 144));
    EXPECT_TRUE(PeerGameActions::readMove(Json{{"i", 1}, {"j", 2}, {"p", 0}, {"t", 5}}, 64));

    // Each entry breaks one rule. The low 32 bits of 1 << 40 are zero, so cutting it to a 32-bit
    // int before the range check would turn it into the valid cell 0.
    const std::vector<std::pair<const char*, Json>> bad = {
        {"not an object", Json::array()},
        {"missing t", Json{{"i", 1}, {"j", 2}, {"p", 128}}},
        {"cell off the board", Json{{"i", 64}, {"j", 2}, {"p", 128}, {"t", 1}}},
        {"negative cell", Json{{"i", -1}, {"j", 2}, {"p", 128}, {"t", 1}}},
        {"same cell", Json{{"i", 2}, {"j", 2}, {"p", 128}, {"t", 1}}},
        {"cell as text", Json{{"i", "1"}, {"j", 2}, {"p", 128}, {"t", 1}}},
        {"fractional cell", Json{{"i", 1.5}, {"j", 2}, {"p", 128}, {"t", 1}}},
        {"a king", Json{{"i", 1}, {"j", 2}, {"p", 256}, {"t", 1}}},
        {"a pawn", Json{{"i", 1}, {"j", 2}, {"p", 8}, {"t", 1}}},
        {"clock below -1", Json{{"i", 1}, {"j", 2}, {"p", 128}, {"t", -2}}},
        {"clock beyond a day", Json{{"i", 1}, {"j", 2}, {"p", 128}, {"t", 86401}}},
        {"huge number", Json{{"i", 1LL << 40}, {"j", 2}, {"p", 128}, {"t", 1}}},
    };
    for (const auto& [what, data] : bad) {
        EXPECT_FALSE(PeerGameActions::readMove(data, 64)) << what;
    }
}

TEST(PeerGameActions, TheColourListMustBeAPermutationOfTheColoursInPlay) {
    const std::vector<Colour> three = {1, 2, 4};
    const std::vector<PeerGameActions::ColourSwap> swaps = {{1, 4}, {2, 1}, {4, 2}};
    EXPECT_EQ(PeerGameActions::readGameInit(PeerGameActions::gameInitData(swaps), three), swaps);
    EXPECT_EQ(PeerGameActions::readGameInit(Json{{"clrs", Json::array()}}, three)->size(), 0u);

    // Ignoring the extra 4 in the triple, or reading the text 1 as a number, would leave the full
    // permutation 1 to 2, 2 to 1, 4 to 4, so shape and type must be checked too.
    const std::vector<std::pair<const char*, Json>> bad = {
        {"no list", Json::object()},
        {"too few pairs", Json{{"clrs", {{1, 2}, {2, 1}}}}},
        {"a colour twice", Json{{"clrs", {{1, 1}, {2, 1}, {4, 2}}}}},
        {"a colour not in play", Json{{"clrs", {{1, 2}, {2, 1}, {4, 3}}}}},
        {"not a pair", Json{{"clrs", {{1, 2, 4}, {2, 1}, {4, 4}}}}},
        {"text colour", Json{{"clrs", {{"1", 2}, {2, 1}, {4, 4}}}}},
    };
    for (const auto& [what, data] : bad) {
        EXPECT_FALSE(PeerGameActions::readGameInit(data, three)) << what;
    }
}

TEST(PeerGameActions, APeerActsOnlyForItsOwnSeatAndTheHostForTheComputer) {
    struct Case {
        std::optional<std::string> sender;
        Colour seat;
        bool computer;
        bool allowed;
    };
    const std::optional<std::string> host = "1";
    // A sender's id is matched with the seat's colour number, so 2 plays colour 2. For a computer
    // seat the host id decides instead: sender 4 is refused even for seat 4.
    const std::vector<Case> cases = {
        {"2", 2, false, true}, {"4", 2, false, false}, {std::nullopt, 2, false, false},
        {"1", 4, true, true},  {"2", 4, true, false},  {"4", 4, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeerGameActions::senderPlaysSeat(c.sender, c.seat, c.computer, host), c.allowed)
            << c.sender.value_or("none") << " for " << c.seat;
    }
}

}  // namespace
}  // namespace trivok
