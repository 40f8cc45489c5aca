/*
 * Inverts the forward move tables once, in the constructor. Every move found there is filed under
 * its target cell as a line with its start, the kinds that use it and the cells it passes over.
 * The lines of each target are then sorted and flattened into _attacks and _between, with _ranges
 * giving each target its slice, so lookups afterwards only cut spans out of these arrays.
 */
#include "engine/trivok/TrivokAttackTables.hpp"

#include <algorithm>
#include <array>

#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/trivok/TrivokMoveTables.hpp"

namespace trivok {
namespace {

constexpr int GRID_SIZE = 144;

// One table code per kind: the three pawn colours, then knight, bishop, rook, queen and king.
constexpr std::array<int, 8> KIND_CODES = {8 | 1,  8 | 2,  8 | 4,   16 | 1,
                                           32 | 1, 64 | 1, 128 | 1, 256 | 1};

struct Line {
    int from;
    int kinds;
    std::vector<std::int16_t> between;
};

}  // namespace

TrivokAttackTables::TrivokAttackTables(const TrivokMoveTables& tables) {
    std::vector<std::vector<Line>> lines(GRID_SIZE);
    const auto add = [&](int from, int to, int kind, std::span<const std::int16_t> cellsBetween) {
        auto& onTarget = lines[static_cast<std::size_t>(to)];
        // The same start cell and path are stored once, so a line shared by rook and queen becomes
        // one entry with both bits, 32 | 64 = 96. Two different paths between the same cells stay
        // separate entries, since one may be blocked while the other is open.
        const auto same = std::find_if(onTarget.begin(), onTarget.end(), [&](const Line& line) {
            return line.from == from && std::ranges::equal(line.between, cellsBetween);
        });
        if (same != onTarget.end()) {
            same->kinds |= 1 << kind;
        } else {
            onTarget.push_back({from, 1 << kind, {cellsBetween.begin(), cellsBetween.end()}});
        }
    };
    for (int from = 0; from < GRID_SIZE; ++from) {
        for (int kind = 0; kind < static_cast<int>(KIND_CODES.size()); ++kind) {
            const auto lists = tables.lists(from, KIND_CODES[static_cast<std::size_t>(kind)]);
            if (lists.empty()) continue;
            if (kind < 3) {  // a pawn attacks through its two diagonals and across the centre
                const auto slots = tables.cells(lists.front());
                for (const int slot :
                     {TrivokMoveTables::PAWN_CAPTURE_LEFT, TrivokMoveTables::PAWN_CAPTURE_RIGHT,
                      TrivokMoveTables::PAWN_CAPTURE_CENTRE}) {
                    const int to = slots[static_cast<std::size_t>(slot)];
                    if (to != -1) add(from, to, kind, {});
                }
                continue;
            }
            // A slider has one list per ray, and each cell needs those before it empty: on a ray
            // a, b, c the entry for c gets a and b between. Knight and king have all their targets
            // in one list, whose cells do not block each other.
            const bool slider = lists.size() > 1;
            for (const auto& list : lists) {
                const auto cells = tables.cells(list);
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    add(from, cells[i], kind, slider ? cells.first(i) : cells.first(0));
                }
            }
        }
    }
    _ranges.resize(GRID_SIZE);
    for (int to = 0; to < GRID_SIZE; ++to) {
        auto& onTarget = lines[static_cast<std::size_t>(to)];
        // Short lines first: a neighbour decides at once, a long ray needs its cells read.
        std::stable_sort(onTarget.begin(), onTarget.end(), [](const Line& a, const Line& b) {
            return a.between.size() < b.between.size();
        });
        _ranges[static_cast<std::size_t>(to)] = {static_cast<std::uint32_t>(_attacks.size()),
                                                 static_cast<std::uint32_t>(onTarget.size())};
        for (const Line& line : onTarget) {
            // Offsets into _between are narrowed to 16 bits, so the paths of all targets together
            // must stay under 65,536 cells.
            _attacks.push_back({static_cast<std::int16_t>(line.from),
                                static_cast<std::uint16_t>(line.kinds),
                                static_cast<std::uint16_t>(_between.size()),
                                static_cast<std::uint16_t>(line.between.size())});
            _between.insert(_between.end(), line.between.begin(), line.between.end());
        }
    }
}

}  // namespace trivok
