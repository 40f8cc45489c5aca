#pragma once
// What the computer players of both engines share around their trees: the per-search reset, the
// opening book's move, the root's keeping of its choice, and turning that choice into a played
// move or a hint. Each engine's search class derives from it and owns its tree and evaluation.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/ParallelRoot.hpp"
#include "engine/base/SearchSupport.hpp"
#include "engine/commonObjects/ChessCodes.hpp"
#include "engine/commonObjects/ChessMoveMadeModel.hpp"
#include "engine/commonObjects/MoveList.hpp"

namespace trivok {

class GameEngine;
class SearchThreads;

class EngineSearch : public ChessCodes {
  public:
    // What the root of one search found: its value for the side to move, the chosen move (a pool
    // record, valid until the next rewind; none when the root chose nothing) and the nodes entered.
    struct Result {
        int value = 0;
        const ChessMoveInfo* move = nullptr;
        std::int64_t nodes = 0;
        bool stopped = false;
    };

    // The depth of a hint; it stays the engine's depth afterwards.
    static constexpr int HINT_DEPTH = 4;

    // Public and virtual: a parallel root owns its slots' searches as EngineSearch.
    virtual ~EngineSearch() = default;
    EngineSearch(const EngineSearch&) = delete;
    EngineSearch& operator=(const EngineSearch&) = delete;

    // The computer's move, played on the engine unless hintOnly; none when it has none to offer.
    virtual std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly) = 0;
    // makeAIMove at HINT_DEPTH, not played.
    std::optional<ChessMoveInfo> hint();

  protected:
    // Above any evaluation.
    static constexpr int SCORE_INFINITY = 1000000;
    // The value of a line that captures a king at `ply`, for the side that captures it.
    static constexpr int kingCaptureScore(int ply) { return SCORE_INFINITY - ply; }

    explicit EngineSearch(GameEngine& engine);

    // Clears the choice, the stop and the node count, takes the side to move and the next one as
    // the evaluated pair, and rewinds the move pool.
    void prepare();
    // The book's continuation: offered untested as a hint, or played as a user move. None without
    // a book line, or when the rules refuse it, which leaves the choice to the search.
    std::optional<ChessMoveMadeModel> bookMove(bool hintOnly);
    // The root's choice as the answer of makeAIMove: a hint that is a legal move, or the move
    // played as a user move unless the search was stopped.
    std::optional<ChessMoveMadeModel> playChosen(bool hintOnly);
    // The root's value and choice after a search of `value`.
    Result result(int value) const;

    // Raises alpha to a better value; the root keeps the move that raised it, or its first move
    // while none has.
    void raiseAlpha(int value, int& alpha, const ChessMoveInfo* move, bool isRoot) {
        if (value > alpha) {
            alpha = value;
            if (isRoot) _chosen = move;
        } else if (isRoot && _chosen == nullptr) {
            _chosen = move;
        }
    }

    // A stopped search may have chosen a move it never searched, even an illegal one.
    virtual bool isLegal(const ChessMoveInfo& move) = 0;

    // The engine's search threads when a root searched to `depth` is worth spreading over them;
    // none when it is searched on this thread alone.
    [[nodiscard]] SearchThreads* parallelThreads(int depth) const;
    // Searches `rootMoves` (the root's moves in generation order) over the threads, each slot
    // with a search of its own kind on its own engine, and keeps the choice and the stop in the
    // engine as the single thread keeps them, the move in a pool record drawn afresh. `fixed`
    // holds, per move, the value a root rule gives it unsearched, or none. None when no slot
    // could take the root position.
    std::optional<ParallelRoot::Outcome> searchRootMovesInParallel(
        SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
        const std::vector<std::optional<int>>& fixed, int depth);
    // A slot's side: a search of this kind on `slotEngine`, which holds the root position, once
    // it has found the root moves in its own pool; none when one is missing.
    virtual std::unique_ptr<EngineSearch> slotSearch(
        GameEngine& slotEngine, const std::vector<ChessMoveInfo>& rootMoves) = 0;
    // Searches root move `index` of a slot's search against (alpha, the root's beta).
    virtual ParallelRoot::MoveResult searchRootMove(int index, int depth, int alpha) = 0;

    // The first move of every node on the leftmost line is searched with the widest window, so
    // one thread alone would take longest over it. The threads share such a node as they share
    // the root: its moves in parallel once its own first move is known, each against a bound no
    // tighter than the single thread's. Results are seen from the node's side to move, so that a
    // node where the root's opponent moves is scheduled as the root is, its values negated.

