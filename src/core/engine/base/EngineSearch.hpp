#pragma once
// What the computer players of both engines share around their trees: the per-search reset, the
// opening book's move, the root's keeping of its choice, and turning that choice into a played
// move or a hint. Each engine's search class derives from it and owns its tree and evaluation.

#include <cstdint>
#include <optional>

#include "core/engine/base/SearchSupport.hpp"
#include "core/engine/commonObjects/ChessCodes.hpp"
#include "core/engine/commonObjects/ChessMoveMadeModel.hpp"

namespace trivok {

class GameEngine;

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
    ~EngineSearch() = default;
    EngineSearch(const EngineSearch&) = delete;
    EngineSearch& operator=(const EngineSearch&) = delete;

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

    SearchStopPoll _poll;

  private:
    GameEngine& _game;
    // The engine's record of the root's choice.
    const ChessMoveInfo*& _chosen;
};

}  // namespace trivok
