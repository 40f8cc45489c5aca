/*
 * Plays tutorial scenes on a real three-player board, borrowing its cell views for marks and its
 * figure pictures for movement. Marked views and their indices are kept in step so that the marks
 * can be undone, and animated pictures are listed so that they can be put back. Each method that
 * draws, marks or moves relies on the board made on creation.
 */
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard3.hpp"

#include <cmath>

#include "platform/display/Image.hpp"
#include "views/gameViews/game03Items/TrivokBoard.hpp"
#include "views/gameViews/game03Items/TrivokCellView.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToArrow.hpp"

namespace trivok {

void HowToBoard3::afterCreate() {
    _imgBackBoard = TrivokBoard::create(false, 0);
    // A picture of the game, not the game: a tap on it must never reach a running game.
    _imgBackBoard->setReportsTouches(false);
    addChild(_imgBackBoard);
    setTouchable(false);
}

void HowToBoard3::showPosition(const std::vector<int>& codes) {
    // A picture that the redraw gives back to the shared pool must not go back faded out.
    for (const auto& figure : _figuresMoved)
        figure->view->setAlpha(1);
    std::vector<CellCode> cells(codes.begin(), codes.end());
    // The first position builds the field with its 12 by 12 size; later ones go through the redraw
    // of the field that is already there.
    if (_isFirstDraw) {
        _imgBackBoard->drawField(cells, FIELD_SIZE_X, FIELD_SIZE_X);
        _isFirstDraw = false;
    } else {
        _imgBackBoard->reDrawField(&cells);
    }
}

// An index without a cell view is skipped and not recorded. A cell marked twice is recorded twice,
// which only repeats its unmarking.
void HowToBoard3::markCell(int cell, Color color) {
    const auto view = _imgBackBoard->getCellViewByFieldIndex(cell);
    if (!view) return;
    // A cell that shows a mark keeps its first colour.
    if (!(view->isSelected() && view->selectedKind() == 0)) view->setSelected(true, 0, color);
    _selectedCells.push_back(view);
    _selectedIndices.push_back(cell);
}

void HowToBoard3::markArrow(int source, int target, Color square, Color arrow) {
    markCell(target, square);
    const auto from = _imgBackBoard->getCellViewByFieldIndex(source);
    const auto to = _imgBackBoard->getCellViewByFieldIndex(target);
    // The target square stays marked even when the arrow can't be drawn for want of a view or its
    // cell info.
    if (!from || !to || !from->getCellInfo() || !to->getCellInfo()) return;
    const Point a = from->getCellInfo()->getCenterPoint();
    const Point b = to->getCellInfo()->getCenterPoint();
    const double side = std::trunc(to->getCellInfo()->getSmallestSideLength());
    // The arrow hangs on the target's view, which markCell has recorded, so removeAllMarks finds
    // it there and takes it off.
    to->addShape(makeHowToArrow(side, arrow, {std::trunc(a.x), std::trunc(a.y)},
                                {std::trunc(b.x), std::trunc(b.y)}));
}

std::vector<int> HowToBoard3::markedCells() const {
    return _selectedIndices;
}

void HowToBoard3::removeAllMarks() {
    for (const auto& view : _selectedCells) {
        view->setSelected(false, 0, 1);
        view->removeShape();
    }
    _selectedCells.clear();
    _selectedIndices.clear();
}

TweenPtr HowToBoard3::animatePiece(int from, int to, double speed) {
    const auto source = _imgBackBoard->getCellViewByFieldIndex(from);
    const auto target = _imgBackBoard->getCellViewByFieldIndex(to);
    if (!source || !target || !source->getImgFigure()) return nullptr;
    const auto& figure = source->getImgFigure();
    // Unlike on the two-player board, distance plays no part: a move at speed 1 takes 0.5 s.
    const auto millis = Millis(std::lround(HowToTiming::TWEEN_SEC_BASE * speed * 1000));
    auto tween = std::make_shared<Tween>(figure->view, millis, Ease::Out);
    if (to == from) {
        tween->fadeTo(0);
    } else {
        // The target cell's point that matches the picture's place, in the source cell's frame.
        const Point shift{target->x() - source->x(), target->y() - source->y()};
        // The picture stays a child of its source cell. With the source at (100, 40) and the
        // target at (160, 10), a picture at (0, 0) glides to (60, -30).
        tween->moveTo(figure->view->x() + shift.x, figure->view->y() + shift.y);
    }
    _figuresMoved.push_back(figure);
    return tween;
}

void HowToBoard3::resetMovedPictures() {
    for (const auto& figure : _figuresMoved) {
        // The origin of its own cell is a picture's resting place, so resetting one that was
        // listed twice does no harm.
        figure->view->setPosition(0, 0);
        figure->view->setAlpha(1);
    }
    _figuresMoved.clear();
}

void HowToBoard3::clear() {
    HowToBoard::clear();
    resetMovedPictures();
}

void HowToBoard3::destroy() {
    HowToBoard::destroy();
    // Pictures go back to their places while the board still exists; it is destroyed after that.
    resetMovedPictures();
    if (_imgBackBoard) _imgBackBoard->destroy();
    removeChildren();
}

}  // namespace trivok