    // Whether the side to move `level` plies below the root on the leftmost line is the root's.
    [[nodiscard]] virtual bool isRootSideAt(int level) const = 0;
    // On this search's engine at the root: the moves of the node that `line` (the first moves
    // from the root, in order) reaches, worth sharing between the threads; none when that node
    // ends by a rule of its own (a side with king moves only, a king captured, a repetition at
    // the root side's node), whose value would not follow from its moves' values.
    virtual std::vector<ChessMoveInfo> sharedMoves(const std::vector<ChessMoveInfo>& line) = 0;
    // The node that `line` reaches was searched over the threads to `value` (as seen from its
    // side to move), `best` being the move that gave it.
    virtual void lineNodeSearched(const std::vector<ChessMoveInfo>& /*line*/,
                                  const ChessMoveInfo& /*best*/, int /*value*/) {}
    // A slot's side: the moves of `line` and then `moves` found in its own pool as _sharedLine
    // and _sharedLineMoves; false when one is missing. The engine is left at the root.
    virtual bool takeLine(const std::vector<ChessMoveInfo>& line,
                          const std::vector<ChessMoveInfo>& moves) = 0;
    // Searches _sharedLineMoves[index] of a slot's search from the node _sharedLine reaches against
    // (alpha, the widest bound), as seen from that node's side to move; the root side's bound
    // along the line is _lineAlpha.
    virtual ParallelRoot::MoveResult searchLineMove(int index, int depth, int alpha) = 0;
    // The root side's alpha at every node of the shared line: the widest bound below the root's
    // first move; a later root move's line starts from the root's alpha before it. The line's
    // nodes are its first moves, whose bounds nothing below the root has narrowed.
    int _lineAlpha = -SCORE_INFINITY;
    // Whether a node of the line whose first move is not shared itself searches that move alone
    // before the others.
    bool _lineFirstAlone = false;
    // The value of `move` (a move of the node that `line` reaches), as seen from that node's side
    // to move, with the threads sharing its own node: none when they could not, and a stopped
    // outcome.
    std::optional<ParallelRoot::Outcome> searchFirstMoveInParallel(
        SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
        std::vector<ChessMoveInfo>& line, const ChessMoveInfo& move, int depth);

    // Each of `moves` found in `list`, a slot's own moves from its own pool, appended in order to
    // `kept`; false when one is missing.
    static bool keepMoves(const MoveList& list, const std::vector<ChessMoveInfo>& moves,
                          std::vector<ChessMoveInfo*>& kept);
    bool keepRootMoves(const MoveList& list, const std::vector<ChessMoveInfo>& moves) {
        return keepMoves(list, moves, _rootMoves);
    }

    // A slot's search of one move begins: no node has ended by a rule yet.
    void restartMoveSearch() { _ruleEnds = {}; }
    // A node ended by a rule after it had searched some of its moves, with these bounds (alpha
    // raised and beta lowered by those moves): its value would differ once the moves searched
    // cut it off, which a search of the move against a tighter bound may make them do.
    void noteRuleEnd(int alpha, int beta) {
        _ruleEnds.any = true;
        _ruleEnds.leastBeta = std::min(_ruleEnds.leastBeta, beta);
        _ruleEnds.greatestAlpha = std::max(_ruleEnds.greatestAlpha, alpha);
    }
    // What a slot's search of one move gave. `rootSide`: the move's node is the root side's,
    // whose bound is alpha with beta the widest, so a tighter bound raises alpha everywhere below
    // and changes a rule's end only from its beta on; else the node is an opponent's, searched
    // with the widest alpha, and a tighter bound lowers beta down to a rule's alpha.
    ParallelRoot::MoveResult moveResult(int value, bool rootSide, bool stopped) const;
    // A slot's search of one move begins: its result counts the positions from here on. The
    // poll's own count runs on over the slot's moves, so that it asks the stop function every
    // STOP_POLL_INTERVAL positions however few each move takes.
    void startSlotMove() { _slotStart = _poll.nodes(); }

    // A root searched over the threads with its moves in another order than generation's: per
    // move in that order, whether it came before the first move in generation order, so that an
    // equal value makes it the choice. The threads then compare keys, twice a value plus that
    // bit, which picks the first move in generation order with the best value; empty when the
    // moves are in generation order.
    std::vector<bool> _rootTies;
    [[nodiscard]] int rootKey(int index, int value) const {
        return _rootTies.empty() ? value
                                 : 2 * value + (_rootTies[static_cast<std::size_t>(index)] ? 1 : 0);
    }
    // The alpha to search root move `index` against, for a bound on its key.
    [[nodiscard]] int rootAlpha(int index, int keyBound) const;

    SearchStopPoll _poll;
    std::int64_t _slotStart = 0;
    // The shallowest search worth spreading over threads.
    static constexpr int MIN_PARALLEL_DEPTH = 3;
    // The fewest plies below a node of the leftmost line worth sharing it between the threads.
    static constexpr int MIN_SHARED_LINE_DEPTH = 3;
    // A slot's root moves, and for a node of the leftmost line the line and the node's moves, from
    // its own pool.
    std::vector<ChessMoveInfo*> _rootMoves;
    std::vector<ChessMoveInfo*> _sharedLine;
    std::vector<ChessMoveInfo*> _sharedLineMoves;

  private:
    struct RuleEnds {
        bool any = false;
        int leastBeta = std::numeric_limits<int>::max();
        int greatestAlpha = std::numeric_limits<int>::min();
    };
    RuleEnds _ruleEnds;

    // The node that `line` reaches, shared between the threads; its value as seen from its side
    // to move. None when it is not shared or no slot could take it.
    std::optional<ParallelRoot::Outcome> searchLineInParallel(
        SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
        std::vector<ChessMoveInfo>& line, int depth);
    // One round of the slots over the root's moves, or with `line` over `lineMoves`.
    std::optional<ParallelRoot::Outcome> searchOverSlots(
        SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
        const std::vector<ChessMoveInfo>* line, const std::vector<ChessMoveInfo>* lineMoves,
        const std::vector<std::optional<int>>& fixed, int depth);

    GameEngine& _game;
    // The engine's record of the root's choice.
    const ChessMoveInfo*& _chosen;
};

}  // namespace trivok
