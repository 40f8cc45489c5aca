#pragma once
// The state that both rules engines keep, in the groups their code reads it by: the board and its
// pieces, the tables of the rules that depend on the board's shape, the evaluation's terms, the
// attack map, the move history, the turn order, the players and the search's flags. GameEngine
// holds one of each and gives them to the engines through its accessors.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/MoveTable.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/commonObjects/ChessFigureInfo.hpp"
#include "engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {

// The position: a cell code per grid cell (a colour bit with a piece bit) and the piece records.
struct BoardState {
    std::vector<CellCode> cells;
    // The piece on each cell, or none.
    std::vector<ChessFigureInfo*> pieces;
    // The pieces: owned here, referenced everywhere else.
    std::vector<std::unique_ptr<ChessFigureInfo>> store;
    std::array<std::vector<ChessFigureInfo*>, ChessCodes::COLOR_SLOTS> kits;
    std::array<ChessFigureInfo*, ChessCodes::COLOR_SLOTS> kings{};
    std::array<std::array<ChessFigureInfo*, 2>, ChessCodes::COLOR_SLOTS> bishops{};
};

// Per colour, per side (0 the king's side): king, rook, king's target, rook's target, three cells
// that must be empty (-1 for none) and three that must not be attacked.
using CastlingRecord = std::array<Cell, 10>;

// What the rules read of the board's shape: the move table and the cells with a meaning of their
// own. The cell lists are 1 on such a cell and 0 elsewhere.
struct MoveTables {
    MoveTable moves;
    // Per colour: the cells where its pawns promote.
    std::array<std::vector<int>, ChessCodes::COLOR_SLOTS> promotionCells;
    // The cells where pawns start, from which a double step may be taken en passant.
    std::vector<int> pawnStartCells;
    std::array<int, ChessCodes::COLOR_SLOTS> baseRows{};
    std::array<std::array<CastlingRecord, 2>, ChessCodes::COLOR_SLOTS> castlings{};
};

// Piece-square values per cell code (CELL_CODE_SLOTS entries), per cell.
using PositionTables = std::vector<std::vector<int>>;

// The terms of the static evaluation and the sides it scores. Which of the two tables is in use
// follows the game's phase, which the base keeps (GameEngine::positionTables).
struct Evaluation {
    PositionTables middleTables;
    PositionTables endingTables;
    // Per colour: the material cost of its live pieces, kept by make and take-back.
    std::array<int, ChessCodes::COLOR_SLOTS> material{};
    // Per colour: 1 once its king has castled.
    std::array<int, ChessCodes::COLOR_SLOTS> kingCastled{};
    // The side the evaluation scores for and its opponents (the second is 0 for two players).
    Colour scoredSide = ChessCodes::COLOR_WHITE;
    Colour firstOpponent = ChessCodes::COLOR_BLACK;
    Colour secondOpponent = 0;
};

// Per cell, the colour bits of the waiting sides that attack it.
struct AttackMap {
    std::vector<int> cells;
    // False once a move was made or taken back since the map was drawn.
    bool isCurrent = true;
};

// The moves played. Slots past `count` hold the search's trial moves; the real entries are kept
// moves.
struct MoveHistory {
    std::vector<ChessMoveInfo*> moves;
    int count = 0;
    // Entries since the last pawn move or capture.
    int noProgressCount = 0;
    // The cells of the last move, -1 before the first.
    Cell lastFrom = -1;
    Cell lastTo = -1;
    // The count of each position key seen.
    std::unordered_map<std::string, int> positionCounts;
};

// Who moves and who waits, in turn order, with the mover's pieces and promotion cells. Only the
// base writes it (GameEngine::setTurnOrder), so the mover's kit always follows the turn.
struct TurnOrder {
    Colour mover = ChessCodes::COLOR_WHITE;
    Colour next = ChessCodes::COLOR_BLACK;
    // 0 on the two-player board.
    Colour last = 0;
    // {next, last}.
    std::array<Colour, 2> waiting{};
    const std::vector<ChessFigureInfo*>* moverKit = nullptr;
    const std::vector<int>* moverPromotionCells = nullptr;
};

// The players in turn order and which of them are still in the game. Only the base writes it, so
// the alive flags, their count and the player records agree.
struct Players {
    std::vector<Colour> colours;
    // Per colour: 1 while the player is in the game.
    std::array<int, ChessCodes::COLOR_SLOTS> alive{};
    int aliveCount = 0;
};

// What the search keeps in the engine between its nodes and its caller.
struct SearchFlags {
    // The root's choice: a pool record.
    const ChessMoveInfo* chosen = nullptr;
    // The stop function answered true, or a player went out on time: the search unwinds.
    bool cancelled = false;
    // A king stands captured on the board: make sets it, take-back clears it.
    bool kingTaken = false;
    // The three-player tree: the scored side's king, or an opponent's, was captured on the line.
    bool scoredKingTaken = false;
    bool opponentKingTaken = false;
    // The last move repeated the mover's moves four and eight plies back.
    bool repetitionDraw = false;
};

}  // namespace trivok
