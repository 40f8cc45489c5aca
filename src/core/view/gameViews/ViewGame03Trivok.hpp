#pragma once
// The in-game screen of chess for three: the board in its 1320 by 1133 frame, fitted between the
// panels, and a move list of three moves to a row.

#include <memory>

#include "core/model/ModelGame03Trivok.hpp"
#include "core/view/gameViews/ViewGameXXBase.hpp"
#include "core/view/gameViews/game03Items/Game03Field.hpp"

namespace trivok {

class ViewGame03Trivok : public ViewGameXXBase {
  public:
    using ViewGameXXBase::ViewGameXXBase;

    [[nodiscard]] std::shared_ptr<ModelGame03Trivok> gameModel() const;
    [[nodiscard]] int fieldSizeX() const override;
    [[nodiscard]] int fieldSizeY() const override;
    [[nodiscard]] int playersCount() const override { return 3; }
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
    std::shared_ptr<Game03Field> spField;
};

}  // namespace trivok
