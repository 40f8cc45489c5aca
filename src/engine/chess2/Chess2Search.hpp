#pragma once
// The computer player of the two-player engine: a fixed-depth alpha-beta search over the engine's
// pseudo-legal moves, seen from the side to move at its start, with a capture-only extension
// without a depth limit, and the evaluation of material, piece tables and a few positional terms.
// It works on the engine's own position and leaves it as it found it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/EngineSearch.hpp"
#include "engine/base/ParallelRoot.hpp"

namespace trivok {

class Chess2Engine;

class Chess2Search final : public EngineSearch {
  public:
    explicit Chess2Search(Chess2Engine& engine);
    ~Chess2Search() override;

    // The computer's move at the engine's depth: the book's continuation while it has one, else
    // the search's choice. Played on the engine unless hintOnly. None when the game is over, a
    // threefold repetition stands, the search was stopped (a hint keeps its choice so far) or
    // nothing was chosen; a searched hint that is not a legal move is none too.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly) override;

    // Searches the current position to `depth` plies for the side to move, whose view every score
    // takes. Rewinds the move pool first.
    Result run(int depth);

    // The score of the current position for the evaluated side of the engine.
    int evalutePosition() const;

  private:
    bool isLegal(const ChessMoveInfo& move) override;
    // The root spread over the engine's search threads, with the single thread's answer; none
    // when it searches on one thread, or leaves the root to it (a side with king moves only, a
    // root move that captures a king).
    std::optional<Result> searchRootInParallel(int depth);
    std::unique_ptr<EngineSearch> slotSearch(GameEngine& slotEngine,
                                             const std::vector<ChessMoveInfo>& rootMoves) override;
    // Finds the root moves in its own engine, which holds the root position.
    bool takeRootMoves(const std::vector<ChessMoveInfo>& moves);
    ParallelRoot::MoveResult searchRootMove(int index, int depth, int alpha) override;
    bool isRootSideAt(int level) const override { return level % 2 == 0; }
    std::vector<ChessMoveInfo> sharedMoves(const std::vector<ChessMoveInfo>& line) override;
    bool takeLine(const std::vector<ChessMoveInfo>& line,
                  const std::vector<ChessMoveInfo>& moves) override;
    ParallelRoot::MoveResult searchLineMove(int index, int depth, int alpha) override;
    // Whether no node of a search to `depth` can end by the repetition rule after searching some of
    // its moves: then every node's value is its own, whatever the bounds it is searched against,
    // and the root may take its moves in any order.
    bool boundsFree(int depth, const MoveList& rootMoves) const;
    // The root searched as the single thread searches it, but with the best move of a shallower
    // search first: the same value and choice (the first move in generation order with the best
    // value); none when the root is not bounds-free or a rule of its own decides it.
    std::optional<Result> searchBestFirst(int depth);
    // Puts `guess` first among the root moves, the rest in generation order, and marks the moves
    // it passed in _rootTies.
    void orderBestFirst(std::vector<ChessMoveInfo>& rootMoves, const ChessMoveInfo& guess);
    int searchAlphaBeta(int depth, int alpha, int beta, bool isMax, bool isRoot, int ply);

