#pragma once
// The topology of the three-player board: 96 cells of three sectors on a 12 by 12 grid, each with
// its neighbours in the eight directions of its own sector and a ninth link across the centre.
// The engine walks it once per reset to build its move tables; nothing here runs during play.

#include <array>
#include <optional>
#include <vector>

namespace trivok {

class TrivokCellsMap {
  public:
    static constexpr int D_RIGHT = 0;
    static constexpr int D_BOTTOM_RIGHT = 1;
    static constexpr int D_BOTTOM = 2;
    static constexpr int D_BOTTOM_LEFT = 3;
    static constexpr int D_LEFT = 4;
    static constexpr int D_TOP_LEFT = 5;
    static constexpr int D_TOP = 6;
    static constexpr int D_TOP_RIGHT = 7;
    static constexpr int D_ADJACENT = 8;
    static constexpr int SLOTS = 9;
    static constexpr int GRID_SIZE = 144;
    // The dx, dy pair that asks a slider for its ray through the centre.
    static constexpr int THROUGH_CENTRE = 99;

    // Six runs of four cells from a sector corner to a centre cell, corner first.
    static constexpr std::array<int, 24> BIG_DIAGONALS_CELLS = {
        132, 121, 110, 99, 139, 126, 113, 100, 0,  13, 26, 39,
        11,  22,  33,  44, 59,  70,  81,  92,  55, 66, 77, 88};
    static constexpr std::array<int, 6> ADJACENT_CELLS = {99, 100, 88, 92, 44, 39};

    // Slots 0-7 point in the directions above, slot 8 across the centre; -1 where there is none.
    using Vector = std::array<int, SLOTS>;
    using Ray = std::vector<int>;

    TrivokCellsMap();

    // The vector of a board cell in its own sector's frame; null for a cell off the board.
    [[nodiscard]] const Vector* getNeighborsVector(int cell) const;
    [[nodiscard]] const std::array<std::optional<Vector>, GRID_SIZE>& cellsMap() const {
        return _cellsMap;
    }
    // The vector of a cell as seen from a colour's frame: turned by 180 degrees for a cell of
    // another colour's sector. Null for a cell off the board.
    const Vector* translateCellMap(int cell, int color);
    // The sector colour of a board cell by index range; -1 outside the ranges.
    [[nodiscard]] static int getColorOfZone(int cell);
    [[nodiscard]] static int getCellMapIndexByDxDy(int dx, int dy);

    // A pawn's step in the pawn colour's frame; dy 2 is a double step. -1 off the board.
    int getNextCellPawn(int color, int cell, int dx, int dy);
    // The end of a knight path of slot steps, read in the frame of the start cell's sector.
    int getNextCellKN(int cell, const std::array<int, 3>& steps);
    // A slider's ray outward from the cell, or through the centre for (99, 99); null off the board.
    std::optional<Ray> getNextCellsQRB(int cell, int dx, int dy);
    // The six orders of a three-step path, repeats kept.
    [[nodiscard]] static std::array<std::array<int, 3>, 6> getCombos(const std::array<int, 3>& t);

    [[nodiscard]] static bool isCellOnBigDiagonal(int cell) {
        return cell >= 0 && cell < GRID_SIZE && ON_BIG_DIAGONAL[static_cast<std::size_t>(cell)];
    }
    [[nodiscard]] static bool isAdjacentCell(int cell);
    // The centre cell that ends the big-diagonal run of the cell.
    [[nodiscard]] static int getAdjacentCellOfThisDiagonal(int cell);

  private:
    static constexpr std::array<bool, GRID_SIZE> ON_BIG_DIAGONAL = [] {
        std::array<bool, GRID_SIZE> on{};
        for (const int cell : BIG_DIAGONALS_CELLS)
            on[static_cast<std::size_t>(cell)] = true;
        return on;
    }();

    void init();
    void buildSectorRanks(int sector, int firstY, int lastY);
    void buildCentre();
    Ray rayThroughCentre(int cell);

    std::array<std::optional<Vector>, GRID_SIZE> _cellsMap;
    // Rotated vectors, made on first request: index 0 is the cell's own frame.
    std::array<std::optional<Vector>, GRID_SIZE> _translatedCellsMap;
};

}  // namespace trivok
