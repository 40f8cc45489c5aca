/*
 * Looks up board cell and mark colours in fixed tables, replacing an index outside its table with
 * 0. The mark getters of both boards read the same rows, so changing a row changes both.
 */
#include "framework/shared/GamePallete.hpp"

#include <iterator>

namespace trivok {

namespace {
struct Mark {
    Color color;
    double alpha;
};
// By kind: the selected piece, where it may go, the last move, the hint.
constexpr Mark MARKS[] = {{0x7FFF8E, 0.5}, {0x7FFF8E, 0.25}, {0xB200FF, 0.1}, {0x0094FF, 0.5}};
constexpr int MARK_KINDS = int(std::size(MARKS));

// MARKS is indexed by the MARK_ constants, so its rows must keep their order. Kind 7, for example,
// gives row 0 with opacity 0.5.
const Mark& mark(int kind) {
    return MARKS[kind >= 0 && kind < MARK_KINDS ? kind : GamePallete::MARK_SELECTED];
}

// The index is a public variable that can hold any int, so it is checked at each read: 3 or -1
// gives scheme 0.
int scheme() {
    const int index = GamePallete::curCellsColorsIndex;
    return index >= 0 && index < GamePallete::CELLS_COLORS_NUMBER ? index : 0;
}
}  // namespace

int GamePallete::curCellsColorsIndex = 0;

Color GamePallete::getChess2LightCell() {
    return CELLS_COLOR_LIGHT[scheme()];
}

Color GamePallete::getChess2DarkCell() {
    return CELLS_COLOR_DARK[scheme()];
}

Color GamePallete::getChess2SelectCellColor(int kind) {
    return mark(kind).color;
}

double GamePallete::getChess2SelectCellAlpha(int kind) {
    return mark(kind).alpha;
}

Color GamePallete::getTrivokSelectCellColor(int kind) {
    return mark(kind).color;
}

double GamePallete::getTrivokSelectCellAlpha(int kind) {
    return mark(kind).alpha;
}

}  // namespace trivok
