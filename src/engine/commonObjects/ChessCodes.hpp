#pragma once
// The shared vocabulary of the rules engines: cell codes (a colour bit combined with a piece bit),
// material costs and the status bits that the engines, their records and the game flow exchange.

namespace trivok {

// An index into an engine's grid: row * width + column; -1 where no cell is meant.
using Cell = int;
// The content of a cell: CELL_EMPTY, CELL_NULL, or exactly one colour bit with one piece bit.
using CellCode = int;
// One colour bit (COLOR_WHITE, COLOR_BLACK, COLOR_RED); -1 often means "the side to move".
using Colour = int;
// One piece bit without a colour (FIGURE_PAWN ... FIGURE_KING).
using PieceBit = int;

struct ChessCodes {
    static constexpr CellCode CELL_NULL = -1;
    static constexpr CellCode CELL_EMPTY = 0;

    static constexpr Colour COLOR_WHITE = 1;
    static constexpr Colour COLOR_BLACK = 2;
    static constexpr Colour COLOR_RED = 4;
    static constexpr int COLORS_MASK = 7;
    // Tables about colours are indexed by the colour bit itself.
    static constexpr int COLOR_SLOTS = COLOR_RED + 1;

    static constexpr PieceBit FIGURE_PAWN = 8;
    static constexpr PieceBit FIGURE_KNIGHT = 16;
    static constexpr PieceBit FIGURE_BISHOP = 32;
    static constexpr PieceBit FIGURE_ROOK = 64;
    static constexpr PieceBit FIGURE_QUEEN = 128;
    static constexpr PieceBit FIGURE_KING = 256;
    static constexpr int FIGURES_MASK = 504;
    // The largest cell code plus one: tables indexed by a full cell code have this many entries.
    static constexpr int CELL_CODE_SLOTS = FIGURE_KING + COLOR_RED + 1;

    static constexpr int COST_PAWN = 1000;
    static constexpr int COST_KNIGHT = 3000;
    static constexpr int COST_BISHOP = 3000;
    static constexpr int COST_ROOK = 4500;
    static constexpr int COST_QUEEN = 9000;
    static constexpr int COST_KING = 1000000;

    static constexpr int SORTBONUS_EATING = 50;
    static constexpr int SORTBONUS_CASTLING = 100;
    static constexpr int BONUS_NEGATIVE_TWIN_PAWNS = -16;
    static constexpr int BONUS_NEGATIVE_KING_UNSAFE = -24;
    static constexpr int BONUS_TWO_BISHOPS = 6;
    static constexpr int TWO_GRADES[12] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
    static constexpr int ENDSPIEL_MATERIAL = 15000;
    static constexpr int NO_CHANGES_MOVES_LIMIT = 50;
    static constexpr int POSITION_REPEAT_TO_DRAW = 3;

    // Bits of ChessMoveInfo::moveCheckStatus; MOVE_CHECKMATE and MOVE_STALEMATE are also the
    // answers of isCurrentPlayerDied.
    static constexpr int MOVE_CHECK = 1;
    static constexpr int MOVE_CHECKMATE = 2;
    static constexpr int MOVE_STALEMATE = 4;

    // Answers of canDemandDraw (0: no draw).
    static constexpr int DRAW_BY_FEW_FIGURES = 1;
    static constexpr int DRAW_BY_NO_CHANGES = 2;

    static constexpr Colour colorOf(CellCode code) { return code & COLORS_MASK; }
    static constexpr PieceBit figureOf(CellCode code) { return code & FIGURES_MASK; }
    // True for a cell holding a piece: CELL_NULL has every bit set, so it is excluded first.
    static constexpr bool isFigure(CellCode code) { return code > CELL_EMPTY; }
    static constexpr bool isPromotionFigure(PieceBit figure) {
        return figure == FIGURE_KNIGHT || figure == FIGURE_BISHOP || figure == FIGURE_ROOK ||
               figure == FIGURE_QUEEN;
    }
    // The COST_ value of a piece bit; 0 for anything else.
    static constexpr int figureMaterialCost(PieceBit figure) {
        switch (figure) {
            case FIGURE_PAWN:
                return COST_PAWN;
            case FIGURE_KNIGHT:
                return COST_KNIGHT;
            case FIGURE_BISHOP:
                return COST_BISHOP;
            case FIGURE_ROOK:
                return COST_ROOK;
            case FIGURE_QUEEN:
                return COST_QUEEN;
            case FIGURE_KING:
                return COST_KING;
            default:
                return 0;
        }
    }
};

}  // namespace trivok
