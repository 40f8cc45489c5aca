/*
 * Turns a search's choice into a played move or a hint, and spreads a search over several threads.
 * The parallel path first settles the first root move by recursing down the leftmost line, sharing
 * each node's moves from the deepest shared node upwards, and then searches the other root moves
 * against that value. Each slot works with its own engine, search and move pool, so moves are
 * matched between slots by content. The outcome ends up in the engine's search flags, where
 * playChosen and result read it; prepare must clear them before each new search.
 */
#include "engine/base/EngineSearch.hpp"

#include <algorithm>
#include <functional>

#include "engine/base/GameEngine.hpp"
#include "engine/base/SearchThreads.hpp"

namespace trivok {

namespace {
// Records from different pools never share an address, so moves are compared by their fields. The
// promotion figure counts only when the move is a promotion.
bool sameMove(const ChessMoveInfo& a, const ChessMoveInfo& b) {
    return a.cellFrom == b.cellFrom && a.cellTo == b.cellTo && a.isCastling == b.isCastling &&
           a.isDeadMove == b.isDeadMove && a.isPawnTransorm == b.isPawnTransorm &&
           (!a.isPawnTransorm || a.pawnTransormFigure == b.pawnTransormFigure);
}
}  // namespace

// _chosen is bound to the engine's own flag, so raiseAlpha writes straight into what playChosen
// reads. The engine must outlive the search.
EngineSearch::EngineSearch(GameEngine& engine)
    : _poll(engine.funcCheckStopAI, engine.searchFlags().cancelled),
      _game(engine),
      _chosen(engine.searchFlags().chosen) {}

std::optional<ChessMoveInfo> EngineSearch::hint() {
    _game.setDepth(HINT_DEPTH);
    auto made = makeAIMove(true);
    if (!made) return std::nullopt;
    return made->move;
}

void EngineSearch::prepare() {
    GameEngine& e = _game;
    _poll.restart();
    _slotStart = 0;
    // The old choice points into the move pool, which is rewound below, so it must not survive.
    e.searchFlags().chosen = nullptr;
    e.searchFlags().cancelled = false;
    e.evaluation().scoredSide = e.turn().mover;
    e.evaluation().firstOpponent = e.turn().next;
    ChessMoveInfo::reset();
}

std::optional<ChessMoveMadeModel> EngineSearch::bookMove(bool hintOnly) {
    GameEngine& e = _game;
    OpeningBook* book = e.openingBook();
    if (book == nullptr) return std::nullopt;
    const auto cells = book->getRandomContinuation(e._getPositionCode());
    if (!cells) return std::nullopt;
    if (hintOnly) {
        ChessMoveInfo move;
        move.cellFrom = cells->first;
        move.cellTo = cells->second;
        return ChessMoveMadeModel{move};
    }
    // A book move is just two cells, so the figure for a possible promotion is fixed here as the
    // queen.
    if (!e.makeUserMove(cells->first, cells->second, FIGURE_QUEEN)) return std::nullopt;
    return ChessMoveMadeModel{*e.getLastMoveObject()};
}

std::optional<ChessMoveMadeModel> EngineSearch::playChosen(bool hintOnly) {
    GameEngine& e = _game;
    const ChessMoveInfo* move = e.searchFlags().chosen;
    if (move == nullptr) return std::nullopt;
    // The hint is handled before the stop is checked: a stopped search can still give a hint if
    // its move is legal, but never a played move.
    if (hintOnly) {
        if (!isLegal(*move)) return std::nullopt;
        return ChessMoveMadeModel{*move};
    }
    if (e.searchFlags().cancelled) return std::nullopt;
    // The user move rewinds the pool: take the cells first.
    const Cell from = move->cellFrom;
    const Cell to = move->cellTo;
    if (!e.makeUserMove(from, to, FIGURE_QUEEN)) return std::nullopt;
    return ChessMoveMadeModel{*e.getLastMoveObject()};
}

EngineSearch::Result EngineSearch::result(int value) const {
    return Result{value, _game.searchFlags().chosen, _poll.nodes(), _game.searchFlags().cancelled};
}

ParallelRoot::MoveResult EngineSearch::moveResult(int value, bool rootSide, bool stopped) const {
    ParallelRoot::MoveResult result;
    result.value = value;
    result.stopped = stopped;
    // The poll's count runs on over all of the slot's moves: 5000 now and 3200 at the start of
    // this move make 1800.
    result.nodes = _poll.nodes() - _slotStart;
    if (_ruleEnds.any) {
        // Seen from the node's side to move, an opponent's beta is the negated alpha.
        result.validBelow = rootSide ? _ruleEnds.leastBeta : -_ruleEnds.greatestAlpha;
    }
    return result;
}

// Converts a bound on keys back to a bound on values, rounding down. For bound 6, a move with the
// tie bit gets (6 - 1) / 2 = 2, so an equal value of 3 (key 7) still beats it; without the bit it
// gets 3 and needs a 4.
int EngineSearch::rootAlpha(int index, int keyBound) const {
    if (_rootTies.empty()) return keyBound;
    // The starting key bound lies below every key; halving it would give an alpha below the widest
    // one.
    if (keyBound <= -2 * SCORE_INFINITY) return -SCORE_INFINITY;
    // The greatest alpha whose key is at most the bound: a value above it has a key above too.
    const int shifted = keyBound - (_rootTies[static_cast<std::size_t>(index)] ? 1 : 0);
    // Integer division rounds towards zero, so negatives take another path: -5 gives -(6 / 2) =
    // -3.
    return shifted >= 0 ? shifted / 2 : -((1 - shifted) / 2);
}

SearchThreads* EngineSearch::parallelThreads(int depth) const {
    SearchThreads* threads = _game.searchThreads();
    if (threads == nullptr || threads->count() < 2 || depth < MIN_PARALLEL_DEPTH) return nullptr;
    return threads;
}

std::optional<ParallelRoot::Outcome> EngineSearch::searchRootMovesInParallel(
    SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
    const std::vector<std::optional<int>>& fixed, int depth) {
    GameEngine& e = _game;
    std::vector<std::optional<int>> decided = fixed;
    std::vector<ChessMoveInfo> line;
    std::optional<ParallelRoot::Outcome> first;
    // A first move whose value is already fixed by a rule needs no search of its own.
    if (!decided.empty() && !decided.front()) {
        first = searchFirstMoveInParallel(threads, rootMoves, line, rootMoves.front(), depth);
    }
    std::optional<ParallelRoot::Outcome> outcome;
    if (first && first->stopped) {
        outcome = first;
    } else {
        // From here on the first move counts as decided, and the slots search the others against
        // its value, given as a key where keys are in use.
        if (first) decided.front() = rootKey(0, first->value);
        outcome = searchOverSlots(threads, rootMoves, nullptr, nullptr, decided, depth);
        if (!outcome) return std::nullopt;
        if (first) outcome->nodes += first->nodes;
        // A key is twice the value plus a bit.
        if (!_rootTies.empty() && !outcome->stopped) {
            // Takes the bit off before halving, also for negative keys: 7 gives 3, and -5 gives
            // (-5 - 1) / 2 = -3.
            outcome->value = (outcome->value - ((outcome->value % 2 + 2) % 2)) / 2;
        }
    }
    // The slot on this thread rewound its pool: the choice is kept in a record drawn afresh.
    e.searchFlags().chosen = nullptr;
    if (outcome->chosen >= 0) {
        ChessMoveInfo* chosen = ChessMoveInfo::getItem();
        *chosen = rootMoves[static_cast<std::size_t>(outcome->chosen)];
        e.searchFlags().chosen = chosen;
    }
    e.searchFlags().cancelled = outcome->stopped;
    return outcome;
}

std::optional<ParallelRoot::Outcome> EngineSearch::searchFirstMoveInParallel(
    SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
    std::vector<ChessMoveInfo>& line, const ChessMoveInfo& move, int depth) {
    // The value changes sign only when the side changes between the two levels. Two opponents
    // moving in a row count as one side, so a value passed between them keeps its sign.
    const bool sameSide = isRootSideAt(static_cast<int>(line.size())) ==
                          isRootSideAt(static_cast<int>(line.size()) + 1);
    // The line is extended only for this call and must be restored before any return, as the
    // caller goes on using it.
    line.push_back(move);
    auto outcome = searchLineInParallel(threads, rootMoves, line, depth);
    line.pop_back();
    if (!outcome) return std::nullopt;
    if (outcome->stopped) {
        // As the single thread stopped inside the first move: that move stands.
        return ParallelRoot::Outcome{-SCORE_INFINITY, 0, true, outcome->nodes};
    }
    if (!sameSide) outcome->value = -outcome->value;
    outcome->chosen = 0;
    return outcome;
}

// Recurses through searchFirstMoveInParallel until fewer than MIN_SHARED_LINE_DEPTH plies remain.
// At depth 6, lines of 1, 2 and 3 moves can be shared; one of 4 leaves 2 plies and gives none, so
// its first move is left to the slots of the node above.
std::optional<ParallelRoot::Outcome> EngineSearch::searchLineInParallel(
    SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
    std::vector<ChessMoveInfo>& line, int depth) {
    if (depth - static_cast<int>(line.size()) < MIN_SHARED_LINE_DEPTH) return std::nullopt;
    const std::vector<ChessMoveInfo> moves = sharedMoves(line);
    if (moves.empty()) return std::nullopt;
    std::vector<std::optional<int>> fixed(moves.size());
    const auto first = searchFirstMoveInParallel(threads, rootMoves, line, moves.front(), depth);
    if (first && first->stopped) return first;
    if (first) fixed.front() = first->value;
    auto outcome = searchOverSlots(threads, rootMoves, &line, &moves, fixed, depth);
    if (outcome && first) outcome->nodes += first->nodes;
    // Only a finished node with a best move is reported; a stopped one has no reliable value.
    if (outcome && !outcome->stopped && outcome->chosen >= 0) {
        lineNodeSearched(line, moves[static_cast<std::size_t>(outcome->chosen)], outcome->value);
    }
    return outcome;
}

std::optional<ParallelRoot::Outcome> EngineSearch::searchOverSlots(
    SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
    const std::vector<ChessMoveInfo>* line, const std::vector<ChessMoveInfo>* lineMoves,
    const std::vector<std::optional<int>>& fixed, int depth) {
    GameEngine& e = _game;
    std::vector<std::unique_ptr<EngineSearch>> slots(static_cast<std::size_t>(threads.count()));
    // A slot is usable only if its engine takes the position, all root moves are found in its pool
    // and, for a line, the line's moves too. On any failure it reports false.
    const auto prepareSlot = [&](int slot, std::function<bool()> stop) {
        GameEngine& helper = threads.slotEngine(slot, e);
        helper.funcCheckStopAI = std::move(stop);
        if (!helper.takePositionOf(e)) return false;
        auto& search = slots[static_cast<std::size_t>(slot)];
        search = slotSearch(helper, rootMoves);
        // Each slot's search is a new object, so the line's bound has to be copied into it.
        if (search) search->_lineAlpha = _lineAlpha;
        if (search && line && !search->takeLine(*line, *lineMoves)) search = nullptr;
        return search != nullptr;
    };
    const auto searchMove = [&](int slot, int index, int alpha) {
        EngineSearch& search = *slots[static_cast<std::size_t>(slot)];
        return line ? search.searchLineMove(index, depth, alpha)
                    : search.searchRootMove(index, depth, alpha);
    };
    if (line == nullptr) {
        // Keys reach down to -2 * SCORE_INFINITY, so the starting bound for them must lie lower
        // still, or the worst move could not raise it.
        const int alpha = _rootTies.empty() ? -SCORE_INFINITY : -3 * SCORE_INFINITY;
        return ParallelRoot::search(threads, fixed, alpha, e.funcCheckStopAI, prepareSlot,
                                    searchMove, ParallelRoot::Node{});
    }
    // A node of the line is searched with (_lineAlpha, the widest beta): seen from an opponent's
    // side its alpha is the widest and its beta the root side's negated alpha. Its first move is
    // searched before the others, which then have its value for their bound, as the single
    // thread's have.
    ParallelRoot::Node node;
    node.firstAlone = _lineFirstAlone && !fixed.empty() && !fixed.front();
    const bool rootSide = isRootSideAt(static_cast<int>(line->size()));
    // With a line alpha of 50, an opponent's node gets beta -50 and the widest alpha, while a root
    // side's node gets alpha 50.
    if (!rootSide && _lineAlpha > -SCORE_INFINITY) node.beta = -_lineAlpha;
    const int alpha = rootSide ? _lineAlpha : -SCORE_INFINITY;
    return ParallelRoot::search(threads, fixed, alpha, e.funcCheckStopAI, prepareSlot, searchMove,
                                node);
}

// Keeps the order of `moves`, not of `list`, so an index means the same move in every slot. On
// failure the moves found so far stay in `kept`.
bool EngineSearch::keepMoves(const MoveList& list, const std::vector<ChessMoveInfo>& moves,
                             std::vector<ChessMoveInfo*>& kept) {
    for (const ChessMoveInfo& wanted : moves) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const ChessMoveInfo* move) {
            return sameMove(*move, wanted);
        });
        if (found == list.end()) return false;
        kept.push_back(*found);
    }
    return true;
}

}  // namespace trivok
