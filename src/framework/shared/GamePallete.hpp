#pragma once
// The game's colour table: the three colour schemes of the board cells, the colours and
// opacities of the four kinds of cell marks, and the named colours of texts and their raised
// copies. Class-wide values only.

#include "platform/display/Geometry.hpp"

namespace trivok {

class GamePallete {
  public:
    // Cell mark kinds, shared by both boards.
    static constexpr int MARK_SELECTED = 0;
    static constexpr int MARK_CAN_MOVE = 1;
    static constexpr int MARK_LAST_MOVE = 2;
    static constexpr int MARK_HINT = 3;

    static constexpr int CELLS_COLORS_NUMBER = 3;
    static constexpr Color CELLS_COLOR_LIGHT[CELLS_COLORS_NUMBER] = {0xFFCE9E, 0xBAD488, 0xCECECE};
    static constexpr Color CELLS_COLOR_DARK[CELLS_COLORS_NUMBER] = {0xD18B47, 0x88AB40, 0x8C8C8C};

    static constexpr Color BROWN_DARK = 0x905624;
    static constexpr Color BROWN_BEVEL_LIGHT = 0xECB46D;
    static constexpr Color BROWN_BEVEL_SHADOW = 0x663E1A;
    static constexpr Color GREEN_DARK = 0x576D33;
    static constexpr Color GREEN = 0x7EAA5A;
    static constexpr Color GREEN_BEVEL_LIGHT = 0x99BB7B;
    static constexpr Color DIALOG_LABEL_SHADOW = 0x7A4C20;
    static constexpr Color PVP_ITEM_BCG = 0x7A471E;
    static constexpr Color FONT_WHITE = 0xFFFFFF;
    static constexpr Color FONT_WHITE_DISABLED = 0xC5A890;
    static constexpr Color FONT_HALF_DISABLED = 0xDBD8D6;
    static constexpr Color FONT_YELLOW = 0xF3BB0D;

    // The board scheme in use, 0 to CELLS_COLORS_NUMBER - 1; the settings keep it current.
    static int curCellsColorsIndex;

    // The light and dark cells of the current scheme (the first scheme for an index out of range).
    [[nodiscard]] static Color getChess2LightCell();
    [[nodiscard]] static Color getChess2DarkCell();

    // A cell mark's colour and opacity by kind; a kind outside the table marks as a selection.
    [[nodiscard]] static Color getChess2SelectCellColor(int kind);
    [[nodiscard]] static double getChess2SelectCellAlpha(int kind);
    [[nodiscard]] static Color getTrivokSelectCellColor(int kind);
    [[nodiscard]] static double getTrivokSelectCellAlpha(int kind);
};

}  // namespace trivok
