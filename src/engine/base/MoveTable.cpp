/*
 * Packs the reach lists into flat arrays in two phases: set() appends cells and notes positions,
 * then finish() turns those positions into the spans that rays() hands out.
 */
#include "engine/base/MoveTable.hpp"

namespace trivok {

void MoveTable::reset(int fieldSize) {
    _cells.clear();
    _raySpans.clear();
    _rays.clear();
    _slotSpans.assign(static_cast<std::size_t>(fieldSize * CODE_SLOTS), Span{});
    _index.clear();
}

void MoveTable::set(Cell cell, CellCode code, const std::vector<std::vector<Cell>>& rays) {
    Span& slot = _slotSpans[static_cast<std::size_t>(cell * CODE_SLOTS + codeSlot(code))];
    // Positions rather than pointers are stored, since both arrays can still reallocate while
    // later calls append to them.
    slot = {_raySpans.size(), rays.size()};
    for (const std::vector<Cell>& ray : rays) {
        _raySpans.push_back({_cells.size(), ray.size()});
        _cells.insert(_cells.end(), ray.begin(), ray.end());
    }
}

void MoveTable::finish() {
    _rays.clear();
    for (const Span& ray : _raySpans) {
        _rays.emplace_back(_cells.data() + ray.first, ray.count);
    }
    _index.clear();
    for (const Span& slot : _slotSpans) {
        _index.emplace_back(_rays.data() + slot.first, slot.count);
    }
}

}  // namespace trivok
