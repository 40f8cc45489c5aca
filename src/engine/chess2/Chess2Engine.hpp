#pragma once
// The rules engine of classical chess for two on the 8 by 8 board (cell = row * 8 + column, row 0
// is black's back rank). Its implementation is split by concern: the start position and move
// tables (Chess2Engine.cpp), the move mechanics (Chess2EngineMoves.cpp) and the turns, game end
// and draws (Chess2EngineTurns.cpp).
//
// Generated moves are pseudo-legal: a mover's king may be left attacked. The search settles that
// by letting a king be captured; the targets offered to a player are filtered by trial.

#include <cstdint>
#include <string_view>

#include "engine/base/GameEngine.hpp"

namespace trivok {

class Chess2Engine : public GameEngine {
  public:
    static constexpr int FIELD_ROWS = 8;
    static constexpr int FIELD_CELLS = 8;
    static constexpr int FIELD_SIZE = 64;
    static constexpr int FIGURES_COUNT = 16;
    static constexpr int PLAYERS_COUNT = 2;
    static constexpr std::string_view NOTATION_LETTERS = "abcdefgh";
    static constexpr int DEFAULT_DEPTH = 4;

    // Pawn slots in the move table.
    static constexpr int PAWN_PUSH = 0;
    static constexpr int PAWN_DOUBLE_PUSH = 1;
    static constexpr int PAWN_CAPTURE_A = 2;
    static constexpr int PAWN_CAPTURE_B = 3;
    static constexpr int PAWN_EN_PASSANT_A = 4;
    static constexpr int PAWN_EN_PASSANT_B = 5;

    // Castling record positions (per colour, per side; side 0 is the king's side).
    static constexpr int CASTLE_KING = 0;
    static constexpr int CASTLE_ROOK = 1;
    static constexpr int CASTLE_KING_TO = 2;
    static constexpr int CASTLE_ROOK_TO = 3;
    static constexpr int CASTLE_EMPTY_FIRST = 4;
    static constexpr int CASTLE_SAFE_FIRST = 7;

    static constexpr std::uint64_t bitOf(Cell cell) { return std::uint64_t{1} << cell; }

    explicit Chess2Engine(std::shared_ptr<OpeningBook> openingsManager = nullptr,
                          EngineParams params = {});

    int gameFieldWidth() const override { return FIELD_CELLS; }
    int gameFieldHeight() const override { return FIELD_ROWS; }
    int gameFieldSize() const override { return FIELD_SIZE; }
    const MoveTable& fieldMovesNext() const { return moveTables().moves; }
    void setDepth(int depth) override;
    int getDepth() const override;
    void reset() override;
    bool isValidCell(Cell cell) const;
    bool isValidCellByDelta(Cell cell, int columnStep, int rowStep) const;

    // Move mechanics.
    MoveList generateMoves(int ply = 0) override;
    MoveList generateCaptureMoves();
    // The waiting side's attacks, marked current.
    void checkBeatenCells();
    // The side to move's attacks, leaving the currency flag as it was.
    void checkBeatenCellsByCurPlayerFigures();
    bool checkIfCellIsBeaten(Cell cell, bool bySideToMove = true) const;
    const std::vector<int>& beatenCells() const { return attackMap().cells; }
    void makeMove(ChessMoveInfo& move);
    // Takes back the move last applied, which must be `move`.
    void unMakeMove(ChessMoveInfo& move);
    ChessMoveInfo* confirmMove();
    std::unique_ptr<ChessMoveInfo> createChessMoveInfo(Cell from, Cell to,
                                                       PieceBit promotionPiece = 0) const;
    std::optional<std::vector<Cell>> getCellsToMoveTo(Cell cell) override;
    std::vector<Cell> correctByKingSaveMovesOnly(const ChessFigureInfo& piece,
                                                 const std::vector<Cell>& targets);
    bool isTransformMove(Cell from, Cell to) override;
    // What stands between the side to move's king and the other side's line pieces in one
    // position. A move cannot expose a king that is not in check unless it is the king's own, an
    // en passant capture (two cells empty at once) or a move of a piece that alone shields the
    // king on a line: only those need to be tried on the board.
    class KingShield {
      public:
        // The move may leave the king attacked: try it on the board.
        bool needsTrial(const ChessMoveInfo& move) const {
            return _tryEveryMove || move.cellFrom == _king || move.isCastling ||
                   move.pawnEatenEnPassant != nullptr || (_shields & bitOf(move.cellFrom)) != 0;
        }

