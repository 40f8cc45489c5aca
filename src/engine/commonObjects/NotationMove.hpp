#pragma once
// The short text of one played move for the move list ("e4", "Nbd2", "ed", "e8Q", "0-0-0") and
// its mark of check, mate or stalemate. Subclasses name the cells of one board and its castling
// sides; create() builds the text once the subclass exists, since a constructor cannot reach the
// subclass's naming.

#include <memory>
#include <span>
#include <string>

#include "engine/commonObjects/ChessCodes.hpp"

namespace trivok {

class ChessMoveInfo;

class NotationMove {
  public:
    virtual ~NotationMove() = default;

    // moverMoves: the pseudo-legal moves of the side to move before the move, in generator order.
    template <class Notation>
    static std::shared_ptr<NotationMove> create(const ChessMoveInfo& move,
                                                std::span<ChessMoveInfo* const> moverMoves) {
        std::shared_ptr<NotationMove> notation = std::make_shared<Notation>();
        notation->build(move, moverMoves);
        return notation;
    }

    // Takes "#", "=" or "+" from the strongest bit of the record's moveCheckStatus; with none of
    // them the mark stays as it was.
    void updateCheckOrMate(const ChessMoveInfo& move);
    // "-" for a dead move; else the text and its mark.
    std::string toString() const;

  protected:
    // Bits of the disambiguation flags.
    static constexpr int WRITE_RANK = 1;
    static constexpr int WRITE_FILE = 2;

    int getMovesCollisionsFlag(const ChessMoveInfo& move,
                               std::span<ChessMoveInfo* const> moverMoves) const;
    static std::string getFigureString(PieceBit figure);

    // "0-0" or "0-0-0".
    virtual std::string getCastlingMove(const ChessMoveInfo& move) const = 0;
    // The file letter and the rank number of a cell.
    virtual std::string getXString(Cell cell) const = 0;
    virtual std::string getYString(Cell cell) const = 0;

  private:
    void build(const ChessMoveInfo& move, std::span<ChessMoveInfo* const> moverMoves);
    std::string getPawnMove(const ChessMoveInfo& move) const;
    std::string getPawnEatMove(const ChessMoveInfo& move, int flags) const;
    std::string getFigureMove(const ChessMoveInfo& move, int flags) const;
    static std::string promotionLetter(const ChessMoveInfo& move);

    bool _isDead = false;
    std::string _strMove;
    std::string _strMovePostfix;
};

}  // namespace trivok
