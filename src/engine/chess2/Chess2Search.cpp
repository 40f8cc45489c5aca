#include "engine/chess2/Chess2Search.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

#include "engine/base/SearchThreads.hpp"
#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {
namespace {

// Twice the board's width: a rook or queen next to the enemy king earns almost all of it.
constexpr int HEAVY_PIECE_BASE = 16;

// Board cells are never negative, so a shift and a mask serve.
constexpr int rowOf(Cell cell) {
    return static_cast<int>(static_cast<unsigned>(cell) >> 3);
}
constexpr int columnOf(Cell cell) {
    return static_cast<int>(static_cast<unsigned>(cell) & 7);
}
constexpr int gap(int a, int b) {
    return a > b ? a - b : b - a;
}
// Columns plus rows between two cells.
constexpr int distance(Cell a, Cell b) {
    return gap(columnOf(a), columnOf(b)) + gap(rowOf(a), rowOf(b));
}

constexpr std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// HEAVY_PIECE_BASE minus the distance between two cells, a rook's or queen's bonus against the
// enemy king on the other cell.
constexpr auto HEAVY_PIECE_BONUS = [] {
    constexpr int CELLS = Chess2Engine::FIELD_SIZE;
    std::array<std::array<std::int8_t, CELLS>, CELLS> bonus{};
    for (Cell a = 0; a < CELLS; ++a) {
        for (Cell b = 0; b < CELLS; ++b) {
            bonus[at(a)][at(b)] = static_cast<std::int8_t>(HEAVY_PIECE_BASE - distance(a, b));
        }
    }
    return bonus;
}();

// A side with king moves only, or none.
bool kingOnly(const MoveList& moves) {
    return std::none_of(moves.begin(), moves.end(), [](const ChessMoveInfo* move) {
        return (move->movedFigure & ChessCodes::FIGURE_KING) == 0;
    });
}

bool isHeavy(CellCode code) {
    return (code & (ChessCodes::FIGURE_ROOK | ChessCodes::FIGURE_QUEEN)) != 0;
}

// Random keys of the pieces on their cells and of the side to move, from a fixed seed.
constexpr std::uint64_t nextKey(std::uint64_t& state) {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    return mixed ^ (mixed >> 31);
}

struct PositionKeys {
    std::array<std::array<std::uint64_t, Chess2Engine::FIELD_SIZE>, ChessCodes::CELL_CODE_SLOTS>
        pieces{};
    std::uint64_t whiteToMove = 0;
};

constexpr PositionKeys POSITION_KEYS = [] {
    PositionKeys keys;
    std::uint64_t state = 0x54726976;
    for (auto& cells : keys.pieces) {
        for (auto& key : cells)
            key = nextKey(state);
    }
    keys.whiteToMove = nextKey(state);
    return keys;
}();

// A quiet move's key in the killer slots and the cut-off counts.
int quietKey(const ChessMoveInfo& move) {
    return move.cellFrom * Chess2Engine::FIELD_SIZE + move.cellTo;
}

bool takesKing(const ChessMoveInfo* move) {
    return move->eatenFigure != nullptr &&
           (move->eatenFigure->figureType & ChessCodes::FIGURE_KING) != 0;
}

bool isQuiet(const ChessMoveInfo& move) {
    return move.eatenFigure == nullptr && move.pawnEatenEnPassant == nullptr && !move.isCastling;
}

}  // namespace

struct Chess2Search::MoveOrder {
    // Above the deepest search the callers ask for.
    static constexpr int MAX_PLY = 16;
    static constexpr int NO_KILLER = -1;
    // Per ply, the node's moves in the order searched, and the ranks of its quiet moves.
    std::array<std::array<ChessMoveInfo*, MoveList::CAPACITY>, MAX_PLY> moves{};
    std::array<std::array<std::int32_t, MoveList::CAPACITY>, MAX_PLY> ranks{};
    // Per ply, the quiet moves that last cut off a node there, the latest first.
    std::array<std::array<int, 2>, MAX_PLY> killers{};
    // Per side (white first) and quiet key, how much the move has cut off.
    std::array<std::array<std::int32_t, Chess2Engine::FIELD_SIZE * Chess2Engine::FIELD_SIZE>, 2>
        cutoffs{};
    // By position, the move that last raised a bound there, tried first when it comes again.
    struct BestMove {
        std::uint32_t check = 0;
        // quietKey of the move plus one; 0 for none.
        std::uint16_t move = 0;
    };
    static constexpr std::size_t BEST_MOVE_SLOTS = std::size_t{1} << 16;
    std::vector<BestMove> bestMoves = std::vector<BestMove>(BEST_MOVE_SLOTS);

    MoveOrder() {
        for (auto& slots : killers)
            slots.fill(NO_KILLER);
    }
};

Chess2Search::~Chess2Search() = default;

