#include "engine/trivok/TrivokSearch.hpp"

#include <algorithm>
#include <cassert>
#include <limits>
#include <vector>

#include "engine/base/SearchThreads.hpp"
#include "engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

bool capturesKing(const ChessMoveInfo& move) {
    return move.eatenFigure != nullptr && (move.eatenFigure->figureType & ChessCodes::FIGURE_KING);
}

bool isKingStep(const ChessMoveInfo* move) {
    return !move->isDeadMove && (move->movedFigure & ChessCodes::FIGURE_KING) != 0;
}

}  // namespace

TrivokSearch::TrivokSearch(TrivokEngine& engine)
    : EngineSearch(engine), _engine(engine), _killers(engine._searchKillers) {
    _lineFirstAlone = true;
    // The table set changes only between moves of the game, never during a search.
    const auto& tables = engine.positionTables();
    for (std::size_t code = 0; code < tables.size() && code < _tables.size(); ++code) {
        _tables[code] = tables[code].empty() ? nullptr : tables[code].data();
    }
}

// The value for the computer of a line on which its king is lost, or an opponent's, at `ply`.
int TrivokSearch::computerLoses(int ply) {
    return -kingCaptureScore(ply);
}
int TrivokSearch::computerWins(int ply) {
    return kingCaptureScore(ply);
}

std::optional<ChessMoveMadeModel> TrivokSearch::makeAIMove(bool hintOnly) {
    TrivokEngine& e = _engine;
    if (e.isGameEnded() || e.is3PositionRepeatsDraw()) return std::nullopt;
    prepare();
    _killers = {};
    if (hasBook()) {
        if (auto book = bookMove(hintOnly)) return book;
    }

    if (e.players().aliveCount == TrivokEngine::PLAYERS_COUNT) {
        search1MoveChechMate();
        if (e.searchFlags().chosen != nullptr &&
            !e.isValidMove(_probeMove.cellFrom, _probeMove.cellTo, FIGURE_QUEEN)) {
            e.searchFlags().chosen = nullptr;
        }
    }
    if (e.searchFlags().chosen == nullptr) searchFromRoot(e.getDepth());
    return playChosen(hintOnly);
}

TrivokSearch::Result TrivokSearch::run(int depth) {
    prepare();
    _killers = {};
    Result found = result(searchFromRoot(depth));
    if (_parallelNodes >= 0) found.nodes = _parallelNodes;
    return found;
}

void TrivokSearch::prepare() {
    EngineSearch::prepare();
    _engine.evaluation().secondOpponent = _engine.turn().last;
}

// A book that is not loaded is left unasked; a refused book move leaves the choice to the probe
// and the search.
bool TrivokSearch::hasBook() const {
    return _engine.openingBook() != nullptr && _engine.openingBook()->isAvailable();
}

bool TrivokSearch::isLegal(const ChessMoveInfo& move) {
    return _engine.isValidMove(move.cellFrom, move.cellTo, FIGURE_QUEEN);
}

void TrivokSearch::search1MoveChechMate() {
    TrivokEngine& e = _engine;
    const Colour computer = e.turn().mover;
    // The mate test with update false still clears the check flag of the real position.
    const bool wasCheck = e.isCheck();
    {
        const PoolScope scope;
        const MoveList moves = e.generateMoves(0);
        for (ChessMoveInfo* move : moves) {
            e.makeMove(move);
            e.checkBeatenCells();
            const bool mates = e.checkIfCheckMate(false, computer);
            e.unMakeMove(move);
            if (mates) {
                _probeMove = *move;
                e.searchFlags().chosen = &_probeMove;
                break;
            }
        }
    }
    e.setCheck(wasCheck);
    e.checkBeatenCells();
}

// The tree's castling tests rebuild the attack map for the positions they visit: the real
// position gets its own back, with its flag.
int TrivokSearch::searchFromRoot(int depth) {
    TrivokEngine& e = _engine;
    const std::vector<int> attacks = e.attackMap().cells;
    const bool attacksActual = e.attackMap().isCurrent;
    _line = countLineTerms();
    const std::optional<int> parallel = searchRootInParallel(depth);
    const int value =
        parallel ? *parallel
                 : searchAlphaBeta(depth, -SCORE_INFINITY, SCORE_INFINITY, COMPUTER, true, 0);
    e.attackMap().cells = attacks;
    e.attackMap().isCurrent = attacksActual;
    return value;
}

