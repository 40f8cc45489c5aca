#pragma once
// What the in-game screens of both game forms share: each holds its own board view, `Field`, and
// passes the game flow's board operations on to it, and reads the game model as its own `Model`.
// A form adds the board's size and player count and the board's place between the panels.
// Built for the two forms only (ViewGameOnField.cpp).

#include <memory>
#include <vector>

#include "views/gameViews/ViewGameXXBase.hpp"

namespace trivok {

template <class Field, class Model>
class ViewGameOnField : public ViewGameXXBase {
  public:
    using ViewGameXXBase::ViewGameXXBase;

    [[nodiscard]] std::shared_ptr<Model> gameModel() const;
    [[nodiscard]] std::shared_ptr<SpriteEx> fieldView() const override { return spField; }
    void show() override;
    void destroy() override;

  protected:
    void fieldSelectCell(int x, int y, const std::vector<int>* targets = nullptr) override;
    void fieldSelectCellLastMove(const std::vector<int>* cells = nullptr) override;
    void fieldSelectCellHint(const std::vector<int>* cells = nullptr) override;
    // Redraws the board and the move list.
    void reDrawField(int rotation = -1) override;
    void toggleFieldRotation() override;
    void toggleFieldFiguresFlip(bool flipped) override;

    // Made by the form's initChessField.
    std::shared_ptr<Field> spField;
};

}  // namespace trivok
