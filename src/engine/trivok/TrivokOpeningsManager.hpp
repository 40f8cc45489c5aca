#pragma once
// The opening book of chess for three: a move code is 6 digits, three for each cell of the 12 by
// 12 grid.

#include "engine/base/ChessOpeningsManager.hpp"

namespace trivok {

class TrivokOpeningsManager final : public ChessOpeningsManager {
  public:
    using ChessOpeningsManager::ChessOpeningsManager;
    static constexpr int MOVE_CODE_LENGTH = 6;

  protected:
    [[nodiscard]] int oneMoveLength() const override { return MOVE_CODE_LENGTH; }
};

}  // namespace trivok
