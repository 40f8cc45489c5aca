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

}  // namespace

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
    _poll.restart();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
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
    _poll.restart();
    e.searchFlags().cancelled = false;
    restartMoveSearch();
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

    for (ChessMoveInfo* move : moves) {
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
            raiseAlpha(value, alpha, move, isRoot);
            if (alpha >= beta) return alpha;
        } else {
            // A minimising node leaves a repeating move to its child, which scores it 0.
            const int value = searchAlphaBeta(depth - 1, alpha, beta, true, false, ply + 1);
            beta = std::min(beta, value);
            takeBack(*move, before);
            if (alpha >= beta) return beta;
        }
    }
    return isMax ? alpha : beta;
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
    for (ChessMoveInfo* move : captures) {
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
    if ((code & FIGURE_PAWN) == 0) return;
    std::uint8_t& pawns = line.pawnsOnColumn[at(colour)][at(columnOf(cell))];
    if (pawns > 0) ++line.twinPawns[at(colour)];
    ++pawns;
}

inline void Chess2Search::removePiece(LineTerms& line, Colour colour, CellCode code,
                                      Cell cell) const {
    line.tableSum[at(colour)] -= _tables[at(code)][cell];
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
