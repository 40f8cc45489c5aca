#pragma once
// The tutorial board of chess for three: a real three-player board that takes no touches, with
// the marks of its own cell views and the pieces' pictures moved within their cells.

#include <memory>
#include <vector>

#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard.hpp"

namespace trivok {

class FigureImage;
class TrivokBoard;
class TrivokCellView;

class HowToBoard3 : public HowToBoard {
  public:
    static constexpr int FIELD_SIZE_X = 12;

    void afterCreate() override;
    void clear() override;
    void destroy() override;

    [[nodiscard]] std::vector<int> markedCells() const override;
    [[nodiscard]] const std::shared_ptr<TrivokBoard>& board() const { return _imgBackBoard; }
    [[nodiscard]] const std::vector<std::shared_ptr<FigureImage>>& figuresMoved() const {
        return _figuresMoved;
    }

  protected:
    void showPosition(const std::vector<int>& codes) override;
    void markCell(int cell, Color color) override;
    void markArrow(int source, int target, Color square, Color arrow) override;
    void removeAllMarks() override;
    TweenPtr animatePiece(int from, int to, double speed) override;
    void resetMovedPictures() override;

  private:
    std::shared_ptr<TrivokBoard> _imgBackBoard;
    bool _isFirstDraw = true;
    std::vector<std::shared_ptr<TrivokCellView>> _selectedCells;
    std::vector<int> _selectedIndices;
    std::vector<std::shared_ptr<FigureImage>> _figuresMoved;
};

}  // namespace trivok
