#pragma once
// File letters and grid indices of the three-player board, shared by the topology, the engine and
// the notation. Stateless: one instance serves the whole thread.

#include <array>
#include <string>
#include <string_view>

namespace trivok {

class TrivokNotationHelper {
  public:
    // The file letter of each grid column: there is no i and no j.
    static constexpr std::string_view NOTATION_LETTERS = "abcdefghklmn";
    static constexpr int GRID_WIDTH = 12;
    // The six cells that touch the centre point: d9, k9, k5, e5, e4, d4.
    static constexpr std::array<int, 6> ADJACENT_CELLS = {39, 44, 92, 88, 100, 99};

    static TrivokNotationHelper& instance();

    // The column of a file letter (either case), -1 for a letter that is no file.
    [[nodiscard]] int letterToColumnIndex(char letter) const;
    [[nodiscard]] int getIndexByCoords(int x, int y) const { return y * GRID_WIDTH + x; }
    // {column, row} of a grid cell.
    [[nodiscard]] std::array<int, 2> getCoordsByIndex(int cell) const {
        return {cell % GRID_WIDTH, cell / GRID_WIDTH};
    }
    [[nodiscard]] bool isAdjacentCell(int cell) const;

    // The file letter and the rank (12 minus row) of a board cell: 136 is "e1", 3 is "d12".
    [[nodiscard]] static char fileLetter(int cell) { return NOTATION_LETTERS[cell % GRID_WIDTH]; }
    [[nodiscard]] static int rank(int cell) { return GRID_WIDTH - cell / GRID_WIDTH; }
    [[nodiscard]] static std::string cellName(int cell);
    // The cell of a name such as "e1" or "K12", -1 when the text names no grid cell.
    [[nodiscard]] static int cellByName(std::string_view name);
};

}  // namespace trivok
