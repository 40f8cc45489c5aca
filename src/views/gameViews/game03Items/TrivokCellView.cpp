/*
 * Shows one cell: its figure, scaled by distance from the board's middle and turned to suit the
 * players, with the selection marks and an optional extra shape beneath it. The scale rests on a
 * box around the cell centres that all views share, so initCellInfo must run for the whole board
 * before the first init, which fixes the middle and the radius. After that setCellData swaps the
 * figure, while changes of turn or flip go through updateRotation.
 */
#include "views/gameViews/game03Items/TrivokCellView.hpp"

#include <cmath>
#include <map>

#include "framework/shared/GamePallete.hpp"
#include "framework/utils/MathUtil.hpp"
#include "platform/display/Image.hpp"
#include "views/gameViews/game03Items/PolygonCoverage.hpp"

namespace trivok {

namespace {

// Base rotation by the holder's turn (it cancels the holder's own), in degrees.
constexpr double BASE_DEGREES[] = {0, -240, -120};
// Face to face: by turn, the colours at offsets 0, +120 and -120 degrees.
constexpr Colour FACING[3][3] = {
    {ChessCodes::COLOR_WHITE, ChessCodes::COLOR_RED, ChessCodes::COLOR_BLACK},
    {ChessCodes::COLOR_RED, ChessCodes::COLOR_BLACK, ChessCodes::COLOR_WHITE},
    {ChessCodes::COLOR_BLACK, ChessCodes::COLOR_WHITE, ChessCodes::COLOR_RED},
};
// Indexed together with the columns of FACING.
constexpr double FACING_DEGREES[] = {0, 120, -120};

// The outline of a cell as a white picture with smooth edges, in picture units, kept per cell:
// every board shares the one geometry, and a mark's colour is the picture's tint.
struct Mask {
    TexturePtr texture;
    Point offset;  // the picture's top-left corner from the cell's centre
};
// The key is the grid index alone. The returned reference stays valid as more masks are added,
// because a std::map does not move its entries.
const Mask& maskOf(const TrivokCellVO& cell) {
    static std::map<int, Mask> masks;
    auto found = masks.find(cell.index);
    if (found != masks.end()) return found->second;
    const auto& ring = cell.getPolyEnclosed();
    double l = ring[0].x, t = ring[0].y, r = l, b = t;
    for (const Point& p : ring) {
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    // Edges fade half a pixel outside the outline, so the picture gets a spare pixel on each side:
    // an outline from x 10.4 to 50.2 gives left 9 and width 43, which is pixels 9 to 51.
    const int left = int(std::floor(l)) - 1, top = int(std::floor(t)) - 1;
    const int width = int(std::ceil(r)) + 1 - left, height = int(std::ceil(b)) + 1 - top;
    const auto cover = PolygonCoverage::coverage(ring, left, top, width, height);
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float a = cover[std::size_t(y * width + x)];
            // Coverage goes into alpha alone: 0.5 becomes 128.
            picture.setPixel(x, y, {255, 255, 255, std::uint8_t(std::lround(a * 255))});
        }
    }
    const Point c = cell.getCenterPoint();
    return masks[cell.index] = {Texture::fromBitmap(picture), {left - c.x, top - c.y}};
}

}  // namespace

TrivokCellView::TrivokCellView() {
    setTouchable(false);
}

TrivokCellView::CellsBox& TrivokCellView::cellsBox() {
    static CellsBox box;
    return box;
}

void TrivokCellView::initCellInfo(std::shared_ptr<const TrivokCellVO> cell) {
    _cellInfo = std::move(cell);
    if (!_cellInfo) return;
    const Point c = _cellInfo->getCenterPoint();
    CellsBox& box = cellsBox();
    // The first centre starts an empty box and later ones stretch it: (100, 50) and then (40, 90)
    // give x 40, y 50, width 60, height 40.
    if (!box.rect) {
        box.rect = Rect{c.x, c.y, 0, 0};
        return;
    }
    Rect& r = *box.rect;
    const double left = std::min(r.x, c.x), top = std::min(r.y, c.y);
    r = {left, top, std::max(r.right(), c.x) - left, std::max(r.bottom(), c.y) - top};
}

void TrivokCellView::init(CellCode code) {
    CellsBox& box = cellsBox();
    // Done once for all views; centres added to the box later no longer move the middle or the
    // radius.
    if (!box.center && box.rect) {
        const Rect& r = *box.rect;
        box.center = Point{r.x + r.width / 2, r.y + r.height / 2};
        box.bigRadius = std::max(r.width / 2, r.height / 2);
    }
    if (_cellInfo && box.center) {
        const Point c = _cellInfo->getCenterPoint();
        // Must be known before setCellData, whose figureScale reads it.
        _distanceFromCenterBoard = std::hypot(c.x - box.center->x, c.y - box.center->y);
    }
    setCellData(code);
}