std::optional<int> TrivokSearch::searchRootInParallel(int depth) {
    SearchThreads* threads = parallelThreads(depth);
    if (threads == nullptr) return std::nullopt;
    TrivokEngine& e = _engine;
    // The root's rules run here, in order, as the single thread runs them.
    std::vector<ChessMoveInfo> rootMoves;
    std::vector<std::optional<int>> fixed;
    {
        const PoolScope scope;
        const MoveList moves = e.generateMoves(0);
        if (std::all_of(moves.begin(), moves.end(), isKingStep)) return std::nullopt;
        for (ChessMoveInfo* move : moves) {
            std::optional<int> value;
            if (!e.isMoveSafe(move)) {
                value = computerLoses(1);
            } else {
                e.makeMove(move);
                const bool eatsKing = capturesKing(*move);
                e.unMakeMove(move);
                if (eatsKing) return std::nullopt;
            }
            rootMoves.push_back(*move);
            fixed.push_back(value);
        }
    }
    const auto outcome = searchRootMovesInOrder(*threads, rootMoves, fixed, depth);
    if (!outcome) return std::nullopt;
    _parallelNodes = outcome->nodes;
    return outcome->value;
}

// A root move searched against a looser alpha than the single thread's may end a node by the rule
// of a king taken by the other opponent where the single thread's would have been cut off before
// it, and then its value is not the single thread's; so the root takes its moves one after
// another, each against the alpha the moves before it gave, and the threads share the nodes
// below each: an opponent's node keeps the root's alpha for all of its moves.
std::optional<ParallelRoot::Outcome> TrivokSearch::searchRootMovesInOrder(
    SearchThreads& threads, const std::vector<ChessMoveInfo>& rootMoves,
    const std::vector<std::optional<int>>& fixed, int depth) {
    TrivokEngine& e = _engine;
    ParallelRoot::Outcome outcome{-SCORE_INFINITY, -1, false, 0};
    for (std::size_t index = 0; index < rootMoves.size() && !outcome.stopped; ++index) {
        std::optional<int> value = fixed[index];
        if (!value) {
            _lineAlpha = outcome.value;
            std::vector<ChessMoveInfo> line;
            const auto shared =
                searchFirstMoveInParallel(threads, rootMoves, line, rootMoves[index], depth);
            if (shared) {
                outcome.nodes += shared->nodes;
                outcome.stopped = shared->stopped;
                value = shared->value;
            } else {
                const std::int64_t before = _poll.nodes();
                value = searchRootMoveHere(rootMoves[index], depth, outcome.value);
                outcome.nodes += _poll.nodes() - before;
                outcome.stopped = e.searchFlags().cancelled;
            }
            if (outcome.stopped) break;
        }
        if (*value > outcome.value) {
            outcome.value = *value;
            outcome.chosen = static_cast<int>(index);
        } else if (outcome.chosen < 0) {
            outcome.chosen = static_cast<int>(index);
        }
    }
    _lineAlpha = -SCORE_INFINITY;
    // As the single thread stopped: the moves chosen so far stand, else the first.
    if (outcome.chosen < 0 && !rootMoves.empty()) outcome.chosen = 0;
    // The slots on this thread rewound its pool: the choice is kept in a record drawn afresh.
    e.searchFlags().chosen = nullptr;
    if (outcome.chosen >= 0) {
        ChessMoveInfo* chosen = ChessMoveInfo::getItem();
        *chosen = rootMoves[static_cast<std::size_t>(outcome.chosen)];
        e.searchFlags().chosen = chosen;
    }
    e.searchFlags().cancelled = outcome.stopped;
    return outcome;
}

int TrivokSearch::searchRootMoveHere(const ChessMoveInfo& wanted, int depth, int alpha) {
    TrivokEngine& e = _engine;
    const PoolScope scope;
    // Every king step is listed, whatever attack map the root was given.
    e.attackMap().isCurrent = false;
    std::vector<ChessMoveInfo*> found;
    if (!keepMoves(e.generateMoves(0), {wanted}, found)) return alpha;
    ChessMoveInfo* move = found.front();
    const LineTerms before = play(move);
    const int value = searchAlphaBeta(depth - 1, alpha, SCORE_INFINITY, 1, false, 1);
    takeBack(move, before);
    return value;
}

std::unique_ptr<EngineSearch> TrivokSearch::slotSearch(
    GameEngine& slotEngine, const std::vector<ChessMoveInfo>& rootMoves) {
    auto search = std::make_unique<TrivokSearch>(static_cast<TrivokEngine&>(slotEngine));
    if (!search->takeRootMoves(rootMoves)) return nullptr;
    return search;
}

