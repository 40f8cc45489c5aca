#pragma once
// The move tables of the three-player board: for every cell and piece code, the lists of target
// cells that a piece of that code may reach, resolved once from the topology so that move
// generation only walks short integer lists. Lists keep the order in which the topology gives
// them: generation order decides notation, tie-breaks and book play.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class TrivokCellsMap;

class TrivokMoveTables {
  public:
    // A pawn's list has seven slots, -1 where a slot does not apply.
    static constexpr int PAWN_STEP = 0;
    static constexpr int PAWN_DOUBLE_STEP = 1;
    static constexpr int PAWN_CAPTURE_LEFT = 2;
    static constexpr int PAWN_CAPTURE_RIGHT = 3;
    static constexpr int PAWN_PASSANT_LEFT = 4;
    static constexpr int PAWN_PASSANT_RIGHT = 5;
    static constexpr int PAWN_CAPTURE_CENTRE = 6;
    static constexpr int PAWN_SLOTS = 7;

    using Cells = std::span<const std::int16_t>;

    // One list of cells: a pawn's seven slots, a knight's or king's targets, or one slider ray.
    struct List {
        std::uint16_t offset;
        std::uint16_t length;
    };

    explicit TrivokMoveTables(TrivokCellsMap& map);

    // The lists of a piece code (colour | piece bit) on a cell; empty for a cell off the board.
    [[nodiscard]] std::span<const List> lists(int cell, int code) const {
        const Entry& entry = _entries[static_cast<std::size_t>(cell * KINDS + kindOf(code))];
        return {_lists.data() + entry.firstList, entry.listCount};
    }
    [[nodiscard]] Cells cells(const List& list) const {
        return {_cells.data() + list.offset, list.length};
    }
    // The pawn slots of a pawn code on a cell (all -1 off the board).
    [[nodiscard]] Cells pawnSlots(int cell, int code) const {
        const auto found = lists(cell, code);
        return found.empty() ? Cells(NO_PAWN_SLOTS) : cells(found.front());
    }

    // Table kinds: one pawn table per colour (0 white, 1 black, 2 red), then knight, bishop,
    // rook, queen and king (3 to 7).
    static constexpr int KINDS = 8;
    [[nodiscard]] static int kindOf(int code) { return KIND_OF[static_cast<std::size_t>(code)]; }

  private:
    static constexpr std::array<std::int16_t, PAWN_SLOTS> NO_PAWN_SLOTS = {-1, -1, -1, -1,
                                                                           -1, -1, -1};
    static constexpr int CODE_SLOTS = 261;
    static constexpr std::array<std::uint8_t, CODE_SLOTS> KIND_OF = [] {
        using C = ChessCodes;
        constexpr std::array<int, 5> PIECES = {C::FIGURE_KNIGHT, C::FIGURE_BISHOP, C::FIGURE_ROOK,
                                               C::FIGURE_QUEEN, C::FIGURE_KING};
        std::array<std::uint8_t, CODE_SLOTS> kinds{};
        for (int code = 0; code < CODE_SLOTS; ++code) {
            std::uint8_t kind = 7;
            if (code & C::FIGURE_PAWN) {
                kind = (code & C::COLOR_WHITE) ? 0 : (code & C::COLOR_BLACK) ? 1 : 2;
            } else {
                for (std::uint8_t i = 0; i < PIECES.size(); ++i) {
                    if (code & PIECES[i]) {
                        kind = static_cast<std::uint8_t>(3 + i);
                        break;
                    }
                }
            }
            kinds[static_cast<std::size_t>(code)] = kind;
        }
        return kinds;
    }();
    struct Entry {
        std::uint16_t firstList = 0;
        std::uint16_t listCount = 0;
    };

    void addList(const std::vector<int>& cells);
    void buildCell(TrivokCellsMap& map, int cell);

    std::vector<Entry> _entries;
    std::vector<List> _lists;
    std::vector<std::int16_t> _cells;
};

}  // namespace trivok
