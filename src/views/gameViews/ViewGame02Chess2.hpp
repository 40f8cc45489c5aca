#pragma once
// The in-game screen of chess for two: a square board centred between the panels, and a move
// list of two moves to a row.

#include "model/ModelGame02Chess2.hpp"
#include "views/gameViews/ViewGameOnField.hpp"
#include "views/gameViews/game02Items/Game02Field.hpp"

namespace trivok {

class ViewGame02Chess2 : public ViewGameOnField<Game02Field, ModelGame02Chess2> {
  public:
    using ViewGameOnField::ViewGameOnField;

    [[nodiscard]] int fieldSizeX() const override;
    [[nodiscard]] int fieldSizeY() const override;
    [[nodiscard]] int playersCount() const override { return 2; }
    void init() override;

  protected:
    void initChessField(const Rect& area, bool flipped, int rotation) override;
};

}  // namespace trivok
