#pragma once
// The in-game screen of chess for three: the board in its 1320 by 1133 frame, fitted between the
// panels, and a move list of three moves to a row.

#include "model/ModelGame03Trivok.hpp"
#include "views/gameViews/ViewGameOnField.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"

namespace trivok {

class ViewGame03Trivok : public ViewGameOnField<Game03Field, ModelGame03Trivok> {
  public:
    using ViewGameOnField::ViewGameOnField;

    [[nodiscard]] int fieldSizeX() const override;
    [[nodiscard]] int fieldSizeY() const override;
    [[nodiscard]] int playersCount() const override { return 3; }
    void init() override;

  protected:
    void initChessField(const Rect& area, bool flipped, int rotation) override;
};

}  // namespace trivok
