#pragma once
// The tutorial board of chess for two: 8 by 8 cells of 62.5 units that it draws itself, a layer
// of marks, and a piece view on each occupied cell of the position shown last.

#include <map>
#include <memory>

#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard.hpp"

namespace trivok {

class Chess2CellView;
class QuadBatch;

class HowToBoard2 : public HowToBoard {
  public:
    static constexpr double W = 500;
    static constexpr double H = 500;
    static constexpr int FIELD_SIZE_X = 8;
    static constexpr double QUAD_SIZE = W / FIELD_SIZE_X;

    void afterCreate() override;
    void clear() override;
    void destroy() override;

    [[nodiscard]] std::vector<int> markedCells() const override { return _marked; }
    [[nodiscard]] const std::map<int, std::shared_ptr<Chess2CellView>>& figures() const {
        return _figures;
    }
    // The glide of a piece from one cell to another at speed 1, in seconds.
    [[nodiscard]] static double moveSeconds(int from, int to);

  protected:
    void showPosition(const std::vector<int>& codes) override;
    void markCell(int cell, Color color) override;
    void markArrow(int source, int target, Color square, Color arrow) override;
    void removeAllMarks() override;
    TweenPtr animatePiece(int from, int to, double speed) override;

  private:
    void dropFigures();

    std::shared_ptr<QuadBatch> _spCellsBack;
    std::shared_ptr<Node> _spSelects;
    std::map<int, std::shared_ptr<Chess2CellView>> _figures;
    std::vector<int> _marked;
};

}  // namespace trivok
