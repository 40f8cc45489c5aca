/*
 * Wraps a search: prepare clears the engine's search state, then a move comes from the book or
 * from the root's choice. That choice lives in the engine and _chosen refers to it, so raiseAlpha
 * and playChosen work on the same pointer.
 */
#include "core/engine/base/EngineSearch.hpp"

#include "core/engine/base/GameEngine.hpp"

namespace trivok {

EngineSearch::EngineSearch(GameEngine& engine)
    : _poll(engine.funcCheckStopAI, engine._isAiMoveCancel),
      _game(engine),
      _chosen(engine._aiMoveChosen) {}

std::optional<ChessMoveInfo> EngineSearch::hint() {
    _game.setDepth(HINT_DEPTH);
    auto made = makeAIMove(true);
    if (!made) return std::nullopt;
    return made->move;
}

void EngineSearch::prepare() {
    GameEngine& e = _game;
    _poll.restart();
    e._aiMoveChosen = nullptr;
    e._isAiMoveCancel = false;
    e._evalutePosForPlayer = e._currentPlayerMove;
    e._evalutePosEnemy1 = e._currentPlayerWait1;
    // The last choice points into this pool, so it was cleared above before the rewind.
    ChessMoveInfo::reset();
}

std::optional<ChessMoveMadeModel> EngineSearch::bookMove(bool hintOnly) {
    GameEngine& e = _game;
    if (!e._openingsManager) return std::nullopt;
    const auto cells = e._openingsManager->getRandomContinuation(e._getPositionCode());
    if (!cells) return std::nullopt;
    // Only the two cells are filled in; the other fields keep their defaults.
    if (hintOnly) {
        ChessMoveInfo move;
        move.cellFrom = cells->first;
        move.cellTo = cells->second;
        return ChessMoveMadeModel{move};
    }
    if (!e.makeUserMove(cells->first, cells->second, FIGURE_QUEEN)) return std::nullopt;
    return ChessMoveMadeModel{*e.getLastMoveObject()};
}

std::optional<ChessMoveMadeModel> EngineSearch::playChosen(bool hintOnly) {
    GameEngine& e = _game;
    const ChessMoveInfo* move = e._aiMoveChosen;
    if (move == nullptr) return std::nullopt;
    // A stopped search may still give a hint if its move is legal, but it never plays one.
    if (hintOnly) {
        if (!isLegal(*move)) return std::nullopt;
        return ChessMoveMadeModel{*move};
    }
    if (e._isAiMoveCancel) return std::nullopt;
    // The user move rewinds the pool: take the cells first.
    const Cell from = move->cellFrom;
    const Cell to = move->cellTo;
    if (!e.makeUserMove(from, to, FIGURE_QUEEN)) return std::nullopt;
    return ChessMoveMadeModel{*e.getLastMoveObject()};
}

EngineSearch::Result EngineSearch::result(int value) const {
    return Result{value, _game._aiMoveChosen, _poll.nodes(), _game._isAiMoveCancel};
}

}  // namespace trivok