Chess2Search::Chess2Search(Chess2Engine& engine) : EngineSearch(engine), _engine(engine) {
    // The table set changes only between moves of the game, never during a search.
    const auto& tables = engine.positionTables();
    for (std::size_t code = 0; code < tables.size() && code < _tables.size(); ++code) {
        _tables[code] = tables[code].empty() ? nullptr : tables[code].data();
    }
}

std::optional<ChessMoveMadeModel> Chess2Search::makeAIMove(bool hintOnly) {
    Chess2Engine& e = _engine;
    if (e.isGameEnded() || e.is3PositionRepeatsDraw()) return std::nullopt;
    prepare();
    if (auto book = bookMove(hintOnly)) return book;

    run(e.getDepth());
    return playChosen(hintOnly);
}

bool Chess2Search::isLegal(const ChessMoveInfo& move) {
    const auto targets = _engine.getCellsToMoveTo(move.cellFrom);
    return targets && std::find(targets->begin(), targets->end(), move.cellTo) != targets->end();
}

Chess2Search::Result Chess2Search::run(int depth) {
    prepare();
    _line = countLineTerms();
    orderTreeFor(depth);
    if (auto parallel = searchRootInParallel(depth)) return *parallel;
    if (auto ordered = searchBestFirst(depth)) return *ordered;
    return result(searchAlphaBeta(depth, -SCORE_INFINITY, SCORE_INFINITY, true, true, 0));
}

std::optional<Chess2Search::Result> Chess2Search::searchRootInParallel(int depth) {
    SearchThreads* threads = parallelThreads(depth);
    if (threads == nullptr) return std::nullopt;
    Chess2Engine& e = _engine;
    // The root's rules run here, in order, as the single thread runs them.
    std::vector<ChessMoveInfo> rootMoves;
    std::vector<std::optional<int>> fixed;
    _rootTies.clear();
    std::optional<ChessMoveInfo> guess;
    std::int64_t shallowNodes = 0;
    {
        const PoolScope scope;
        const MoveList moves = e.generateMoves();
        if (kingOnly(moves)) return std::nullopt;
        for (ChessMoveInfo* move : moves) {
            const LineTerms before = play(*move);
            const bool eatsKing = e.searchFlags().kingTaken;
            std::optional<int> value;
            if (!eatsKing && e.searchFlags().repetitionDraw) value = rootRepetitionValue();
            takeBack(*move, before);
            if (eatsKing) return std::nullopt;
            rootMoves.push_back(*move);
            fixed.push_back(value);
        }
        if (depth >= MIN_BEST_FIRST_DEPTH && boundsFree(depth, moves)) {
            // The root's order is free: the best move of a shallower search first, on this thread.
            const PoolScope shallow;
            searchAlphaBeta(depth - SHALLOWER, -SCORE_INFINITY, SCORE_INFINITY, true, true, 0);
            if (e.searchFlags().cancelled) return std::nullopt;
            if (e.searchFlags().chosen != nullptr) guess = *e.searchFlags().chosen;
            e.searchFlags().chosen = nullptr;
            shallowNodes = _poll.nodes();
            // As the root's rules left it.
            e.attackMap().isCurrent = false;
        }
    }
    if (guess) orderBestFirst(rootMoves, *guess);
    const auto outcome = searchRootMovesInParallel(*threads, rootMoves, fixed, depth);
    if (!outcome) return std::nullopt;
    return Result{outcome->value, e.searchFlags().chosen, outcome->nodes + shallowNodes,
                  outcome->stopped};
}

void Chess2Search::orderBestFirst(std::vector<ChessMoveInfo>& rootMoves,
                                  const ChessMoveInfo& guess) {
    const auto first =
        std::find_if(rootMoves.begin(), rootMoves.end(), [&](const ChessMoveInfo& m) {
            return m.cellFrom == guess.cellFrom && m.cellTo == guess.cellTo &&
                   m.isCastling == guess.isCastling && m.isPawnTransorm == guess.isPawnTransorm &&
                   (!m.isPawnTransorm || m.pawnTransormFigure == guess.pawnTransormFigure);
        });
    if (first == rootMoves.end()) return;
    const auto before = first - rootMoves.begin();
    std::rotate(rootMoves.begin(), first, first + 1);
    _rootTies.assign(rootMoves.size(), false);
    for (std::ptrdiff_t index = 1; index <= before; ++index)
        _rootTies[at(static_cast<int>(index))] = true;
}

std::unique_ptr<EngineSearch> Chess2Search::slotSearch(
    GameEngine& slotEngine, const std::vector<ChessMoveInfo>& rootMoves) {
    auto search = std::make_unique<Chess2Search>(static_cast<Chess2Engine&>(slotEngine));
    if (!search->takeRootMoves(rootMoves)) return nullptr;
    search->_rootTies = _rootTies;
    // Each slot starts from the order this thread's shallower search left (its own tree is not
    // searched meanwhile).
    if (_order != nullptr) search->_order = std::make_unique<MoveOrder>(*_order);
    return search;
}

