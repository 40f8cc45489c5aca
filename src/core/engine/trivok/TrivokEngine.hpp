#pragma once
// The rules engine of chess for three: white, red and black move in turn on the 96-cell board; a
// player who is mated, stalemated or out of time leaves the game, his pieces passing to the player
// who mated him or leaving the board, while the other two play on. It answers the game flow, the
// views and the engine bridge through GameEngine.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/engine/base/GameEngine.hpp"

namespace trivok {

class TrivokBoardTables;

class TrivokEngine : public GameEngine {
  public:
    static constexpr int FIELD_ROWS = 12;
    static constexpr int FIELD_CELLS = 12;
    static constexpr int FIELD_SIZE = 144;
    static constexpr int FIGURES_COUNT = 16;
    static constexpr int PLAYERS_COUNT = 3;
    static constexpr std::string_view NOTATION_LETTERS = "abcdefghklmn";
    // The six centre cells d9, k9, k5, e5, e4, d4.
    static constexpr std::array<Cell, 6> ADJACENT_CELLS = {39, 44, 92, 88, 100, 99};

    explicit TrivokEngine(std::shared_ptr<OpeningBook> openingsManager = nullptr,
                          EngineParams params = {});
    ~TrivokEngine() override;

    int gameFieldWidth() const override { return FIELD_CELLS; }
    int gameFieldHeight() const override { return FIELD_ROWS; }
    int gameFieldSize() const override { return FIELD_SIZE; }
    void reset() override;
    void setDepth(int depth) override;
    int getDepth() const override;

    // Legal targets and user moves.
    std::optional<std::vector<Cell>> getCellsToMoveTo(Cell cell) override;
    bool isTransformMove(Cell from, Cell to) override;
    bool makeUserMove(Cell from, Cell to, PieceBit transformFigure = 0,
                      bool isMilestone = false) override;
    bool isValidMove(Cell from, Cell to, PieceBit transformFigure = 0);
    bool isValidCell(Cell cell) const;
    ChessMoveInfo createChessMoveInfo(Cell from, Cell to, PieceBit transformFigure = 0) const;

    // Check, mate, elimination and draws.
    bool checkIfCheckMate(bool update = true, Colour byColour = -1) override;
    int isCurrentPlayerDied() override;
    bool isCurrentPlayerDeadNeedConfirm() override;
    void playerDeadConfirm() override;
    bool trySkipMoveForDeadPlayer() override;
    void playerTimeOut(Colour colour = -1) override;
    bool undoUserMove(int count = 0) override;
    int canDemandDraw() override;
    void transmitFiguresToPlayer(Colour from, Colour to);

    // The number of legal move sequences of `depth` moves from the position, counted through
    // generation, make and take-back; a promotion counts once for each piece it may choose, a
    // target listed twice counts once, and the turn of a player who is out passes unplayed.
    long long perft(int depth);
    // The legal moves of the side to move as (from, to) pairs, promotions merged, in generation
    // order.
    std::vector<CellPair> legalMoves();

    // Board mechanics (the search and the tests use them in matched pairs).
    MoveList generateMoves(int ply = 0) override;
    void makeMove(ChessMoveInfo* move);
    void unMakeMove(ChessMoveInfo* move);
    ChessMoveInfo* confirmMove();
    void checkBeatenCells();
    void checkBeatenCellsByCurPlayerFigures();
    bool checkIfCellIsBeaten(Cell cell, bool byCurrent = true) const;
    // Whether a live piece of one of the colours attacks the cell.
    bool isCellAttackedBy(Cell cell, int colours) const;
    // The mover's king is safe after the move: neither opponent attacks it.
    bool isMoveSafe(ChessMoveInfo* move);
    void checkIfEndSpiel();

    const std::vector<int>& beatenCells() const { return _beatenCells; }
    const TrivokBoardTables& fieldMovesNext() const { return *_tables; }
    const std::vector<ChessFigureInfo*>& figuresKit(Colour colour) const {
        return _figuresKits[static_cast<std::size_t>(colour)];
    }
    const ChessFigureInfo* figureAt(Cell cell) const {
        return _fieldFigures[static_cast<std::size_t>(cell)];
    }
    int materialOf(Colour colour) const {
        return _materialPosititionEval[static_cast<std::size_t>(colour)];
    }
    bool isEndSpiel() const { return _isEndSpiel; }
    int noProgressMovesCount() const { return _noProgressMovesCount; }

    // The computer player (TrivokSearch): the book's, the mate probe's or the search's move, and
    // the hint.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly = false) override;
    std::optional<ChessMoveInfo> hint() override;
    // The score of the position for the colour the evaluation is set for.
    int evalutePosition();

  protected:
    friend class TrivokSearch;

    int undoFloor() const override { return _undoFloor; }
    // Passes the turn to a colour: the waiting colours, the current kits and the promotion row
    // follow it.
    void setTurn(Colour colour);
    // Moves the castling rook on `from` to `to` on the board tables and hands it back.
    ChessFigureInfo* shiftRook(Cell from, Cell to);

  private:
    // Reset, in its steps.
    void resetTurnAndPlayers();
    void placeStartPosition();
    void createFigures();
    void buildPositionTables();
    void buildCastlingAndPawnCells();

    // Generation, per piece.
    void generateCastlings(const ChessFigureInfo& king, MoveList& moves);
    void generatePawnMoves(const ChessFigureInfo& pawn, int ply, MoveList& moves);
    void generatePieceMoves(const ChessFigureInfo& piece, int ply, MoveList& moves);
    bool isCastlingAvailable(Colour colour, int side);
    void addMove(const ChessFigureInfo& piece, Cell to, MoveList& moves);
    void markAttacks(const ChessFigureInfo& piece, Colour colour);
    std::vector<Cell> collectTargets(const ChessFigureInfo& piece);
    std::vector<Cell> correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                 const std::vector<Cell>& targets);
    void setKingEatenFlags();
    void restoreLastMove();
    long long perftCount(int depth);
    void reviveUndoneEliminations();
    void finishUserMove(ChessMoveInfo* played, const std::shared_ptr<NotationMove>& notation,
                        bool isMilestone);
    void finishTurnAfterSkip();

    bool isAlive(Colour colour) const {
        return _playersAliveColors[static_cast<std::size_t>(colour)] != 0;
    }
    Colour opponentsOf(Colour colour) const { return COLORS_MASK & ~colour; }

    const TrivokBoardTables* _tables = nullptr;
    // Entries below this count stay: they hold a time-out that an undo must not hide from the
    // moves string.
    int _undoFloor = 0;
    // Per colour: timed out while another player was to move, his first skipped turn not yet
    // recorded.
    std::array<bool, COLOR_SLOTS> _timeOutEntryPending{};
    // A replayed move left the turn to a player who is out: the skipped turn that the next entry
    // of the moves string brings finishes the move's end of turn.
    bool _skipFinishesMove = false;
};

}  // namespace trivok