double TrivokCellView::figureScale() const {
    const double radius = cellsBox().bigRadius;
    // No radius yet, or a single cell: this also avoids dividing by zero. Otherwise the share is 1
    // at the middle and 0 at the radius, so a distance of 100 with radius 400 gives 0.75.
    if (radius <= 0) return FIGURE_SCALE_CENTRE;
    return MathUtil::interpolate(FIGURE_SCALE_EDGE, FIGURE_SCALE_CENTRE,
                                 1 - _distanceFromCenterBoard / radius);
}

void TrivokCellView::setCellData(CellCode code) {
    // An unchanged code keeps its figure; a code without a figure falls through and ends at the
    // empty test below.
    if (code == _cellData && _imgFigure) return;
    _cellData = code;
    if (_imgFigure) std::exchange(_imgFigure, nullptr)->free();
    if (code <= ChessCodes::CELL_EMPTY) return;
    _imgFigure = FigureImage::getImageByIntCode(code);
    _imgFigure->view->setScale(figureScale());
    // When flipped, the angle depends on the figure's colour, so a new code needs a new angle;
    // otherwise the kept one still holds.
    if (_isFiguresFlipped) updateRotation();
    _imgFigure->view->setRotation(_currentResultRotation);
    addChild(_imgFigure->view);
}

// Needs _cellInfo, which setSelected checks first. The offset is from the cell's centre, where the
// board places this view.
NodePtr TrivokCellView::makeMarkShape(Color color) const {
    const Mask& mask = maskOf(*_cellInfo);
    auto shape = std::make_shared<Image>(mask.texture);
    shape->setPosition(mask.offset.x, mask.offset.y);
    shape->setColor(color);
    shape->setTouchable(false);
    shape->setVisible(false);
    return shape;
}

void TrivokCellView::setSelected(bool on, int kind, std::optional<Color> color) {
    // A repeat of the same state and kind ends here, whatever colour is passed.
    if (on == _isSelected && kind == _isSelectedType) return;
    _isSelected = on, _isSelectedType = kind;
    if (!_selectedView) _selectedView.emplace();
    // Hiding all the shapes first means that at most one kind shows at a time.
    for (const NodePtr& shape : *_selectedView) {
        if (shape) shape->setVisible(false);
    }
    if (kind < 0 || kind >= MARK_KINDS || !_cellInfo) return;
    NodePtr& shape = (*_selectedView)[std::size_t(kind)];
    // A shape in a caller's colour is not reused: it is dropped and, when switching on, made again
    // in the colour given.
    if (color && shape) {
        removeChild(shape);
        shape.reset();
    }
    if (color && !on) return;
    if (!shape) {
        shape = makeMarkShape(color.value_or(GamePallete::getTrivokSelectCellColor(kind)));
        // Index 0 puts the mark beneath the figure and the extra shape.
        addChildAt(shape, 0);
    }
    shape->setVisible(on);
    if (!color) shape->setAlpha(GamePallete::getTrivokSelectCellAlpha(kind));
}

NodePtr TrivokCellView::markShape(int kind) const {
    if (!_selectedView || kind < 0 || kind >= MARK_KINDS) return nullptr;
    return (*_selectedView)[std::size_t(kind)];
}

void TrivokCellView::addShape(const NodePtr& shape) {
    removeShape();
    if (!shape) return;
    _additionalShape = shape;
    bool markAtBottom = false;
    if (numChildren() > 0 && _selectedView) {
        // A mark at the very bottom stays there and the shape goes just above it, still under the
        // figure.
        for (const NodePtr& mark : *_selectedView)
            markAtBottom |= mark && mark == childAt(0);
    }
    addChildAt(shape, markAtBottom ? 1 : 0);
}

void TrivokCellView::removeShape() {
    if (_additionalShape) removeChild(std::exchange(_additionalShape, nullptr));
}

void TrivokCellView::setFiguresBaseRotation(int turn) {
    // Brings any turn into 0..2, as it indexes the rotation tables: -1 becomes 2 and 4 becomes 1.
    _currentFieldRotation = ((turn % 3) + 3) % 3;
    updateRotation();
}

void TrivokCellView::toggleFieldFiguresFlip(bool on) {
    _isFiguresFlipped = on;
    updateRotation();
}

void TrivokCellView::updateRotation() {
    const int turn = _currentFieldRotation;
    double degrees = BASE_DEGREES[turn];
    if (_isFiguresFlipped) {
        // At turn 1 a red figure stays at -240 degrees and a black one gets -240 + 120 = -120.
        // With the board itself turned by 240, they end at 0 and 120 on screen. An empty cell
        // keeps the base angle.
        for (int k = 0; k < 3; ++k) {
            if (_cellData > 0 && (_cellData & FACING[turn][k])) {
                degrees += FACING_DEGREES[k];
                break;
            }
        }
    }
    _currentResultRotation = MathUtil::degreesToRadians(degrees);
    if (_imgFigure) _imgFigure->view->setRotation(_currentResultRotation);
}

void TrivokCellView::destroy() {
    // The figure is given back through free() before the children go; the shared box and masks
    // stay for other views.
    if (_imgFigure) std::exchange(_imgFigure, nullptr)->free();
    removeChildren();
    _selectedView.reset();
    _additionalShape.reset();
    SpriteEx::destroy();
}

}  // namespace trivok
