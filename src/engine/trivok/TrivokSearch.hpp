#pragma once
// The computer player of chess for three: the opening book first, then a mate in one against the
// next player while all three are in the game, else a fixed-depth alpha-beta search in which the
// computer maximises its own score and both opponents minimise it, sharing one pair of bounds
// across their two levels. Leaves are scored by a static evaluation: material against the average
// of the opponents still in, per-sector piece tables, doubled pawns, heavy pieces near the weaker
// opponent's king, king safety and the bishop pair. It works on the engine's own position and
// leaves it as it found it.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/EngineSearch.hpp"
#include "engine/base/ParallelRoot.hpp"
#include "engine/commonObjects/MoveList.hpp"

namespace trivok {

class TrivokEngine;

class TrivokSearch final : public EngineSearch {
  public:
    // Index of the computer in the search's turn order; 1 and 2 are the players after it.
    static constexpr int COMPUTER = 0;

    explicit TrivokSearch(TrivokEngine& engine);

    // The computer's move for the player to move: the book's, the mate probe's or the search's,
    // played on the engine unless hintOnly. None when the game is over, a threefold repetition
    // stands, the search was stopped (a hint keeps its choice so far) or nothing was chosen; a
    // hint that is not a legal move is none too.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly) override;

    // Searches the current position to `depth` plies for the player to move, without book or
    // probe. Rewinds the move pool first.
    Result run(int depth);

    // The score of the current position for the engine's evaluated colour.
    int evalutePosition() const;

  private:
    // The base's reset, with the second opponent evaluated too.
    void prepare();
    bool hasBook() const;
    // Leaves a move of the computer that mates the next player in _probeMove (and chooses it).
    void search1MoveChechMate();
    int searchFromRoot(int depth);
    // The root spread over the engine's search threads, with the single thread's answer; none
    // when it searches on one thread, or leaves the root to it (a player with king moves only,
    // a root move that captures a king).
    std::optional<int> searchRootInParallel(int depth);
    // The root's moves in generation order, each against the alpha of the moves before it, the
    // threads sharing the nodes below it; `fixed` as for searchRootMovesInParallel. Keeps the
    // choice and the stop in the engine.
    std::optional<ParallelRoot::Outcome> searchRootMovesInOrder(
        SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
        const std::vector<std::optional<int>>& fixed, int depth);
    // One root move searched on this thread alone against (alpha, the widest beta).
    int searchRootMoveHere(const ChessMoveInfo& move, int depth, int alpha);
    std::unique_ptr<EngineSearch> slotSearch(GameEngine& slotEngine,
                                             const std::vector<ChessMoveInfo>& rootMoves) override;
    // Finds the root moves in its own engine, which holds the root position.
    bool takeRootMoves(const std::vector<ChessMoveInfo>& moves);
    ParallelRoot::MoveResult searchRootMove(int index, int depth, int alpha) override;
    // The computer maximises; both opponents minimise its score.
    bool isRootSideAt(int level) const override { return level % 3 == COMPUTER; }
    std::vector<ChessMoveInfo> sharedMoves(const std::vector<ChessMoveInfo>& line) override;
    void lineNodeSearched(const std::vector<ChessMoveInfo>& line, const ChessMoveInfo& best,
                          int value) override;
    bool takeLine(const std::vector<ChessMoveInfo>& line,
                  const std::vector<ChessMoveInfo>& moves) override;
    ParallelRoot::MoveResult searchLineMove(int index, int depth, int alpha) override;
    int searchAlphaBeta(int depth, int alpha, int beta, int playerIndex, bool isRoot, int ply);
    int searchAlphaBetaForceEatings(int ply);
    // The value of a node whose player has king moves only and none that escapes, or none.
    std::optional<int> kingOnlyEnd(const MoveList& moves, int playerIndex, int ply);
    int computerNode(const MoveList& moves, int depth, int alpha, int beta, bool isRoot, int ply);
    int opponentNode(const MoveList& moves, int depth, int alpha, int beta, int playerIndex,
                     int ply);
    // The order in which an opponent's node tries its moves: his captures of the computer's
    // pieces, up to two killer moves, his other quiet moves and castling, and last his captures
    // of the other opponent's pieces, which only raise the computer's score. Each group keeps
    // generation order. Generation order itself when not reordered.
    struct Order {
        bool reordered = false;
        std::size_t size = 0;
        std::array<std::uint16_t, MoveList::CAPACITY> at;
        [[nodiscard]] std::size_t index(std::size_t n) const { return reordered ? at[n] : n; }
    };
    static constexpr int MIN_KILLER_DEPTH = 1;
    static constexpr int MAX_KILLER_PLY = 16;
    Order orderOpponentMoves(const MoveList& moves, int depth, int ply) const;
    void rememberKiller(const ChessMoveInfo& move, int ply);
    static int killerKey(const ChessMoveInfo& move) { return move.cellFrom * 256 + move.cellTo; }
    bool isLegal(const ChessMoveInfo& move) override;
    static int computerLoses(int ply);
    static int computerWins(int ply);

