#pragma once
// The cells each piece can reach from each cell, by direction, computed once per reset from the
// board's shape alone. A slider has several lists (rays, nearest cell first) and stops at the first
// occupied cell of each; a knight, king or pawn has one list walked whole (a pawn's six slots hold
// -1 where a slot does not exist). Looked up by cell and full cell code.

#include <bit>
#include <span>
#include <vector>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class MoveTable {
  public:
    using Ray = std::span<const Cell>;

    // Forgets every list and prepares `fieldSize` cells.
    void reset(int fieldSize);
    // Sets the lists of one piece code on one cell. Call finish() after the last one.
    void set(Cell cell, CellCode code, const std::vector<std::vector<Cell>>& rays);
    // Makes the lists readable; set() must not be called again before the next reset().
    void finish();

    bool empty() const { return _index.empty(); }
    std::span<const Ray> rays(Cell cell, CellCode code) const {
        return _index[static_cast<std::size_t>(cell * CODE_SLOTS + codeSlot(code))];
    }

  private:
    // Six pieces of up to three colours.
    static constexpr int CODE_SLOTS = 18;
    static int codeSlot(CellCode code) {
        const int piece = std::countr_zero(static_cast<unsigned>(code & ChessCodes::FIGURES_MASK));
        const int colour = std::countr_zero(static_cast<unsigned>(code & ChessCodes::COLORS_MASK));
        return (piece - 3) * 3 + colour;
    }

    struct Span {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<Cell> _cells;
    std::vector<Span> _raySpans;
    std::vector<Span> _slotSpans;
    std::vector<Ray> _rays;
    std::vector<std::span<const Ray>> _index;
};

}  // namespace trivok
