/*
 * Draws the board as one tinted picture with a view per cell on top, and turns a touch into a grid
 * cell. The geometry takes its size from the picture when the board is made; drawField then builds
 * the views, and later redraws, turns, flips and marks reach them through _cellViews. That list is
 * indexed like the engine's field and holds null where the grid has no cell, so the loops test
 * each entry.
 */
#include "views/gameViews/game03Items/TrivokBoard.hpp"

#include <string>

#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/MathUtil.hpp"
#include "model/AssetLib.hpp"

namespace trivok {

namespace {

// Darker by `amount` (0 to 1) as a share of each channel, so the light cells stay light.
ColorMatrix darker(float amount) {
    // With 0.16, k is 0.84 and a channel of 200 becomes 168; the last row leaves alpha as it is.
    const float k = 1 - amount;
    return ColorMatrix(
        ColorMatrix::Values{k, 0, 0, 0, 0, 0, k, 0, 0, 0, 0, 0, k, 0, 0, 0, 0, 0, 1, 0});
}

// The cells picture's tint per colour scheme: the wood as drawn; meadow green (hue turned 50
// degrees, a little less saturated, 16 % darker), near the two-player board's green; grey.
std::optional<ColorMatrix> schemeFilter(int scheme) {
    if (scheme <= 0) return std::nullopt;
    if (scheme == 1) {
        return darker(0.16f).after(
            ColorMatrix::saturation(-0.08).after(ColorMatrix::hue(MathUtil::degreesToRadians(50))));
    }
    return ColorMatrix::saturation(-1);
}

}  // namespace

// The constructor alone leaves the picture and the geometry null, and W(), H() and drawField
// dereference the geometry, so a board has to be made here.
std::shared_ptr<TrivokBoard> TrivokBoard::create(bool isFiguresFlipped, int rotation) {
    auto board = std::make_shared<TrivokBoard>(isFiguresFlipped, rotation);
    board->init();
    return board;
}

TrivokBoard::TrivokBoard(bool isFiguresFlipped, int /*rotation*/)
    : _isFiguresFlipped(isFiguresFlipped) {}

void TrivokBoard::init() {
    _imgBoard = AssetLib::getImage(CELLS_PICTURE);
    _imgBoard->setTouchable(false);
    addChild(_imgBoard);
    onCellColorsChanged();
    // Without the picture (a placeholder shows) the cells keep the size they are drawn for.
    const bool real = AssetLib::getTexture(CELLS_PICTURE) != nullptr;
    _geometry = std::make_unique<TrivokBoardGeometry>(
        real ? _imgBoard->width() : TrivokBoardGeometry::PICTURE_WIDTH,
        real ? _imgBoard->height() : TrivokBoardGeometry::PICTURE_HEIGHT);
}

// A field of 144 codes gives 96 views and 48 null entries, as the geometry returns null for an
// index without a cell.
void TrivokBoard::drawField(const std::vector<CellCode>& field, int /*cols*/, int /*rows*/) {
    _field = field;
    _cellViews.assign(field.size(), nullptr);
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        const auto cell = _geometry->cell(int(i));
        if (!cell) continue;
        auto view = std::make_shared<TrivokCellView>();
        // Turn and flip go in before the view's init, so that the first figure is already made
        // with the right rotation.
        view->setFiguresBaseRotation(_currentRotation);
        view->toggleFieldFiguresFlip(_isFiguresFlipped);
        const Point c = cell->getCenterPoint();
        view->setPosition(c.x, c.y);
        view->initCellInfo(cell);
        _cellViews[i] = view;
        addChild(view);
    }
    // Only now does every view know all the centres, which fix the figures' scale.
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        if (_cellViews[i]) _cellViews[i]->init(_field[i]);
    }
    if (!_reportsTouches) {
        setClickable(false);
        return;
    }
    // The transparent quad takes touches over the whole picture, including the corners outside the
    // hexagon; onFieldMouseDown drops those.
    const auto hit = createQuad(0, 0, W(), H(), BLACK, 0);
    const auto self = std::static_pointer_cast<TrivokBoard>(shared_from_this());
    externalListerens = std::make_shared<CallbackList>(
        CallbackList::TouchCallback(self, &TrivokBoard::onFieldMouseDown));
    setClickable(true, {hit});
}