    // Evaluation terms.
    // The whole value, with the piece terms of each player from `Terms`: the full walk or the
    // terms kept along the line, which give the same value.
    template <int (TrivokSearch::*Terms)(Colour, Cell) const>
    int evaluateWith() const;
    int materialTerm() const;
    int pieceTerms(Colour colour, Cell enemyKing) const;
    int kingAndBishopTerms(Colour colour) const;
    Colour aimedKingColour() const;
    Cell kingCell(Colour colour) const;

    // The piece terms that a move changes only on the cells it touches, kept along the search line
    // so that a leaf need not walk every piece list. Indexed by colour bit, which names the list.
    struct LineTerms {
        std::array<int, COLOR_SLOTS> tableSum{};
        // Pawns beyond the first on their grid column.
        std::array<int, COLOR_SLOTS> twinPawns{};
        std::array<std::array<std::uint8_t, 12>, COLOR_SLOTS> pawnsOnColumn{};
        // List slots holding a rook or a queen (captured ones included: the walk skips them).
        std::array<std::uint64_t, COLOR_SLOTS> heavySlots{};
    };
    LineTerms countLineTerms() const;
    void addPiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const;
    void removePiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const;
    // Updates _line for `move` of the player to move, before it is made.
    void adjustLineTerms(const ChessMoveInfo& move);
    // Makes the move with _line following; takeBack undoes both.
    LineTerms play(ChessMoveInfo* move);
    void takeBack(ChessMoveInfo* move, const LineTerms& before);
    // Plays `line` from the root, each move found in a generation of its own; false, with the
    // moves it found played, when one is missing. takeBackLine undoes what it played.
    bool playLine(const std::vector<ChessMoveInfo>& line, std::vector<ChessMoveInfo*>& played,
                  std::vector<LineTerms>& before);
    void takeBackLine(const std::vector<ChessMoveInfo*>& played,
                      const std::vector<LineTerms>& before);
    // evalutePosition from _line: the same value.
    int evaluateOnLine() const;
    int lineTerms(Colour colour, Cell enemyKing) const;

    TrivokEngine& _engine;
    // The piece-square values in force, per cell code: one look-up per piece.
    std::array<const int*, CELL_CODE_SLOTS> _tables{};
    LineTerms _line;
    // Per ply, the two moves that last cut an opponent's node off there (the engine's).
    std::array<std::array<int, 2>, MAX_KILLER_PLY>& _killers;
    // The probe's choice, kept outside the pool that the probe's generation hands back.
    ChessMoveInfo _probeMove;
    // The positions of all threads when the root was spread over them; -1 otherwise.
    std::int64_t _parallelNodes = -1;
};

}  // namespace trivok
