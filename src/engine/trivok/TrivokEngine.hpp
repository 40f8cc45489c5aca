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

#include "engine/base/GameEngine.hpp"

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
    // The same moves in generation order, before the sort by ordering key.
    MoveList generateUnorderedMoves(int ply);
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

    // What stands between the mover's king and the opponents' line pieces in one position. A
    // move cannot expose a king that is not in check unless it is the king's own, an en passant
    // capture (two cells empty at once) or a move of a piece that alone shields the king on some
    // line: only those need to be tried on the board.
    class KingShield {
      public:
        // The move may leave the king attacked: try it on the board.
        bool needsTrial(const ChessMoveInfo& move) const {
            if (_tryEveryMove || move.isDeadMove || move.cellFrom == _king || move.isCastling ||
                move.pawnEatenEnPassant != nullptr) {
                return true;
            }
            for (std::size_t i = 0; i < _count; ++i) {
                if (_shields[i] == move.cellFrom) return true;
            }
            return false;
        }

      private:
        friend class TrivokEngine;
        static constexpr std::size_t MAX_SHIELDS = 24;

        Cell _king = -1;
        // In check, or no king to shield: every move is tried.
        bool _tryEveryMove = false;
        std::size_t _count = 0;
        std::array<Cell, MAX_SHIELDS> _shields{};
    };
    // The shield of the side to move's king in the current position; valid until a move is made
    // and not taken back.
    KingShield kingShield() const;
    // The same answer as isMoveSafe(move), trying the move only where the shield cannot decide.
    bool isMoveSafe(ChessMoveInfo* move, const KingShield& shield);
    void checkIfEndSpiel();

    const std::vector<int>& beatenCells() const { return attackMap().cells; }
    const TrivokBoardTables& fieldMovesNext() const { return *_tables; }
    const std::vector<ChessFigureInfo*>& figuresKit(Colour colour) const {
        return board().kits[static_cast<std::size_t>(colour)];
    }
    const ChessFigureInfo* figureAt(Cell cell) const {
        return board().pieces[static_cast<std::size_t>(cell)];
    }

    // The computer player (TrivokSearch): the book's, the mate probe's or the search's move, and
    // the hint.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly = false) override;
    std::optional<ChessMoveInfo> hint() override;
    [[nodiscard]] std::unique_ptr<GameEngine> makeSearchHelper() const override;
    // The score of the position for the colour the evaluation is set for.
    int evalutePosition();

  protected:
    friend class TrivokSearch;

    int undoFloor() const override { return _undoFloor; }
    // Passes the turn to a colour: the waiting colours, the current kits and the promotion row
    // follow it.
    void setTurn(Colour colour);
    // Moves the piece on `from` to `to` on the board tables, leaves `from` empty and hands the
    // piece back: a move's own step, its take-back and a castling rook's step.
    ChessFigureInfo* shiftPiece(Cell from, Cell to);
    // The search's killer moves per ply, kept with the engine so that a search thread's engine
    // carries them from one shared node to the next; each search from the game's position
    // starts them afresh.
    std::array<std::array<int, 2>, 16> _searchKillers{};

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
    // The move of the piece to the cell, a capture when a piece stands there; a pawn's move also
    // promotes on the cells of its promotion row.
    ChessMoveInfo* addMove(const ChessFigureInfo& piece, Cell to, MoveList& moves);
    ChessMoveInfo* addPawnMove(const ChessFigureInfo& pawn, Cell to, MoveList& moves);
    void markAttacks(const ChessFigureInfo& piece, Colour colour);
    // Draws the attack map of the two colours, leaving its currency flag as it was.
    void markAttacksBy(std::array<Colour, 2> colours);
    std::vector<Cell> collectTargets(const ChessFigureInfo& piece);
    std::vector<Cell> correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                 const std::vector<Cell>& targets);
    void setKingEatenFlags();
    // make and take-back in their steps: the piece's own move, then what a capture, castling,
    // a promotion or en passant adds to it.
    void placeMove(ChessMoveInfo& move);
    void placeSideEffects(ChessMoveInfo& move, ChessFigureInfo& piece);
    void takeBackSideEffects(ChessMoveInfo& move, ChessFigureInfo& piece);
    void restoreLastMove();
    long long perftCount(int depth);
    long long perftLastPly(const MoveList& moves);
    long long perftInnerPly(const MoveList& moves, int depth);
    bool isKingAttacked(Colour colour) const;
    void reviveUndoneEliminations();
    void finishUserMove(ChessMoveInfo* played, const std::shared_ptr<NotationMove>& notation,
                        bool isMilestone);
    void finishTurnAfterSkip();

    bool isAlive(Colour colour) const {
        return players().alive[static_cast<std::size_t>(colour)] != 0;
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
