/*
 * Resolves the board's topology into flat integer tables when the object is constructed. Each pair
 * of cell and table kind owns an entry, which points to a run of lists, and each list points to a
 * run of target cells. The builders append to the shared arrays in step, so a run is defined by
 * the array sizes before and after it is written. Pawns, knights and kings get one list per cell,
 * sliders one per ray. Occupied cells play no part here; the lists describe an empty board.
 */
#include "engine/trivok/TrivokMoveTables.hpp"

#include <algorithm>

#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/trivok/TrivokCellsMap.hpp"

namespace trivok {
namespace {

using Map = TrivokCellsMap;

constexpr Colour WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour BLACK = ChessCodes::COLOR_BLACK;
constexpr Colour RED = ChessCodes::COLOR_RED;
constexpr int C = Map::THROUGH_CENTRE;

// Per pawn colour: the row of its double step, and the rows where it may take en passant (the
// rows where its opponents' double steps end).
struct PawnRows {
    int color;
    int doubleStepRow;
    std::array<int, 2> passantRows;
};
// The numbers depend on each other: white double-steps from row 10 to 8, black from 5 to 7 and red
// from 1 to 3. White therefore captures en passant from rows 7 and 3.
constexpr std::array<PawnRows, 3> PAWN_ROWS = {{
    {WHITE, 10, {7, 3}},
    {BLACK, 5, {8, 3}},
    {RED, 1, {8, 7}},
}};

// The eight knight shapes as step triples; every order of each triple is walked.
constexpr std::array<std::array<int, 3>, 11> KNIGHT_TRIPLES = {{
    {Map::D_TOP, Map::D_LEFT, Map::D_LEFT},
    {Map::D_LEFT, Map::D_LEFT, Map::D_TOP},
    {Map::D_TOP, Map::D_TOP, Map::D_LEFT},
    {Map::D_TOP, Map::D_TOP, Map::D_RIGHT},
    {Map::D_RIGHT, Map::D_RIGHT, Map::D_TOP},
    {Map::D_RIGHT, Map::D_RIGHT, Map::D_BOTTOM},
    {Map::D_BOTTOM, Map::D_BOTTOM, Map::D_RIGHT},
    {Map::D_BOTTOM, Map::D_BOTTOM, Map::D_LEFT},
    {Map::D_LEFT, Map::D_LEFT, Map::D_BOTTOM},
    {Map::D_LEFT, Map::D_LEFT, Map::D_TOP},
    {Map::D_LEFT, Map::D_TOP, Map::D_TOP},
}};

using Direction = std::array<int, 2>;
// The last ray runs through the centre. From a cell on a big diagonal it can share targets with an
// ordinary ray, so code that counts moves must drop the repeats.
constexpr std::array<Direction, 5> BISHOP_RAYS = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {C, C}}};
constexpr std::array<Direction, 4> ROOK_RAYS = {{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};
constexpr std::array<Direction, 9> QUEEN_RAYS = {
    {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}, {C, C}}};

// Table kinds in storage order.
constexpr int KIND_PAWN_WHITE = 0;
constexpr int KIND_PAWN_BLACK = 1;
constexpr int KIND_PAWN_RED = 2;
// These numbers must agree with KIND_OF in the header, which gives a piece 3 plus its index: the
// rook has index 2, hence 5.
constexpr int KIND_KNIGHT = 3;
constexpr int KIND_BISHOP = 4;
constexpr int KIND_ROOK = 5;
constexpr int KIND_QUEEN = 6;
constexpr int KIND_KING = 7;

