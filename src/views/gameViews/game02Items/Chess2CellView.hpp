#pragma once
// One cell of the two-player board: its mark under its figure. Never touchable; the board finds
// the cell under a touch by arithmetic.

#include <memory>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/view/SpriteEx.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"

namespace trivok {

class Chess2CellView : public SpriteEx {
  public:
    Chess2CellView();

    // The hidden mark of the cell's size, the figure's box (the central 80 %), then the code.
    void init(int col, int row, double width, double height, CellCode code);
    [[nodiscard]] CellCode cellData() const { return _cellData; }
    // An unchanged code keeps its figure; a changed one gives it back and takes another.
    void setCellData(CellCode code);
    void setSelected(bool on, int kind = 0);
    // The board's turn (0 or 1) and the face-to-face mode, which turns the upper side's pieces.
    void setFiguresBaseRotation(int turn);
    void toggleFieldFiguresFlip(bool on);
    void destroy() override;

    [[nodiscard]] const std::shared_ptr<FigureImage>& figure() const { return _imgFigure; }
    [[nodiscard]] const std::shared_ptr<Quad>& selectedView() const { return _selectedView; }
    // The figure's rotation in radians, in the board's frame.
    [[nodiscard]] double figureRotation() const { return _currentResultRotation; }

  private:
    void updateRotation();

    std::shared_ptr<FigureImage> _imgFigure;
    std::shared_ptr<Quad> _selectedView;
    Rect _imgDim;
    CellCode _cellData = ChessCodes::CELL_EMPTY;
    int _currentFieldRotation = 0;
    double _currentResultRotation = 0;
    bool _isFiguresFlipped = false;
};

}  // namespace trivok
