#pragma once
// The four mark layers that both boards keep over their cells: the selected piece's cell (kind
// 0), the cells it may move to (1), the cells of the last moves (2) and the hint (3). A cell
// shows one mark at a time; clearing a layer puts back the mark of the layer beneath it, so a
// last move shows again once its cell is no longer selected.

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace trivok {

class CellMarks {
  public:
    static constexpr int NONE = -1;
    // Shows mark `kind` on a cell, or NONE to show none.
    using Show = std::function<void(int cell, int kind)>;

    // Each change shows its marks through `show`. Selects a cell with its targets (-1 among them
    // is skipped), clearing the hint first.
    void select(const Show& show, int cell, std::span<const int> targets);
    void clearSelection(const Show& show);
    void setLastMoves(const Show& show, std::span<const int> cells);
    void clearLastMoves(const Show& show);
    void setHint(const Show& show, std::span<const int> cells);
    void clearHint(const Show& show);

    [[nodiscard]] std::optional<int> selected() const { return _selected; }
    [[nodiscard]] const std::vector<int>& targets() const { return _targets; }
    [[nodiscard]] const std::vector<int>& lastMoves() const { return _lastMoves; }
    [[nodiscard]] const std::vector<int>& hints() const { return _hints; }

  private:
    [[nodiscard]] bool isTarget(int cell) const;
    [[nodiscard]] bool isLastMove(int cell) const;

    std::optional<int> _selected;
    std::vector<int> _targets;
    std::vector<int> _lastMoves;
    std::vector<int> _hints;
};

}  // namespace trivok