      private:
        friend class Chess2Engine;
        Cell _king = -1;
        // In check, or no king to shield: every move is tried.
        bool _tryEveryMove = false;
        std::uint64_t _shields = 0;
    };
    // The shield of the side to move's king in the current position; valid until a move is made
    // and not taken back.
    KingShield kingShield() const;

    // The cell of the king of a colour.
    Cell kingCell(Colour colour) const {
        return board().kings[static_cast<std::size_t>(colour)]->positionCell;
    }
    Colour waitingColor() const { return turn().next; }

    // Turns, game end and draws.
    bool makeUserMove(Cell from, Cell to, PieceBit promotionPiece = 0,
                      bool isMilestone = false) override;
    bool undoUserMove(int count = 0) override;
    bool checkIfCheckMate(bool report = true, Colour byColour = -1) override;
    void playerTimeOut(Colour colour = -1) override;
    void checkIfEndSpiel();
    int canDemandDraw() override;

    // The computer player (Chess2Search): the book's or the search's move, and the hint.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly = false) override;
    std::optional<ChessMoveInfo> hint() override;
    [[nodiscard]] std::unique_ptr<GameEngine> makeSearchHelper() const override;
    // The score of the position for the side the evaluation is set for.
    int evalutePosition();

  protected:
    friend class Chess2Search;

    enum class WalkMode { AllMoves, UserTargets };
    // Calls visit(to, enPassantPawnCell) for every move of the piece that the mode admits;
    // enPassantPawnCell is -1 unless the move takes en passant.
    template <class Visit>
    void walkPieceMoves(const ChessFigureInfo& piece, WalkMode mode, Visit&& visit) const;
    template <class Visit>
    void walkCastlings(const ChessFigureInfo& king, Visit&& visit);
    void markAttacks(Colour attacker);
    void addGeneratedMove(MoveList& moves, const ChessFigureInfo& piece, Cell to,
                          Cell enPassantPawnCell, bool promotes) const;
    // A capture of the piece on `to`, which holds a piece of the other side.
    void addCapture(MoveList& moves, const ChessFigureInfo& piece, Cell to) const;
    void addPawnCaptures(MoveList& moves, const ChessFigureInfo& pawn) const;
    // The cell of the pawn that the side to move may take en passant, -1 when there is none.
    Cell enPassantVictim() const;
    bool isEnPassantOpen(Cell pawnCell) const;
    void passTurnTo(Colour colour) {
        setTurnOrder(colour, colour == COLOR_WHITE ? COLOR_BLACK : COLOR_WHITE);
    }
    void buildMoveTables();
    void buildCaptureRays();
    void countOccupied();
    void buildFigureTables(Cell cell, PieceBit figure, Colour colour);
    void initPositionTables();
    void setupStartPosition();
    void sortKits();
    bool hasLegalMove();

    // The cells each colour occupies, one bit per cell, kept by make and take-back.
    std::array<std::uint64_t, COLOR_SLOTS> _occupied{};

    // The targets of a piece on one cell as sets of cells, derived from the move table, so that
    // the capture walk finds the first occupied cell of a ray with one bit scan.
    struct CaptureRays {
        // The queen's rays: the bishop's four, then the rook's four.
        std::array<std::uint64_t, 8> rays{};
        // Bit r set when ray r runs towards higher cells, whose nearest cell is the lowest.
        unsigned ascending = 0;
        std::uint64_t knight = 0;
        std::uint64_t king = 0;
        // A pawn's two capture slots, per colour bit.
        std::array<std::uint64_t, COLOR_SLOTS> pawn{};
    };
    std::array<CaptureRays, FIELD_SIZE> _captureRays{};
    template <class Visit>
    void visitRayCaptures(const CaptureRays& from, int firstRay, int lastRay,
                          std::uint64_t occupied, std::uint64_t victims, Visit&& visit) const;

  private:
    static thread_local int DEPTH;

#ifndef NDEBUG
    // The base's fingerprint, which also checks the occupied-cell bit sets against the board.
    std::uint64_t positionFingerprint() const override;
#endif
};

}  // namespace trivok
