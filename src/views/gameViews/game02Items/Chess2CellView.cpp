/*
 * Shows one board cell as a tinted mark quad with a figure picture above it. The figure is taken
 * from FigureImage by code and handed back with free() when the code changes or the cell is
 * destroyed. Its angle follows from the code's colour, the board's turn and the face-to-face flip,
 * and is stored so that a figure arriving later gets it too.
 */
#include "views/gameViews/game02Items/Chess2CellView.hpp"

#include <numbers>

#include "framework/shared/GamePallete.hpp"

namespace trivok {

Chess2CellView::Chess2CellView() {
    setTouchable(false);
}

void Chess2CellView::init(int /*col*/, int /*row*/, double width, double height, CellCode code) {
    _selectedView = std::make_shared<Quad>(width, height);
    _selectedView->setVisible(false);
    _selectedView->setTouchable(false);
    addChild(_selectedView);
    _imgDim = {0.1 * width, 0.1 * height, 0.8 * width, 0.8 * height};
    setCellData(code);
}

void Chess2CellView::setCellData(CellCode code) {
    // An empty cell holds no figure, so a repeated CELL_EMPTY passes this test and leaves at the
    // check below.
    if (code == _cellData && _imgFigure) return;
    _cellData = code;
    if (_imgFigure) std::exchange(_imgFigure, nullptr)->free();
    if (code <= ChessCodes::CELL_EMPTY) return;
    _imgFigure = FigureImage::getImageByIntCode(code);
    // Only with the flip on does the piece's colour affect the angle; otherwise the stored one
    // still holds.
    if (_isFiguresFlipped) updateRotation();
    _imgFigure->view->setRotation(_currentResultRotation);
    addAndFitItemIntoBounds(_imgDim, _imgFigure->view);
}

void Chess2CellView::setSelected(bool on, int kind) {
    if (!_selectedView) return;
    _selectedView->setVisible(on);
    if (!on) return;
    _selectedView->setColor(GamePallete::getChess2SelectCellColor(kind));
    _selectedView->setAlpha(GamePallete::getChess2SelectCellAlpha(kind));
}

void Chess2CellView::setFiguresBaseRotation(int turn) {
    _currentFieldRotation = turn;
    updateRotation();
}

void Chess2CellView::toggleFieldFiguresFlip(bool on) {
    _isFiguresFlipped = on;
    updateRotation();
}

void Chess2CellView::updateRotation() {
    // The base cancels the board's turn; face to face, the side at the top of the screen turns
    // round to face the player across the device.
    double rotation = _currentFieldRotation == 1 ? std::numbers::pi : 0;
    const bool atTop = (_currentFieldRotation == 1 && (_cellData & ChessCodes::COLOR_WHITE)) ||
                       (_currentFieldRotation == 0 && (_cellData & ChessCodes::COLOR_BLACK));
    // At turn 1 with the flip on, black gets pi, which cancels the board's turn, while white gets
    // 2 pi and so appears upside down at the top.
    if (_isFiguresFlipped && _cellData > 0 && atTop) rotation += std::numbers::pi;
    _currentResultRotation = rotation;
    if (_imgFigure) _imgFigure->view->setRotation(rotation);
}

void Chess2CellView::destroy() {
    if (_imgFigure) std::exchange(_imgFigure, nullptr)->free();
    removeChildren();
    _selectedView.reset();
    SpriteEx::destroy();
}

}  // namespace trivok