bool Chess2Search::takeRootMoves(const std::vector<ChessMoveInfo>& moves) {
    Chess2Engine& e = _engine;
    prepare();
    _line = countLineTerms();
    // Every king step is listed, whatever attack map the replay left behind.
    e.attackMap().isCurrent = false;
    return keepRootMoves(e.generateMoves(), moves);
}

ParallelRoot::MoveResult Chess2Search::searchRootMove(int index, int depth, int alpha) {
    Chess2Engine& e = _engine;
    startSlotMove();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
    orderTreeFor(depth);
    ChessMoveInfo& move = *_rootMoves[static_cast<std::size_t>(index)];
    const LineTerms before = play(move);
    const int value =
        searchAlphaBeta(depth - 1, rootAlpha(index, alpha), SCORE_INFINITY, false, false, 1);
    takeBack(move, before);
    // A bounds-free tree ends no node by a rule that its bounds decide.
    assert(_rootTies.empty() ||
           moveResult(value, true, false).validBelow == std::numeric_limits<int>::max());
    return moveResult(rootKey(index, value), true, e.searchFlags().cancelled);
}

bool Chess2Search::playLine(const std::vector<ChessMoveInfo>& line,
                            std::vector<ChessMoveInfo*>& played, std::vector<LineTerms>& before) {
    Chess2Engine& e = _engine;
    // Every king step is listed, whatever attack map the replay left behind.
    e.attackMap().isCurrent = false;
    for (const ChessMoveInfo& wanted : line) {
        if (!keepMoves(e.generateMoves(), {wanted}, played)) return false;
        before.push_back(play(*played.back()));
    }
    return true;
}

void Chess2Search::takeBackLine(const std::vector<ChessMoveInfo*>& played,
                                const std::vector<LineTerms>& before) {
    for (std::size_t index = before.size(); index-- > 0;)
        takeBack(*played[index], before[index]);
}

std::vector<ChessMoveInfo> Chess2Search::sharedMoves(const std::vector<ChessMoveInfo>& line) {
    Chess2Engine& e = _engine;
    const PoolScope scope;
    std::vector<ChessMoveInfo*> played;
    std::vector<LineTerms> before;
    std::vector<ChessMoveInfo> shared;
    if (playLine(line, played, before)) {
        const bool isMax = isRootSideAt(static_cast<int>(line.size()));
        const MoveList moves = e.generateMoves();
        bool byItsMoves = !kingOnly(moves);
        for (auto it = moves.begin(); byItsMoves && it != moves.end(); ++it) {
            ChessMoveInfo& move = **it;
            const LineTerms terms = play(move);
            byItsMoves = !e.searchFlags().kingTaken && !(isMax && e.searchFlags().repetitionDraw);
            takeBack(move, terms);
            shared.push_back(move);
        }
        if (!byItsMoves) shared.clear();
    }
    takeBackLine(played, before);
    return shared;
}

bool Chess2Search::takeLine(const std::vector<ChessMoveInfo>& line,
                            const std::vector<ChessMoveInfo>& moves) {
    std::vector<LineTerms> before;
    _sharedLine.clear();
    _sharedLineMoves.clear();
    const bool found = playLine(line, _sharedLine, before) &&
                       keepMoves(_engine.generateMoves(), moves, _sharedLineMoves);
    takeBackLine(_sharedLine, before);
    return found;
}

ParallelRoot::MoveResult Chess2Search::searchLineMove(int index, int depth, int alpha) {
    Chess2Engine& e = _engine;
    startSlotMove();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
    orderTreeFor(depth);
    std::vector<LineTerms> before;
    for (ChessMoveInfo* move : _sharedLine)
        before.push_back(play(*move));
    ChessMoveInfo& move = *_sharedLineMoves[static_cast<std::size_t>(index)];
    const LineTerms terms = play(move);
    const int level = static_cast<int>(_sharedLine.size());
    const int remaining = depth - level - 1;
    // A node of the leftmost line is searched with the widest window; its side's bound is alpha.
    const int value =
        isRootSideAt(level)
            ? searchAlphaBeta(remaining, alpha, SCORE_INFINITY, false, false, level + 1)
            : -searchAlphaBeta(remaining, -SCORE_INFINITY, -alpha, true, false, level + 1);
    takeBack(move, terms);
    takeBackLine(_sharedLine, before);
    return moveResult(value, isRootSideAt(level), e.searchFlags().cancelled);
}