// The order of the values must match the PAWN_ slot constants. Rows hold 12 cells, so cell 125
// lies in row 10 and gives a white pawn a double step. The passant slots name the cell beside the
// pawn, where the victim stands, not the landing cell.
std::vector<int> pawnList(Map& map, const PawnRows& rows, int cell) {
    const int row = cell / 12;
    const bool passant = row == rows.passantRows[0] || row == rows.passantRows[1];
    const int color = rows.color;
    const bool ownCentre = Map::isAdjacentCell(cell) && Map::getColorOfZone(cell) == color;
    return {
        map.getNextCellPawn(color, cell, 0, 1),
        row == rows.doubleStepRow ? map.getNextCellPawn(color, cell, 0, 2) : -1,
        map.getNextCellPawn(color, cell, -1, 1),
        map.getNextCellPawn(color, cell, 1, 1),
        passant ? map.getNextCellPawn(color, cell, -1, 0) : -1,
        passant ? map.getNextCellPawn(color, cell, 1, 0) : -1,
        ownCentre ? (*map.getNeighborsVector(cell))[Map::D_ADJACENT] : -1,
    };
}

std::vector<int> knightList(Map& map, int cell) {
    std::vector<int> targets;
    for (const auto& triple : KNIGHT_TRIPLES) {
        for (const auto& steps : Map::getCombos(triple)) {
            const int end = map.getNextCellKN(cell, steps);
            // Different step orders can end on the same cell. The first one found fixes its place
            // in the list.
            if (end != -1 && std::find(targets.begin(), targets.end(), end) == targets.end()) {
                targets.push_back(end);
            }
        }
    }
    return targets;
}

std::vector<int> kingList(const Map& map, int cell) {
    std::vector<int> targets;
    for (const int next : *map.getNeighborsVector(cell)) {
        if (next != -1) targets.push_back(next);
    }
    return targets;
}

}  // namespace

TrivokMoveTables::TrivokMoveTables(TrivokCellsMap& map) {
    // Sized once for the whole grid, so cells off the board keep entries with no lists, and
    // pawnSlots then falls back to -1 values.
    _entries.resize(static_cast<std::size_t>(Map::GRID_SIZE * KINDS));
    for (int cell = 0; cell < Map::GRID_SIZE; ++cell)
        buildCell(map, cell);
}

void TrivokMoveTables::addList(const std::vector<int>& cells) {
    // The offset is taken before the cells are appended. It is 16 bits wide, which limits the
    // total number of stored cells. An empty ray still gets a list, of length 0.
    _lists.push_back(
        {static_cast<std::uint16_t>(_cells.size()), static_cast<std::uint16_t>(cells.size())});
    for (const int cell : cells)
        _cells.push_back(static_cast<std::int16_t>(cell));
}

void TrivokMoveTables::buildCell(TrivokCellsMap& map, int cell) {
    if (map.getNeighborsVector(cell) == nullptr) return;  // no lists off the board
    const auto begin = [&](int kind) {
        Entry& entry = _entries[static_cast<std::size_t>(cell * KINDS + kind)];
        entry.firstList = static_cast<std::uint16_t>(_lists.size());
        // The pointer stays valid because _entries does not grow while cells are built.
        return &entry;
    };
    const auto finish = [&](Entry* entry) {
        // Counts every list added since begin, so one kind must be finished before the next is
        // begun. A queen ends up with 9.
        entry->listCount = static_cast<std::uint16_t>(_lists.size() - entry->firstList);
    };
    const auto addRays = [&](int kind, std::span<const Direction> rays) {
        Entry* entry = begin(kind);
        for (const auto& [dx, dy] : rays)
            addList(*map.getNextCellsQRB(cell, dx, dy));
        finish(entry);
    };
    const std::array<int, 3> pawnKinds = {KIND_PAWN_WHITE, KIND_PAWN_BLACK, KIND_PAWN_RED};
    // Relies on pawnKinds and PAWN_ROWS listing the colours in the same order.
    for (std::size_t i = 0; i < PAWN_ROWS.size(); ++i) {
        Entry* entry = begin(pawnKinds[i]);
        addList(pawnList(map, PAWN_ROWS[i], cell));
        finish(entry);
    }
    Entry* knight = begin(KIND_KNIGHT);
    addList(knightList(map, cell));
    finish(knight);
    addRays(KIND_BISHOP, BISHOP_RAYS);
    addRays(KIND_ROOK, ROOK_RAYS);
    addRays(KIND_QUEEN, QUEEN_RAYS);
    Entry* king = begin(KIND_KING);
    addList(kingList(map, cell));
    finish(king);
}

}  // namespace trivok
