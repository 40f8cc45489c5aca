/*
 * Holds the positional values of the pieces and copies them into the evaluation's middle-game and
 * ending tables. The constant tables are written once, from white's side, and initPositionTables
 * expands them to one vector for each piece and colour. The vectors are indexed by the same code
 * of figure and colour that a board cell holds.
 */
#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// Piece-square values by cell (row 0 is rank 8), for white; black reads the pawn tables with
// their rows reversed, and the others are symmetric. Rooks and queens have none.
using Table = std::array<int, Chess2Engine::FIELD_SIZE>;

// clang-format off
constexpr Table PAWN_MIDDLE = {
    0, 0, 0, 0, 0, 0, 0, 0,
    12, 16, 24, 32, 32, 24, 16, 12,
    8, 6, 6, 18, 18, 6, 6, 8,
    6, 4, 4, 16, 16, 4, 4, 6,
    6, 4, 5, 16, 16, 5, 4, 6,
    5, 5, 4, 10, 10, 4, 5, 5,
    4, 4, 4, 0, 0, 4, 4, 4,
    0, 0, 0, 0, 0, 0, 0, 0,
};

// Advanced pawns are worth more here: a white pawn on d6 rises from 18 to 32, while one on d4
// stays at 16.
constexpr Table PAWN_ENDING = {
    0, 0, 0, 0, 0, 0, 0, 0,
    12, 16, 24, 32, 32, 24, 16, 12,
    12, 16, 24, 32, 32, 24, 16, 12,
    8, 12, 16, 24, 24, 16, 12, 8,
    6, 8, 12, 16, 16, 12, 8, 6,
    6, 8, 2, 10, 10, 2, 8, 6,
    4, 4, 4, 0, 0, 4, 4, 4,
    0, 0, 0, 0, 0, 0, 0, 0,
};

// The king is pushed out of the centre while many pieces remain: 0 in a corner, -24 on e4.
constexpr Table KING_MIDDLE = {
    0, 0, -4, -10, -10, -4, 0, 0,
    -4, -4, -8, -12, -12, -8, -4, -4,
    -12, -16, -20, -20, -20, -20, -16, -12,
    -16, -20, -24, -24, -24, -24, -20, -16,
    -16, -20, -24, -24, -24, -24, -20, -16,
    -12, -16, -20, -20, -20, -20, -16, -12,
    -4, -4, -8, -12, -12, -8, -4, -4,
    0, 0, -4, -10, -10, -4, 0, 0,
};

// The pull is reversed once the ending begins: e4 is now worth 36, and a corner still 0.
constexpr Table KING_ENDING = {
    0, 6, 12, 18, 18, 12, 6, 0,
    6, 12, 18, 24, 24, 18, 12, 6,
    12, 18, 24, 30, 30, 24, 18, 12,
    18, 24, 30, 36, 36, 30, 24, 18,
    18, 24, 30, 36, 36, 30, 24, 18,
    12, 18, 24, 30, 30, 24, 18, 12,
    6, 12, 18, 24, 24, 18, 12, 6,
    0, 6, 12, 18, 18, 12, 6, 0,
};

// Grows from 0 in a corner to 32 in the centre, and serves both phases.
constexpr Table KNIGHT = {
    0, 4, 8, 10, 10, 8, 4, 0,
    4, 8, 16, 20, 20, 16, 8, 4,
    8, 16, 24, 28, 28, 24, 16, 8,
    10, 20, 28, 32, 32, 28, 20, 10,
    10, 20, 28, 32, 32, 28, 20, 10,
    8, 16, 24, 28, 28, 24, 16, 8,
    4, 8, 16, 20, 20, 16, 8, 4,
    0, 4, 8, 10, 10, 8, 4, 0,
};

// The edge is a flat 14, and the cells of the long diagonals inside it get 22, so b2 beats its
// neighbour c2 with 18.
constexpr Table BISHOP = {
    14, 14, 14, 14, 14, 14, 14, 14,
    14, 22, 18, 18, 18, 18, 22, 14,
    14, 18, 22, 22, 22, 22, 18, 14,
    14, 18, 22, 22, 22, 22, 18, 14,
    14, 18, 22, 22, 22, 22, 18, 14,
    14, 18, 22, 22, 22, 22, 18, 14,
    14, 22, 18, 18, 18, 18, 22, 14,
    14, 14, 14, 14, 14, 14, 14, 14,
};

// clang-format on

std::vector<int> rowsReversed(const Table& table) {
    std::vector<int> values(table.size());
    for (Cell cell = 0; cell < Chess2Engine::FIELD_SIZE; ++cell) {
        const int row = cell / Chess2Engine::FIELD_CELLS;
        const int column = cell % Chess2Engine::FIELD_CELLS;
        // Only the row is turned, the column stays. A black pawn on e2 (cell 52, row 6) reads row
        // 1, cell 12, and gets 32, the same as a white pawn on e7.
        values[static_cast<std::size_t>(cell)] =
            table[static_cast<std::size_t>((7 - row) * Chess2Engine::FIELD_CELLS + column)];
    }
    return values;
}

std::vector<int> asIs(const Table& table) {
    return {table.begin(), table.end()};
}

}  // namespace

// Fills both phases for every piece and colour. The tables for knight, bishop and king read the
// same from either side, so only the pawn's are reversed for black; a new table that is not
// symmetric needs its flag set to true.
void Chess2Engine::initPositionTables() {
    const std::vector<int> none(FIELD_SIZE, 0);
    struct Entry {
        PieceBit figure;
        const Table* middle;
        const Table* ending;
        bool mirroredForBlack;
    };
    const Entry entries[] = {
        {FIGURE_PAWN, &PAWN_MIDDLE, &PAWN_ENDING, true},
        {FIGURE_KNIGHT, &KNIGHT, &KNIGHT, false},
        {FIGURE_BISHOP, &BISHOP, &BISHOP, false},
        {FIGURE_ROOK, nullptr, nullptr, false},
        {FIGURE_QUEEN, nullptr, nullptr, false},
        {FIGURE_KING, &KING_MIDDLE, &KING_ENDING, false},
    };
    for (const Entry& entry : entries) {
        for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
            const bool mirror = entry.mirroredForBlack && colour == COLOR_BLACK;
            const auto values = [&](const Table* table) {
                // A piece without a table gets a full vector of zeros, so it can be looked up by
                // cell like the others.
                if (table == nullptr) return none;
                return mirror ? rowsReversed(*table) : asIs(*table);
            };
            const auto code = static_cast<std::size_t>(entry.figure | colour);
            evaluation().middleTables[code] = values(entry.middle);
            evaluation().endingTables[code] = values(entry.ending);
        }
    }
}

}  // namespace trivok