int Chess2Search::searchAlphaBeta(int depth, int alpha, int beta, bool isMax, bool isRoot,
                                  int ply) {
    Chess2Engine& e = _engine;
    if (_poll.enterNode()) return 0;
    if (depth == 0) return searchAlphaBetaForceEatings(alpha, beta, isMax, ply);

    // A piece other than the king that attacks the opposing king: the side to move has more than
    // king moves, and taking that king is worth more than any of them. A maximising node entered
    // on a repetition ends by its first move instead.
    if (_order != nullptr && !isRoot && !(isMax && e.searchFlags().repetitionDraw) &&
        canTakeKing() && isOrderFree(depth, ply)) {
        return isMax ? kingCaptureScore(ply) : -kingCaptureScore(ply);
    }

    // The root's list outlives the root: its chosen move is read after the search.
    std::optional<PoolScope> scope;
    if (!isRoot) scope.emplace();
    const MoveList moves = e.generateMoves();

    // A side with king moves only (or none) is judged here for mate and stalemate: its king steps
    // onto attacked cells may be missing from the list, so no king capture would refute them.
    if (kingOnly(moves)) {
        const bool canEscape = std::any_of(moves.begin(), moves.end(), [&](ChessMoveInfo* move) {
            e.makeMove(*move);
            const bool attacked = e.checkIfCellIsBeaten(move->cellTo, true);
            e.unMakeMove(*move);
            return !attacked;
        });
        if (!canEscape) {
            const Cell king =
                e.board().kings[static_cast<std::size_t>(e.turn().mover)]->positionCell;
            if (!e.checkIfCellIsBeaten(king, false)) return 0;
            return isMax ? -kingCaptureScore(ply) : kingCaptureScore(ply);
        }
    }

    // A maximising node entered on a repetition ends with its first move in generation order.
    const bool ordered = _order != nullptr && !isRoot &&
                         !(isMax && e.searchFlags().repetitionDraw) && isOrderFree(depth, ply);
    // Taking the king is worth more than any other move (the king's own capture is listed when
    // its side has other moves; the king-only test above may have judged otherwise).
    if (ordered && std::any_of(moves.begin(), moves.end(), takesKing)) {
        return isMax ? kingCaptureScore(ply) : -kingCaptureScore(ply);
    }
    const std::uint64_t key = ordered ? nodeKey() : 0;
    OrderedMoves order = ordered ? orderMoves(moves, ply, key) : OrderedMoves{};
    const std::size_t count = ordered ? order.count : moves.size();
    const ChessMoveInfo* raised = nullptr;
    const auto leave = [&](int value) {
        if (ordered && raised != nullptr) noteBestMove(key, *raised);
        return value;
    };
    for (std::size_t index = 0; index < count; ++index) {
        ChessMoveInfo* move = ordered ? order.pick(index) : moves[index];
        const LineTerms before = play(*move);
        if (e.searchFlags().kingTaken) {
            takeBack(*move, before);
            return isMax ? kingCaptureScore(ply) : -kingCaptureScore(ply);
        }
        if (isMax) {
            int value = 0;
            if (e.searchFlags().repetitionDraw) {
                if (!isRoot) {
                    takeBack(*move, before);
                    // After moves already searched, this draw ignores what they were worth.
                    if (move != *moves.begin()) noteRuleEnd(alpha, beta);
                    return 0;
                }
                value = rootRepetitionValue();
                takeBack(*move, before);
            } else {
                value = searchAlphaBeta(depth - 1, alpha, beta, false, false, ply + 1);
                takeBack(*move, before);
            }
            if (value > alpha) raised = move;
            raiseAlpha(value, alpha, move, isRoot);
            if (alpha >= beta) {
                if (ordered) noteCutoff(*move, depth, ply);
                return leave(alpha);
            }
        } else {
            // A minimising node leaves a repeating move to its child, which scores it 0.
            const int value = searchAlphaBeta(depth - 1, alpha, beta, true, false, ply + 1);
            if (value < beta) raised = move;
            beta = std::min(beta, value);
            takeBack(*move, before);
            if (alpha >= beta) {
                if (ordered) noteCutoff(*move, depth, ply);
                return leave(beta);
            }
        }
    }
    return leave(isMax ? alpha : beta);
}

bool Chess2Search::canTakeKing() const {
    const Chess2Engine& e = _engine;
    const Colour mover = e.turn().mover;
    const Colour enemy = e.turn().next;
    const Cell king = e.kingCell(enemy);
    const auto& from = e._captureRays[at(king)];
    const std::uint64_t own = e._occupied[at(mover)];
    const std::uint64_t occupied = own | e._occupied[at(enemy)];
    const auto holds = [&](std::uint64_t cells, CellCode code) {
        for (; cells != 0; cells &= cells - 1) {
            if (e.board().cells[at(std::countr_zero(cells))] == code) return true;
        }
        return false;
    };
    // A pawn of the mover attacks the king from where an enemy pawn on the king's cell would
    // capture.
    if (holds(from.knight & own, FIGURE_KNIGHT | mover) ||
        holds(from.pawn[at(enemy)] & own, FIGURE_PAWN | mover)) {
        return true;
    }
    for (int ray = 0; ray < 8; ++ray) {
        const std::uint64_t blockers = from.rays[at(ray)] & occupied;
        if (blockers == 0) continue;
        const Cell nearest = (from.ascending >> ray & 1u) != 0 ? std::countr_zero(blockers)
                                                               : 63 - std::countl_zero(blockers);
        // The bishop's four rays first, then the rook's.
        const CellCode slider = (ray < 4 ? FIGURE_BISHOP : FIGURE_ROOK) | mover;
        const CellCode code = e.board().cells[at(nearest)];
        if (code == slider || code == (FIGURE_QUEEN | mover)) return true;
    }
    return false;
}

