#pragma once
// The in-game screen of chess for two: a square board centred between the panels, and a move
// list of two moves to a row.

#include <memory>

#include "core/model/ModelGame02Chess2.hpp"
#include "core/view/gameViews/ViewGameXXBase.hpp"
#include "core/view/gameViews/game02Items/Game02Field.hpp"

namespace trivok {

class ViewGame02Chess2 : public ViewGameXXBase {
  public:
    using ViewGameXXBase::ViewGameXXBase;

    [[nodiscard]] std::shared_ptr<ModelGame02Chess2> gameModel() const;
    [[nodiscard]] int fieldSizeX() const override;
    [[nodiscard]] int fieldSizeY() const override;
    [[nodiscard]] int playersCount() const override { return 2; }
    [[nodiscard]] std::shared_ptr<SpriteEx> fieldView() const override { return spField; }
    void init() override;
    void show() override;
    void destroy() override;

  protected:
    void initChessField(const Rect& area, bool flipped, int rotation) override;
    void fieldSelectCell(int x, int y, const std::vector<int>* targets = nullptr) override;
    void fieldSelectCellLastMove(const std::vector<int>* cells = nullptr) override;
    void fieldSelectCellHint(const std::vector<int>* cells = nullptr) override;
    void reDrawField(int rotation = -1) override;
    void toggleFieldRotation() override;
    void toggleFieldFiguresFlip(bool flipped) override;

  private:
    std::shared_ptr<Game02Field> spField;
};

}  // namespace trivok
