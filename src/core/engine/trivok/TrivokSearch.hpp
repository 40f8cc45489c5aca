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

#include "core/engine/base/EngineSearch.hpp"
#include "core/engine/commonObjects/MoveList.hpp"

namespace trivok {

class TrivokEngine;

class TrivokSearch final : public EngineSearch {
  public:
    // Index of the computer in the search's turn order; 1 and 2 are the players after it.
    static constexpr int COMPUTER = 0;

    explicit TrivokSearch(TrivokEngine& engine);

    // The computer's move for the player to move: the book's, the mate probe's or the search's,
    // played on the engine unless hintOnly. None when the game is over, a threefold repetition
    // stands, the search was stopped (a hint keeps its choice so far) or nothing was chosen; a
    // hint that is not a legal move is none too.
    std::optional<ChessMoveMadeModel> makeAIMove(bool hintOnly) override;

    // Searches the current position to `depth` plies for the player to move, without book or
    // probe. Rewinds the move pool first.
    Result run(int depth);

    // The score of the current position for the engine's evaluated colour.
    int evalutePosition() const;

  private:
    // The base's reset, with the second opponent evaluated too.
    void prepare();
    bool hasBook() const;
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
    bool isLegal(const ChessMoveInfo& move) override;
    static int computerLoses(int ply);
    static int computerWins(int ply);

    // Evaluation terms.
    int materialTerm() const;
    int pieceTerms(Colour colour, Cell enemyKing) const;
    int kingAndBishopTerms(Colour colour) const;
    Colour aimedKingColour() const;
    Cell kingCell(Colour colour) const;

    TrivokEngine& _engine;
    // The probe's choice, kept outside the pool that the probe's generation hands back.
    ChessMoveInfo _probeMove;
};

}  // namespace trivok