std::uint64_t Chess2Search::nodeKey() const {
    const Chess2Engine& e = _engine;
    std::uint64_t key = _line.board;
    if (e.turn().mover == COLOR_WHITE) key ^= POSITION_KEYS.whiteToMove;
    return key;
}

void Chess2Search::noteBestMove(std::uint64_t key, const ChessMoveInfo& move) {
    MoveOrder::BestMove& slot = _order->bestMoves[key & (MoveOrder::BEST_MOVE_SLOTS - 1)];
    slot.check = static_cast<std::uint32_t>(key >> 32);
    slot.move = static_cast<std::uint16_t>(quietKey(move) + 1);
}

void Chess2Search::orderTreeFor(int depth) {
    if (depth < MIN_ORDERED_DEPTH || depth >= MoveOrder::MAX_PLY) {
        _order.reset();
    } else if (_order == nullptr) {
        _order = std::make_unique<MoveOrder>();
    }
}

bool Chess2Search::isOrderFree(int depth, int ply) const {
    const Chess2Engine& e = _engine;
    const int node = e.history().count;
    const int root = node - ply;
    // The root side's moves of the subtree; the root's own end no node by the rule.
    for (int made = std::max(node, root + 2); made < node + depth; ++made) {
        if ((made - root) % 2 != 0) continue;
        // The move four plies before lies in the subtree too: it may be the one repeated.
        if (made - 4 >= node) return false;
        if (made < 8) continue;
        const ChessMoveInfo* back4 = e.history().moves[at(made - 4)];
        const ChessMoveInfo* back8 = e.history().moves[at(made - 8)];
        if (back4->moveFromToHash == back8->moveFromToHash &&
            back4->materialCostOfBoard == back8->materialCostOfBoard) {
            return false;
        }
    }
    return true;
}

Chess2Search::OrderedMoves Chess2Search::orderMoves(const MoveList& moves, int ply,
                                                    std::uint64_t key) {
    MoveOrder& order = *_order;
    OrderedMoves ordered{order.moves[at(ply)].data(), order.ranks[at(ply)].data()};
    const auto& killers = order.killers[at(ply)];
    const auto& cutoffs = order.cutoffs[_engine.turn().mover == COLOR_WHITE ? 0 : 1];
    // The move that raised a bound here before leads; then the captures and castlings, sorted by
    // their keys.
    const MoveOrder::BestMove& best = order.bestMoves[key & (MoveOrder::BEST_MOVE_SLOTS - 1)];
    const ChessMoveInfo* lead = nullptr;
    std::size_t count = 0;
    if (best.move != 0 && best.check == static_cast<std::uint32_t>(key >> 32)) {
        const auto found = std::find_if(moves.begin(), moves.end(), [&](const ChessMoveInfo* m) {
            return quietKey(*m) + 1 == best.move;
        });
        if (found != moves.end()) {
            lead = *found;
            ordered.moves[count++] = *found;
        }
    }
    std::size_t index = 0;
    for (; index < moves.size() && !isQuiet(*moves[index]); ++index) {
        if (moves[index] != lead) ordered.moves[count++] = moves[index];
    }
    ordered.firstRanked = count;
    // The quiet moves are ranked here and picked best first as the node needs them: most nodes
    // are cut off after a few.
    constexpr std::int32_t KILLER_RANK = std::numeric_limits<std::int32_t>::max();
    for (; index < moves.size(); ++index) {
        ChessMoveInfo* move = moves[index];
        if (move == lead) continue;
        std::int32_t score = cutoffs[at(quietKey(*move))];
        if (!isQuiet(*move)) {
            // A capture past the quiet moves keeps its place after them.
            score = -1;
        } else if (quietKey(*move) == killers[0]) {
            score = KILLER_RANK;
        } else if (quietKey(*move) == killers[1]) {
            score = KILLER_RANK - 1;
        } else if (move->isPawnTransorm) {
            score = KILLER_RANK - 2;
        }
        ordered.moves[count] = move;
        ordered.ranks[count] = score;
        ++count;
    }
    ordered.count = count;
    return ordered;
}

ChessMoveInfo* Chess2Search::OrderedMoves::pick(std::size_t index) {
    if (index >= firstRanked) {
        std::size_t best = index;
        for (std::size_t other = index + 1; other < count; ++other) {
            if (ranks[other] > ranks[best]) best = other;
        }
        std::swap(moves[index], moves[best]);
        std::swap(ranks[index], ranks[best]);
    }
    return moves[index];
}

