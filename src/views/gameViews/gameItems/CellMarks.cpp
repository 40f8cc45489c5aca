/*
 * Works out which single mark a cell shows when several layers claim it, and reports each change
 * through the caller's `show`. Hints rank highest, then the selected cell, then its targets, then
 * the last moves. The clearing methods empty their own layer first and then look at the ones
 * beneath, so a setter clears its old layer before filling the new one.
 */
#include "views/gameViews/gameItems/CellMarks.hpp"

#include <algorithm>
#include <utility>

#include "framework/shared/GamePallete.hpp"

namespace trivok {

bool CellMarks::isTarget(int cell) const {
    return std::find(_targets.begin(), _targets.end(), cell) != _targets.end();
}

bool CellMarks::isLastMove(int cell) const {
    return std::find(_lastMoves.begin(), _lastMoves.end(), cell) != _lastMoves.end();
}

void CellMarks::select(const Show& show, int cell, std::span<const int> targets) {
    clearHint(show);
    clearSelection(show);
    _selected = cell;
    show(cell, GamePallete::MARK_SELECTED);
    for (const int target : targets) {
        if (target == -1) continue;
        show(target, GamePallete::MARK_CAN_MOVE);
        _targets.push_back(target);
    }
}

// Hints are not considered here, which is why select() clears them first. With cell 12 selected
// and also among the last moves, 12 goes back to the last-move mark, while a target outside them
// goes to NONE.
void CellMarks::clearSelection(const Show& show) {
    std::vector<int> cells = std::exchange(_targets, {});
    if (_selected) cells.insert(cells.begin(), *std::exchange(_selected, std::nullopt));
    for (const int cell : cells)
        show(cell, isLastMove(cell) ? GamePallete::MARK_LAST_MOVE : NONE);
}

void CellMarks::setLastMoves(const Show& show, std::span<const int> cells) {
    clearHint(show);
    clearLastMoves(show);
    for (const int cell : cells) {
        show(cell, GamePallete::MARK_LAST_MOVE);
        _lastMoves.push_back(cell);
    }
}

void CellMarks::clearLastMoves(const Show& show) {
    for (const int cell : std::exchange(_lastMoves, {})) {
        // An empty `_selected` equals no cell number, so the comparison needs no separate check.
        show(cell, cell == _selected ? GamePallete::MARK_SELECTED
                   : isTarget(cell)  ? GamePallete::MARK_CAN_MOVE
                                     : NONE);
    }
}

void CellMarks::setHint(const Show& show, std::span<const int> cells) {
    clearHint(show);
    for (const int cell : cells) {
        _hints.push_back(cell);
        show(cell, GamePallete::MARK_HINT);
    }
}

void CellMarks::clearHint(const Show& show) {
    for (const int cell : std::exchange(_hints, {})) {
        show(cell, cell == _selected  ? GamePallete::MARK_SELECTED
                   : isTarget(cell)   ? GamePallete::MARK_CAN_MOVE
                   : isLastMove(cell) ? GamePallete::MARK_LAST_MOVE
                                      : NONE);
    }
}

}  // namespace trivok