    // Move order inside the tree. Where no node below a node can end by the repetition rule after
    // searching some of its moves, every node there has a value of its own, and each search of it
    // returns that value, or a bound on the far side of the window it was searched with when the
    // value lies outside: whatever the order of its moves, the nodes above make the same decisions
    // from it. Such a node is answered at once when its side can take the opposing king; else it
    // takes first the move that last raised a bound at its position, then its captures and
    // castlings as generated, then the quiet moves that last cut off a node at its ply, then
    // promotions, then the other quiet moves by how often they cut off nodes before. Hints and
    // other shallow searches keep generation order.
    static constexpr int MIN_ORDERED_DEPTH = 5;
    // Whether the node about to be searched, `depth` plies above the leaves and `ply` below the
    // root, may take its moves in another order: no move of the root's side in its subtree can
    // repeat. Such a move repeats the same side's moves four and eight plies before it, which for
    // the moves of a node no more than four plies apart lie on the line already played.
    bool isOrderFree(int depth, int ply) const;
    // The moves of a node that isOrderFree admits, in the order above.
    struct OrderedMoves {
        ChessMoveInfo** moves = nullptr;
        std::int32_t* ranks = nullptr;
        // Moves from here on are ranked and picked best first.
        std::size_t firstRanked = 0;
        std::size_t count = 0;
        // The move to search `index`-th, once those before it have been.
        ChessMoveInfo* pick(std::size_t index);
    };
    OrderedMoves orderMoves(const MoveList& moves, int ply, std::uint64_t key);
    // Whether a piece of the side to move other than its king attacks the opposing king.
    bool canTakeKing() const;
    // The key of the current position for the move that raised a bound there.
    std::uint64_t nodeKey() const;
    void noteBestMove(std::uint64_t key, const ChessMoveInfo& move);
    // The captures of the extension, the most valuable victim first (a list longer than the
    // buffer keeps generation order). The extension has no rule that its bounds decide (a line
    // entered on a repetition is a draw at once), so any order of its captures gives the same.
    static constexpr std::size_t MAX_ORDERED_CAPTURES = 64;
    std::span<ChessMoveInfo* const> orderCaptures(
        const MoveList& captures, std::array<ChessMoveInfo*, MAX_ORDERED_CAPTURES>& out);
    // A quiet move cut off a node `depth` plies above the leaves.
    void noteCutoff(const ChessMoveInfo& move, int depth, int ply);
    struct MoveOrder;
    std::unique_ptr<MoveOrder> _order;
    // Orders the tree of a search to `depth` plies when it is deep enough.
    void orderTreeFor(int depth);
    int searchAlphaBetaForceEatings(int alpha, int beta, bool isMax, int ply);
    // The root's value of a move that repeats the line: a draw, unless it leaves the mover's own
    // king attacked, which loses it as surely as the reply that captures the king.
    int rootRepetitionValue();
    int sideTerms(Colour side, Colour enemy) const;

    // The parts of the evaluation that a move changes only on the cells it touches, kept along the
    // search line so that an evaluation need not walk every piece. Indexed by colour bit.
    struct LineTerms {
        std::array<int, 3> tableSum{};
        // Pawns beyond the first on their column.
        std::array<int, 3> twinPawns{};
        std::array<std::array<std::uint8_t, 8>, 3> pawnsOnColumn{};
        // Kit slots holding a rook or a queen (captured ones included: the walk skips them).
        std::array<std::uint16_t, 3> heavySlots{};
        // The pieces on their cells, hashed.
        std::uint64_t board = 0;
    };
    LineTerms countLineTerms() const;
    // Updates _line for `move` of the side to move, before it is made.
    void adjustLineTerms(const ChessMoveInfo& move);
    void addPiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const;
    void removePiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const;
    // Makes the move with _line following; takeBack undoes both.
    LineTerms play(ChessMoveInfo& move);
    void takeBack(ChessMoveInfo& move, const LineTerms& before);
    // Plays `line` from the root, each move found in a generation of its own; false, with the
    // moves it found played, when one is missing. takeBackLine undoes what it played.
    bool playLine(const std::vector<ChessMoveInfo>& line, std::vector<ChessMoveInfo*>& played,
                  std::vector<LineTerms>& before);
    void takeBackLine(const std::vector<ChessMoveInfo*>& played,
                      const std::vector<LineTerms>& before);
    // evalutePosition from _line: the same value.
    int evaluateOnLine() const;
    int heavyTerms(Colour side, Colour enemy) const;
    int sideBonuses(Colour side) const;

    // The shallowest search worth a shallower one to order its root (a hint, at four, is not).
    static constexpr int MIN_BEST_FIRST_DEPTH = 5;
    // How much shallower that search is.
    static constexpr int SHALLOWER = 2;
    Chess2Engine& _engine;
    // The piece-square values in force, per cell code: one look-up per piece.
    std::array<const int*, CELL_CODE_SLOTS> _tables{};
    LineTerms _line;
};

}  // namespace trivok