std::span<ChessMoveInfo* const> Chess2Search::orderCaptures(
    const MoveList& captures, std::array<ChessMoveInfo*, MAX_ORDERED_CAPTURES>& out) {
    // The most valuable victim first, and of one victim the least valuable attacker.
    const auto rank = [](const ChessMoveInfo* move) {
        const ChessFigureInfo* victim =
            move->eatenFigure != nullptr ? move->eatenFigure : move->pawnEatenEnPassant;
        const int attacker = figureMaterialCost(figureOf(move->movedFigure));
        return victim->materialCost * 64 - std::min(attacker, 64 * COST_PAWN) / COST_PAWN;
    };
    std::array<int, MAX_ORDERED_CAPTURES> ranks;
    std::size_t count = 0;
    for (ChessMoveInfo* move : captures) {
        const int score = rank(move);
        std::size_t slot = count;
        for (; slot > 0 && ranks[slot - 1] < score; --slot) {
            out[slot] = out[slot - 1];
            ranks[slot] = ranks[slot - 1];
        }
        out[slot] = move;
        ranks[slot] = score;
        ++count;
    }
    return {out.data(), count};
}

void Chess2Search::noteCutoff(const ChessMoveInfo& move, int depth, int ply) {
    if (!isQuiet(move)) return;
    MoveOrder& order = *_order;
    const int key = quietKey(move);
    auto& killers = order.killers[at(ply)];
    if (killers[0] != key) {
        killers[1] = killers[0];
        killers[0] = key;
    }
    // The mover is to move again once the move is taken back.
    std::int32_t& count = order.cutoffs[_engine.turn().mover == COLOR_WHITE ? 0 : 1][at(key)];
    count = std::min(count + depth * depth, std::numeric_limits<std::int32_t>::max() / 2);
}

bool Chess2Search::boundsFree(int depth, const MoveList& rootMoves) const {
    // A repetition is a move that its player also made four and eight plies before. A minimising
    // node's repeating move, or a maximising node's first, ends the node as a leaf would; only a
    // maximising node's later move ends it after moves that may have moved its bounds. Below the
    // root those moves come at the third and fifth plies of a search to six: the third repeats
    // only what the root side played two and six plies before the root, the fifth only a root
    // move that repeats the root side's move four plies before.
    if (depth > 6) return false;
    const Chess2Engine& e = _engine;
    const int made = e.history().count;
    const auto movedBack = [&](int back) {
        return e.history().moves[at(made - back)]->moveFromToHash;
    };
    if (made >= 6 && movedBack(2) == movedBack(6)) return false;
    if (made < 4) return true;
    return std::none_of(rootMoves.begin(), rootMoves.end(), [&](const ChessMoveInfo* move) {
        return move->cellFrom * 100 + move->cellTo == movedBack(4);
    });
}

std::optional<Chess2Search::Result> Chess2Search::searchBestFirst(int depth) {
    if (depth < MIN_BEST_FIRST_DEPTH) return std::nullopt;
    Chess2Engine& e = _engine;
    // The root's rules are tried on a list of their own: trying its moves forgets the attack map
    // that a list drawn now would be pruned by, as the root's list of the plain search is.
    const bool mapActual = e.attackMap().isCurrent;
    bool free = false;
    {
        const PoolScope scope;
        const MoveList moves = e.generateMoves();
        free = !kingOnly(moves) && boundsFree(depth, moves);
        for (auto it = moves.begin(); free && it != moves.end(); ++it) {
            const LineTerms before = play(**it);
            free = !e.searchFlags().kingTaken;
            takeBack(**it, before);
        }
    }
    e.attackMap().isCurrent = mapActual;
    if (!free) return std::nullopt;
    // The root's list outlives the search: its chosen move is read after it.
    const MoveList moves = e.generateMoves();

    searchAlphaBeta(depth - SHALLOWER, -SCORE_INFINITY, SCORE_INFINITY, true, true, 0);
    if (e.searchFlags().cancelled) return std::nullopt;
    std::vector<ChessMoveInfo*> guess;
    if (e.searchFlags().chosen == nullptr || !keepMoves(moves, {*e.searchFlags().chosen}, guess)) {
        guess = {*moves.begin()};
    }
    e.searchFlags().chosen = nullptr;

    const auto valueOf = [&](ChessMoveInfo& move, int alpha) {
        const LineTerms before = play(move);
        const int value = searchAlphaBeta(depth - 1, alpha, SCORE_INFINITY, false, false, 1);
        takeBack(move, before);
        return value;
    };
    const auto first = std::find(moves.begin(), moves.end(), guess.front());
    auto chosen = first;
    int best = valueOf(**first, -SCORE_INFINITY);
    for (auto it = moves.begin(); it != moves.end() && !e.searchFlags().cancelled; ++it) {
        if (it == first) continue;
        // A move before the choice in generation order takes it on an equal value as well.
        const int alpha = it < chosen ? best - 1 : best;
        const int value = valueOf(**it, alpha);
        if (value > alpha) {
            best = value;
            chosen = it;
        }
    }
    e.searchFlags().chosen = *chosen;
    return result(best);
}

int Chess2Search::rootRepetitionValue() {
    Chess2Engine& e = _engine;
    const Cell king =
        e.board().kings[static_cast<std::size_t>(e.evaluation().scoredSide)]->positionCell;
    // The opponent is to move now: does it attack the king that just moved or was uncovered?
    return e.checkIfCellIsBeaten(king, true) ? -kingCaptureScore(1) : 0;
}