bool TrivokSearch::takeRootMoves(const std::vector<ChessMoveInfo>& moves) {
    TrivokEngine& e = _engine;
    prepare();
    _line = countLineTerms();
    // Every king step is listed, whatever attack map the replay left behind.
    e.attackMap().isCurrent = false;
    return keepRootMoves(e.generateMoves(0), moves);
}

ParallelRoot::MoveResult TrivokSearch::searchRootMove(int index, int depth, int alpha) {
    TrivokEngine& e = _engine;
    startSlotMove();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
    ChessMoveInfo* move = _rootMoves[static_cast<std::size_t>(index)];
    const LineTerms before = play(move);
    const int value = searchAlphaBeta(depth - 1, alpha, SCORE_INFINITY, 1, false, 1);
    takeBack(move, before);
    return moveResult(value, true, e.searchFlags().cancelled);
}

bool TrivokSearch::playLine(const std::vector<ChessMoveInfo>& line,
                            std::vector<ChessMoveInfo*>& played, std::vector<LineTerms>& before) {
    TrivokEngine& e = _engine;
    // Every king step is listed, whatever attack map the replay left behind.
    e.attackMap().isCurrent = false;
    for (const ChessMoveInfo& wanted : line) {
        if (!keepMoves(e.generateMoves(static_cast<int>(played.size())), {wanted}, played)) {
            return false;
        }
        before.push_back(play(played.back()));
    }
    return true;
}

void TrivokSearch::takeBackLine(const std::vector<ChessMoveInfo*>& played,
                                const std::vector<LineTerms>& before) {
    for (std::size_t index = before.size(); index-- > 0;)
        takeBack(played[index], before[index]);
}

std::vector<ChessMoveInfo> TrivokSearch::sharedMoves(const std::vector<ChessMoveInfo>& line) {
    TrivokEngine& e = _engine;
    const PoolScope scope;
    std::vector<ChessMoveInfo*> played;
    std::vector<LineTerms> before;
    std::vector<ChessMoveInfo> shared;
    if (playLine(line, played, before)) {
        const int level = static_cast<int>(line.size());
        const MoveList moves = e.generateMoves(level);
        bool byItsMoves = !std::all_of(moves.begin(), moves.end(), isKingStep);
        // An opponent's moves in the order one thread tries them.
        const Order order =
            isRootSideAt(level) ? Order{} : orderOpponentMoves(moves, MIN_KILLER_DEPTH, level);
        for (std::size_t at = 0; byItsMoves && at < moves.size(); ++at) {
            ChessMoveInfo* move = moves[order.index(at)];
            const LineTerms terms = play(move);
            byItsMoves = !capturesKing(*move);
            takeBack(move, terms);
            shared.push_back(*move);
        }
        if (!byItsMoves) shared.clear();
    }
    takeBackLine(played, before);
    return shared;
}

void TrivokSearch::lineNodeSearched(const std::vector<ChessMoveInfo>& line,
                                    const ChessMoveInfo& best, int value) {
    const int level = static_cast<int>(line.size());
    // An opponent's node cut off: seen from its side, at or above the root side's negated alpha.
    if (!isRootSideAt(level) && _lineAlpha > -SCORE_INFINITY && value >= -_lineAlpha &&
        level < MAX_KILLER_PLY) {
        rememberKiller(best, level);
    }
}

bool TrivokSearch::takeLine(const std::vector<ChessMoveInfo>& line,
                            const std::vector<ChessMoveInfo>& moves) {
    std::vector<LineTerms> before;
    _sharedLine.clear();
    _sharedLineMoves.clear();
    const bool found =
        playLine(line, _sharedLine, before) &&
        keepMoves(_engine.generateMoves(static_cast<int>(line.size())), moves, _sharedLineMoves);
    takeBackLine(_sharedLine, before);
    return found;
}

