#pragma once
// The computer player of chess for three: the opening book first, then a mate in one against the
// next player while all three are in the game, else a fixed-depth alpha-beta search in which the
// computer maximises its own score and both opponents minimise it, sharing one pair of bounds
// across their two levels. Leaves are scored by a static evaluation: material against the average
// of the opponents still in, per-sector piece tables, doubled pawns, heavy pieces near the weaker
// opponent's king, king safety and the bishop pair. It works on the engine's own position and
// leaves it as it found it.

#include <cstdint>
#include <optional>

#include "core/engine/base/SearchSupport.hpp"
#include "core/engine/commonObjects/ChessCodes.hpp"
#include "core/engine/commonObjects/ChessMoveMadeModel.hpp"
#include "core/engine/commonObjects/MoveList.hpp"

namespace trivok {

class TrivokEngine;

class TrivokSearch : public ChessCodes {
  public:
    // What the root of one search found: its value for the computer, the chosen move (a pool
    // record, valid until the next rewind; none when the root chose nothing) and the nodes entered.
    struct Result {
        int value = 0;
        const ChessMoveInfo* move = nullptr;
        std::int64_t nodes = 0;
        bool stopped = false;
    };

    // The depth of a hint; it stays the engine's depth afterwards.
    static constexpr int HINT_DEPTH = 4;
    // Index of the computer in the search's turn order; 1 and 2 are the players after it.
    static constexpr int COMPUTER = 0;

    explicit TrivokSearch(TrivokEngine& engine);

    // The computer's move for the player to move: the book's, the mate probe's or the search's,
    // played on the engine unless hintOnly. None when the game is over, a threefold repetition
    // stands, the search was stopped (a hint keeps its choice so far) or nothing was chosen; a
    // hint that is not a legal move is none too.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly);
    std::optional<ChessMoveInfo> hint();

    // Searches the current position to `depth` plies for the player to move, without book or
    // probe. Rewinds the move pool first.
    Result run(int depth);

    // The score of the current position for the engine's evaluated colour.
    int evalutePosition() const;

  private:
    void prepare();
    std::optional<ChessMoveMadeModel> bookMove(bool hintOnly);
    // Leaves a move of the computer that mates the next player in _probeMove (and chooses it).
    void search1MoveChechMate();
    int searchFromRoot(int depth);
    int searchAlphaBeta(int depth, int alpha, int beta, int playerIndex, bool isRoot, int ply);
    int searchAlphaBetaForceEatings(int ply);
    // The value of a node whose player has king moves only and none that escapes, or none.
    std::optional<int> kingOnlyEnd(const MoveList& moves, int playerIndex, int ply);
    int computerNode(const MoveList& moves, int depth, int alpha, int beta, bool isRoot, int ply);
    int opponentNode(const MoveList& moves, int depth, int alpha, int beta, int playerIndex,
                     int ply);
    bool isLegal(const ChessMoveInfo& move);

    // Evaluation terms.
    int materialTerm() const;
    int pieceTerms(Colour colour, Cell enemyKing) const;
    int kingAndBishopTerms(Colour colour) const;
    Colour aimedKingColour() const;
    Cell kingCell(Colour colour) const;

    TrivokEngine& _engine;
    SearchStopPoll _poll;
    // The probe's choice, kept outside the pool that the probe's generation hands back.
    ChessMoveInfo _probeMove;
};

}  // namespace trivok