int Chess2Search::searchAlphaBetaForceEatings(int alpha, int beta, bool isMax, int ply) {
    Chess2Engine& e = _engine;
    if (_poll.enterNode()) return 0;
    int best = evaluateOnLine();
    if (e.searchFlags().repetitionDraw) return 0;

    // Stand pat: the side to move may decline every capture.
    if (isMax) {
        alpha = std::max(alpha, best);
        if (alpha >= beta) return alpha;
    } else {
        beta = std::min(beta, best);
        if (alpha >= beta) return beta;
    }

    const PoolScope scope;
    const MoveList captures = e.generateCaptureMoves();
    std::span<ChessMoveInfo* const> order = captures.view();
    std::array<ChessMoveInfo*, MAX_ORDERED_CAPTURES> ordered;
    if (_order != nullptr && captures.size() <= ordered.size()) {
        if (std::any_of(captures.begin(), captures.end(), takesKing)) {
            return isMax ? kingCaptureScore(ply) : -kingCaptureScore(ply);
        }
        order = orderCaptures(captures, ordered);
    }
    for (ChessMoveInfo* move : order) {
        const LineTerms before = play(*move);
        if (e.searchFlags().kingTaken) {
            takeBack(*move, before);
            return isMax ? kingCaptureScore(ply) : -kingCaptureScore(ply);
        }
        const int value = searchAlphaBetaForceEatings(alpha, beta, !isMax, ply + 1);
        takeBack(*move, before);
        if (isMax) {
            best = std::max(best, value);
            alpha = std::max(alpha, best);
            if (alpha >= beta) return alpha;
        } else {
            best = std::min(best, value);
            beta = std::min(beta, best);
            if (alpha >= beta) return beta;
        }
    }
    return best;
}

int Chess2Search::evalutePosition() const {
    const Chess2Engine& e = _engine;
    const Colour side = e.evaluation().scoredSide;
    const Colour enemy = e.evaluation().firstOpponent;
    int score = e.evaluation().material[static_cast<std::size_t>(side)] -
                e.evaluation().material[static_cast<std::size_t>(enemy)];
    score += sideTerms(side, enemy);
    score -= sideTerms(enemy, side);
    return score;
}

// The positional terms of one side: piece tables, doubled pawns, heavy pieces near the enemy king,
// an uncastled king off its base row before the ending, and the bishop pair.
int Chess2Search::sideTerms(Colour side, Colour enemy) const {
    const Chess2Engine& e = _engine;
    const auto sideSlot = static_cast<std::size_t>(side);
    const Cell enemyKing = e.board().kings[static_cast<std::size_t>(enemy)]->positionCell;
    int score = 0;
    int pawnColumns = 0;
    for (const ChessFigureInfo* figure : e.board().kits[sideSlot]) {
        if (figure->isAlive == 0) continue;
        const Cell cell = figure->positionCell;
        const CellCode code = figure->figureType;
        score += _tables[static_cast<std::size_t>(code)][cell];
        if ((code & FIGURE_PAWN) != 0) {
            const int bit = TWO_GRADES[columnOf(cell)];
            if ((pawnColumns & bit) != 0) score += BONUS_NEGATIVE_TWIN_PAWNS;
            pawnColumns |= bit;
        } else if (isHeavy(code)) {
            score += HEAVY_PIECE_BASE - distance(cell, enemyKing);
        }
    }
    return score + sideBonuses(side);
}

// An uncastled king off its base row before the ending, and the bishop pair.
int Chess2Search::sideBonuses(Colour side) const {
    const Chess2Engine& e = _engine;
    const auto sideSlot = static_cast<std::size_t>(side);
    int score = 0;
    const ChessFigureInfo* king = e.board().kings[sideSlot];
    if (!e.isEndSpiel() && e.evaluation().kingCastled[sideSlot] == 0 &&
        rowOf(king->positionCell) != e.moveTables().baseRows[sideSlot]) {
        score += BONUS_NEGATIVE_KING_UNSAFE;
    }
    const auto& bishops = e.board().bishops[sideSlot];
    if (bishops[0]->isAlive != 0 && bishops[1]->isAlive != 0) score += BONUS_TWO_BISHOPS;
    return score;
}

int Chess2Search::evaluateOnLine() const {
    const Chess2Engine& e = _engine;
    const Colour side = e.evaluation().scoredSide;
    const Colour enemy = e.evaluation().firstOpponent;
    int score = e.evaluation().material[at(side)] - e.evaluation().material[at(enemy)];
    score += _line.tableSum[at(side)] - _line.tableSum[at(enemy)];
    score += BONUS_NEGATIVE_TWIN_PAWNS * (_line.twinPawns[at(side)] - _line.twinPawns[at(enemy)]);
    score += heavyTerms(side, enemy) - heavyTerms(enemy, side);
    score += sideBonuses(side) - sideBonuses(enemy);
    assert(score == evalutePosition());
    return score;
}

