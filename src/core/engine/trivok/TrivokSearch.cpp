#include "core/engine/trivok/TrivokSearch.hpp"

#include <algorithm>
#include <vector>

#include "core/engine/trivok/TrivokEngine.hpp"

namespace trivok {
namespace {

bool capturesKing(const ChessMoveInfo& move) {
    return move.eatenFigure != nullptr && (move.eatenFigure->figureType & ChessCodes::FIGURE_KING);
}

}  // namespace

TrivokSearch::TrivokSearch(TrivokEngine& engine) : EngineSearch(engine), _engine(engine) {}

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
    if (hasBook()) {
        if (auto book = bookMove(hintOnly)) return book;
    }

    if (e._playersAliveCount == TrivokEngine::PLAYERS_COUNT) {
        search1MoveChechMate();
        if (e._aiMoveChosen != nullptr &&
            !e.isValidMove(_probeMove.cellFrom, _probeMove.cellTo, FIGURE_QUEEN)) {
            e._aiMoveChosen = nullptr;
        }
    }
    if (e._aiMoveChosen == nullptr) searchFromRoot(e.getDepth());
    return playChosen(hintOnly);
}

TrivokSearch::Result TrivokSearch::run(int depth) {
    prepare();
    return result(searchFromRoot(depth));
}

void TrivokSearch::prepare() {
    EngineSearch::prepare();
    _engine._evalutePosEnemy2 = _engine._currentPlayerWait2;
}

// A book that is not loaded is left unasked; a refused book move leaves the choice to the probe
// and the search.
bool TrivokSearch::hasBook() const {
    return _engine._openingsManager && _engine._openingsManager->isAvailable();
}

bool TrivokSearch::isLegal(const ChessMoveInfo& move) {
    return _engine.isValidMove(move.cellFrom, move.cellTo, FIGURE_QUEEN);
}

void TrivokSearch::search1MoveChechMate() {
    TrivokEngine& e = _engine;
    const Colour computer = e._currentPlayerMove;
    // The mate test with update false still clears the check flag of the real position.
    const bool wasCheck = e._isCheck;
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
                e._aiMoveChosen = &_probeMove;
                break;
            }
        }
    }
    e._isCheck = wasCheck;
    e.checkBeatenCells();
}

// The tree's castling tests rebuild the attack map for the positions they visit: the real
// position gets its own back, with its flag.
int TrivokSearch::searchFromRoot(int depth) {
    TrivokEngine& e = _engine;
    const std::vector<int> attacks = e._beatenCells;
    const bool attacksActual = e._isBeatenCellActual;
    const int value = searchAlphaBeta(depth, -SCORE_INFINITY, SCORE_INFINITY, COMPUTER, true, 0);
    e._beatenCells = attacks;
    e._isBeatenCellActual = attacksActual;
    return value;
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
    return evalutePosition();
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
    const Cell king = kingCell(e._currentPlayerMove);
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
        e.makeMove(move);
        if (capturesKing(*move)) {
            e.unMakeMove(move);
            return computerWins(ply);
        }
        const int value = searchAlphaBeta(depth - 1, alpha, beta, 1, false, ply + 1);
        raiseAlpha(value, alpha, move, isRoot);
        e.unMakeMove(move);
        if (alpha >= beta) return alpha;
    }
    return alpha;
}

int TrivokSearch::opponentNode(const MoveList& moves, int depth, int alpha, int beta,
                               int playerIndex, int ply) {
    TrivokEngine& e = _engine;
    for (ChessMoveInfo* move : moves) {
        e.makeMove(move);
        if (capturesKing(*move)) {
            const bool computersKing =
                colorOf(move->eatenFigure->figureCurrentType) == e._evalutePosForPlayer;
            e.unMakeMove(move);
            return computersKing ? computerLoses(ply) : computerWins(ply);
        }
        const int value =
            searchAlphaBeta(depth - 1, alpha, beta, (playerIndex + 1) % 3, false, ply + 1);
        beta = std::min(beta, value);
        e.unMakeMove(move);
        if (alpha >= beta) return beta;
    }
    return beta;
}

// The engine's computer-player operations are this class's.
std::optional<ChessMoveMadeModel> TrivokEngine::makeAIMove(bool hintOnly) {
    return TrivokSearch(*this).makeAIMove(hintOnly);
}

std::optional<ChessMoveInfo> TrivokEngine::hint() {
    return TrivokSearch(*this).hint();
}

int TrivokEngine::evalutePosition() {
    return TrivokSearch(*this).evalutePosition();
}

}  // namespace trivok