ParallelRoot::MoveResult TrivokSearch::searchLineMove(int index, int depth, int alpha) {
    TrivokEngine& e = _engine;
    startSlotMove();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
    std::vector<LineTerms> before;
    for (ChessMoveInfo* move : _sharedLine)
        before.push_back(play(move));
    ChessMoveInfo* move = _sharedLineMoves[static_cast<std::size_t>(index)];
    const LineTerms terms = play(move);
    const int level = static_cast<int>(_sharedLine.size());
    const int remaining = depth - level - 1;
    const int next = (level + 1) % 3;
    // A node of the leftmost line is searched with the widest window; its side's bound is alpha.
    const bool rootSide = isRootSideAt(level);
    const int value =
        rootSide ? searchAlphaBeta(remaining, alpha, SCORE_INFINITY, next, false, level + 1)
                 : -searchAlphaBeta(remaining, _lineAlpha, -alpha, next, false, level + 1);
    takeBack(move, terms);
    takeBackLine(_sharedLine, before);
    ParallelRoot::MoveResult result = moveResult(value, rootSide, e.searchFlags().cancelled);
    // Below an opponent's node every node keeps the alpha it has on one thread, and a node ended
    // by a rule depends on its alpha alone: a beta only decides whether a node is cut off, and
    // a node cut off at a beta would have given a value at or above it without the cut as well.
    if (!rootSide) result.validBelow = std::numeric_limits<int>::max();
    return result;
}

int TrivokSearch::searchAlphaBeta(int depth, int alpha, int beta, int playerIndex, bool isRoot,
                                  int ply) {
    TrivokEngine& e = _engine;
    if (_poll.enterNode()) return 0;
    if (depth == 0) return searchAlphaBetaForceEatings(ply);

    // The root's list outlives the root: its chosen move is read after the search.
    std::optional<PoolScope> scope;
    if (!isRoot) scope.emplace();
    const MoveList moves = e.generateMoves(ply);
    if (const auto end = kingOnlyEnd(moves, playerIndex, ply)) return *end;
    if (playerIndex == COMPUTER) return computerNode(moves, depth, alpha, beta, isRoot, ply);
    return opponentNode(moves, depth, alpha, beta, playerIndex, ply);
}

// There is no capture extension: a leaf is the static evaluation.
int TrivokSearch::searchAlphaBetaForceEatings(int) {
    if (_poll.enterNode()) return 0;
    return evaluateOnLine();
}

// A player with king moves only, none of them onto a cell that the next player leaves unattacked,
// is mated when either opponent attacks his king now and stalemated otherwise.
std::optional<int> TrivokSearch::kingOnlyEnd(const MoveList& moves, int playerIndex, int ply) {
    TrivokEngine& e = _engine;
    const bool kingOnly = std::all_of(moves.begin(), moves.end(), [](const ChessMoveInfo* move) {
        return !move->isDeadMove && (move->movedFigure & FIGURE_KING) != 0;
    });
    if (!kingOnly) return std::nullopt;
    for (ChessMoveInfo* move : moves) {
        e.makeMove(move);
        const bool attacked = e.checkIfCellIsBeaten(move->cellTo, true);
        e.unMakeMove(move);
        if (!attacked) return std::nullopt;
    }
    const Cell king = kingCell(e.turn().mover);
    if (king < 0 || !e.checkIfCellIsBeaten(king, false)) return 0;
    return playerIndex == COMPUTER ? computerLoses(ply) : computerWins(ply);
}

int TrivokSearch::computerNode(const MoveList& moves, int depth, int alpha, int beta, bool isRoot,
                               int ply) {
    TrivokEngine& e = _engine;
    for (ChessMoveInfo* move : moves) {
        // Only a legal root move may be chosen: one that leaves the king attacked is lost as
        // surely as the king itself, whatever a search of it might promise.
        if (isRoot && !e.isMoveSafe(move)) {
            raiseAlpha(computerLoses(1), alpha, move, true);
            continue;
        }
        const LineTerms before = play(move);
        if (capturesKing(*move)) {
            takeBack(move, before);
            return computerWins(ply);
        }
        const int value = searchAlphaBeta(depth - 1, alpha, beta, 1, false, ply + 1);
        raiseAlpha(value, alpha, move, isRoot);
        takeBack(move, before);
        if (alpha >= beta) return alpha;
    }
    return alpha;
}

int TrivokSearch::opponentNode(const MoveList& moves, int depth, int alpha, int beta,
                               int playerIndex, int ply) {
    TrivokEngine& e = _engine;
    const Order order = orderOpponentMoves(moves, depth, ply);
    for (std::size_t at = 0; at < moves.size(); ++at) {
        ChessMoveInfo* move = moves[order.index(at)];
        const LineTerms before = play(move);
        if (capturesKing(*move)) {
            const bool computersKing =
                colorOf(move->eatenFigure->figureCurrentType) == e.evaluation().scoredSide;
            takeBack(move, before);
            // The other opponent's lost king is the computer's gain, whatever the moves already
            // searched here were worth to this opponent.
            if (!computersKing && move != *moves.begin()) noteRuleEnd(alpha, beta);
            return computersKing ? computerLoses(ply) : computerWins(ply);
        }
        const int value =
            searchAlphaBeta(depth - 1, alpha, beta, (playerIndex + 1) % 3, false, ply + 1);
        beta = std::min(beta, value);
        takeBack(move, before);
        if (alpha >= beta) {
            if (order.reordered) rememberKiller(*move, ply);
            return beta;
        }
    }
    return beta;
}