int Chess2Search::heavyTerms(Colour side, Colour enemy) const {
    const Chess2Engine& e = _engine;
    const auto& bonus = HEAVY_PIECE_BONUS[at(e.board().kings[at(enemy)]->positionCell)];
    const std::vector<ChessFigureInfo*>& kit = e.board().kits[at(side)];
    int score = 0;
    for (unsigned slots = _line.heavySlots[at(side)]; slots != 0; slots &= slots - 1) {
        const ChessFigureInfo* figure = kit[at(std::countr_zero(slots))];
        if (figure->isAlive == 0) continue;
        score += bonus[at(figure->positionCell)];
    }
    return score;
}

Chess2Search::LineTerms Chess2Search::countLineTerms() const {
    const Chess2Engine& e = _engine;
    LineTerms line;
    for (const Colour colour : {COLOR_WHITE, COLOR_BLACK}) {
        const std::vector<ChessFigureInfo*>& kit = e.board().kits[at(colour)];
        for (std::size_t slot = 0; slot < kit.size(); ++slot) {
            const ChessFigureInfo* figure = kit[slot];
            if (figure->isAlive == 0) continue;
            addPiece(line, colour, figure->figureType, figure->positionCell);
            if (isHeavy(figure->figureType)) line.heavySlots[at(colour)] |= 1u << slot;
        }
    }
    return line;
}

inline void Chess2Search::addPiece(LineTerms& line, Colour colour, CellCode code, Cell cell) const {
    line.tableSum[at(colour)] += _tables[at(code)][cell];
    line.board ^= POSITION_KEYS.pieces[at(code)][at(cell)];
    if ((code & FIGURE_PAWN) == 0) return;
    std::uint8_t& pawns = line.pawnsOnColumn[at(colour)][at(columnOf(cell))];
    if (pawns > 0) ++line.twinPawns[at(colour)];
    ++pawns;
}

inline void Chess2Search::removePiece(LineTerms& line, Colour colour, CellCode code,
                                      Cell cell) const {
    line.tableSum[at(colour)] -= _tables[at(code)][cell];
    line.board ^= POSITION_KEYS.pieces[at(code)][at(cell)];
    if ((code & FIGURE_PAWN) == 0) return;
    std::uint8_t& pawns = line.pawnsOnColumn[at(colour)][at(columnOf(cell))];
    --pawns;
    if (pawns > 0) --line.twinPawns[at(colour)];
}

// The mover leaves its cell and lands, a queen when it promotes; the piece on the target cell, a
// pawn taken en passant and a castling rook follow.
void Chess2Search::adjustLineTerms(const ChessMoveInfo& move) {
    const Chess2Engine& e = _engine;
    const Colour mover = e.turn().mover;
    const CellCode moved = e.board().cells[at(move.cellFrom)];
    removePiece(_line, mover, moved, move.cellFrom);
    if (const ChessFigureInfo* victim = move.eatenFigure) {
        removePiece(_line, colorOf(victim->figureType), victim->figureType, move.cellTo);
    }
    if (const ChessFigureInfo* pawn = move.pawnEatenEnPassant) {
        removePiece(_line, colorOf(pawn->figureType), pawn->figureType, move.pawnEatenEnPassantPos);
    }
    CellCode landed = moved;
    if (move.isPawnTransorm) {
        landed = move.pawnTransormFigure | mover;
        if (isHeavy(landed)) {
            const std::vector<ChessFigureInfo*>& kit = e.board().kits[at(mover)];
            const auto slot =
                std::find(kit.begin(), kit.end(), e.board().pieces[at(move.cellFrom)]);
            _line.heavySlots[at(mover)] |= 1u << (slot - kit.begin());
        }
    }
    addPiece(_line, mover, landed, move.cellTo);
    if (move.isCastling) {
        const CellCode rook = e.board().cells[at(move.rookCellFrom)];
        removePiece(_line, mover, rook, move.rookCellFrom);
        addPiece(_line, mover, rook, move.rookCellTo);
    }
}

Chess2Search::LineTerms Chess2Search::play(ChessMoveInfo& move) {
    const LineTerms before = _line;
    adjustLineTerms(move);
    _engine.makeMove(move);
    return before;
}

void Chess2Search::takeBack(ChessMoveInfo& move, const LineTerms& before) {
    _engine.unMakeMove(move);
    _line = before;
}

// The engine's computer-player operations are this class's.
std::optional<ChessMoveMadeModel> Chess2Engine::makeAIMove(bool hintOnly) {
    return Chess2Search(*this).makeAIMove(hintOnly);
}

std::optional<ChessMoveInfo> Chess2Engine::hint() {
    return Chess2Search(*this).hint();
}

std::unique_ptr<GameEngine> Chess2Engine::makeSearchHelper() const {
    return std::make_unique<Chess2Engine>(nullptr, EngineParams{0});
}

int Chess2Engine::evalutePosition() {
    return Chess2Search(*this).evalutePosition();
}

}  // namespace trivok