void TrivokBoard::reDrawField(const std::vector<CellCode>* field) {
    if (field) _field = *field;
    for (std::size_t i = 0; i < _cellViews.size(); ++i) {
        // If the new field is shorter than the list of views, the cells past its end keep their
        // figures.
        if (_cellViews[i] && i < _field.size()) _cellViews[i]->setCellData(_field[i]);
    }
}

void TrivokBoard::setFiguresBaseRotation(int turn) {
    _currentRotation = turn;
    for (const auto& view : _cellViews) {
        if (view) view->setFiguresBaseRotation(turn);
    }
}

void TrivokBoard::toggleFieldFiguresFlip(bool on) {
    _isFiguresFlipped = on;
    for (const auto& view : _cellViews) {
        if (view) view->toggleFieldFiguresFlip(on);
    }
}

void TrivokBoard::selectCell(int col, int row, const std::vector<int>* targets) {
    if (col == -1 && row == -1) {
        _marks.clearSelection(marker());
        return;
    }
    // Column 3 of row 7 is index 87. Null targets are passed as an empty span.
    _marks.select(marker(), row * TrivokBoardGeometry::FIELD_CELLS + col,
                  targets ? std::span<const int>(*targets) : std::span<const int>());
}

void TrivokBoard::selectCellLastMove(const std::vector<int>* cells) {
    cells ? _marks.setLastMoves(marker(), *cells) : _marks.clearLastMoves(marker());
}

void TrivokBoard::selectCellHint(const std::vector<int>* cells) {
    cells ? _marks.setHint(marker(), *cells) : _marks.clearHint(marker());
}

CellMarks::Show TrivokBoard::marker() const {
    // The callback holds its own copy of the view list, so it is made afresh for each call and
    // sees the views that exist then.
    return [views = _cellViews](int cell, int kind) {
        if (cell < 0 || cell >= int(views.size()) || !views[std::size_t(cell)]) {
            Log::warn("TrivokBoard :: marker :: no cell ", cell, " on the board");
            return;
        }
        const auto& view = views[std::size_t(cell)];
        kind == CellMarks::NONE ? view->setSelected(false) : view->setSelected(true, kind);
    };
}

void TrivokBoard::onCellColorsChanged() {
    _imgBoard->setFilter(schemeFilter(GamePallete::curCellsColorsIndex));
}

void TrivokBoard::onFiguresFree() {
    // _field is left alone here, so onFiguresRedraw can bring the same figures back.
    for (const auto& view : _cellViews) {
        if (view) view->setCellData(ChessCodes::CELL_EMPTY);
    }
}

void TrivokBoard::onFiguresRedraw() {
    reDrawField();
}

std::shared_ptr<TrivokCellView> TrivokBoard::getCellViewByFieldIndex(int index) const {
    if (index < 0 || index >= int(_cellViews.size())) return nullptr;
    return _cellViews[std::size_t(index)];
}

void TrivokBoard::onFieldMouseDown(const Touch& touch) {
    // The board's own frame undoes the holder's scale and turn.
    const Point q = touch.location(*this);
    // A point exactly on the outline is not Inside and is dropped too.
    if (MathUtil::isPointInPolygon(q, _geometry->perimeterPoints()) != PolygonHit::Inside) {
        Log::log("TrivokBoard :: click out of bounds");
        return;
    }
    const auto cell = _geometry->getCellInfoByPoint(q);
    if (!cell) {
        Log::log("TrivokBoard :: cant find the cell. ", q.x, q.y);
        return;
    }
    // Stored before the dispatch, so a listener that reads mouseDownInfo finds this touch. The
    // point is in picture units, the cell a grid column and row.
    mouseDownInfo = {q, cell->x(), cell->y()};
    std::vector<FieldMouseDownInfo> info{mouseDownInfo};
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_MOUSEDOWN, info);
}

void TrivokBoard::destroy() {
    // The views release their figures before the list that reaches them is emptied.
    for (const auto& view : _cellViews) {
        if (view) view->destroy();
    }
    _cellViews.clear();
    _field.clear();
    removeChildren();
    SpriteEx::destroy();
}

}  // namespace trivok