// A move that cut an opponent's node off is tried early in the next one of that ply, after the
// captures. Only a list without a king to take is reordered: its value is the least of its
// moves' values at the node's alpha in any order, while a king taken by the other opponent ends
// the node only when the moves before it in generation order have not cut it off.
TrivokSearch::Order TrivokSearch::orderOpponentMoves(const MoveList& moves, int depth,
                                                     int ply) const {
    Order order;
    if (depth < MIN_KILLER_DEPTH || ply >= MAX_KILLER_PLY) return order;
    const Colour computer = _engine.evaluation().scoredSide;
    for (const ChessMoveInfo* move : moves) {
        if (capturesKing(*move)) return order;
    }
    const auto isCapture = [](const ChessMoveInfo& move) {
        return move.eatenFigure != nullptr || move.pawnEatenEnPassant != nullptr;
    };
    const auto takesFromComputer = [&](const ChessMoveInfo& move) {
        const ChessFigureInfo* victim =
            move.eatenFigure != nullptr ? move.eatenFigure : move.pawnEatenEnPassant;
        return victim != nullptr && colorOf(victim->figureCurrentType) == computer;
    };
    const auto takesFromOther = [&](const ChessMoveInfo& move) {
        return isCapture(move) && !takesFromComputer(move);
    };
    // The killers are quiet moves. Captures usually lead the list, but each class below takes
    // its moves from the whole of it, so that every move is ordered once whatever the keys.
    const auto& killers = _killers[static_cast<std::size_t>(ply)];
    std::array<int, 2> killer{-1, -1};
    for (std::size_t index = 0; index < moves.size(); ++index) {
        // A dead player's one move names no cells: it matches the empty slots' key.
        if (isCapture(*moves[index]) || moves[index]->isDeadMove) continue;
        const int key = killerKey(*moves[index]);
        for (std::size_t slot = 0; slot < killers.size(); ++slot) {
            if (killers[slot] == key && killer[slot] < 0) killer[slot] = static_cast<int>(index);
        }
    }
    if (killer[1] == killer[0]) killer[1] = -1;
    const auto add = [&](std::size_t index) {
        order.at[order.size++] = static_cast<std::uint16_t>(index);
    };
    const auto isKiller = [&](std::size_t index) {
        return killer[0] == static_cast<int>(index) || killer[1] == static_cast<int>(index);
    };
    for (std::size_t index = 0; index < moves.size(); ++index) {
        if (takesFromComputer(*moves[index])) add(index);
    }
    for (const int index : killer) {
        if (index >= 0) add(static_cast<std::size_t>(index));
    }
    for (std::size_t index = 0; index < moves.size(); ++index) {
        if (!isCapture(*moves[index]) && !isKiller(index)) add(index);
    }
    for (std::size_t index = 0; index < moves.size(); ++index) {
        if (takesFromOther(*moves[index])) add(index);
    }
    assert(order.size == moves.size());
    order.reordered = true;
    return order;
}

void TrivokSearch::rememberKiller(const ChessMoveInfo& move, int ply) {
    if (move.sortOrder > 0) return;
    auto& killers = _killers[static_cast<std::size_t>(ply)];
    const int key = killerKey(move);
    if (killers[0] == key) return;
    killers[1] = killers[0];
    killers[0] = key;
}

// The engine's computer-player operations are this class's.
std::optional<ChessMoveMadeModel> TrivokEngine::makeAIMove(bool hintOnly) {
    return TrivokSearch(*this).makeAIMove(hintOnly);
}

std::optional<ChessMoveInfo> TrivokEngine::hint() {
    return TrivokSearch(*this).hint();
}

std::unique_ptr<GameEngine> TrivokEngine::makeSearchHelper() const {
    return std::make_unique<TrivokEngine>(nullptr, EngineParams{0});
}

int TrivokEngine::evalutePosition() {
    return TrivokSearch(*this).evalutePosition();
}

}  // namespace trivok
