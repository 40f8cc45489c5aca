#pragma once
// The opening book of chess for two: a move code is 4 digits, two for each cell of the 8 by 8
// board.

#include "engine/base/ChessOpeningsManager.hpp"

namespace trivok {

class Chess2OpeningsManager final : public ChessOpeningsManager {
  public:
    using ChessOpeningsManager::ChessOpeningsManager;
    static constexpr int MOVE_CODE_LENGTH = 4;

  protected:
    [[nodiscard]] int oneMoveLength() const override { return MOVE_CODE_LENGTH; }
};

}  // namespace trivok
