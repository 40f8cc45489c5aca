/*
 * Builds the square two-player board as one body sprite holding the colour quads, the wood grain,
 * the cell views and the frame, so that a half turn of the body moves them all together. The cells
 * and the frame are then turned back individually to stay upright. Position codes are kept here
 * and passed down to the cells, marks go through CellMarks, and a press on the body leaves as a
 * column and row on the event bus. The bounds must be set before the board is drawn, since every
 * size derives from them.
 */
#include "views/gameViews/game02Items/Game02Field.hpp"

#include <algorithm>
#include <numbers>

#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

// Registration needs the shared pointer, which does not exist yet inside the constructor; a board
// made without this factory hears none of the three events.
std::shared_ptr<Game02Field> Game02Field::create(bool isFiguresFlipped, int rotation) {
    auto field = std::make_shared<Game02Field>(isFiguresFlipped, rotation);
    EVENTS& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_CELLS_COLORS_CHANGED, field, &Game02Field::onCellColorsChanged);
    bus.listen(EVENTS::ev_FIGURES_FREE, field, &Game02Field::onFiguresFree);
    bus.listen(EVENTS::ev_FIGURES_REDRAW, field, &Game02Field::onFiguresRedraw);
    return field;
}

void Game02Field::placeIn(const Rect& area) {
    // An area of 400 by 700 gives a 400 square placed 150 below the area's top.
    const double s = std::min(area.width, area.height);
    preScalesBounds = Rect{0, 0, s, s};
    setPosition(roundHalfUp(area.x + (area.width - s) / 2),
                roundHalfUp(area.y + (area.height - s) / 2));
}

Game02Field::Game02Field(bool isFiguresFlipped, int rotation)
    : _currentRotation(rotation), _isFiguresFlipped(isFiguresFlipped) {}

void Game02Field::drawField(const std::vector<CellCode>& field, int cols, int rows) {
    // Without bounds the box has zero size, and so would the window and the cells.
    const Rect box = preScalesBounds.value_or(Rect{0, 0, 0, 0});
    const Rect b{0, 0, box.width, box.height};
    _field = field;
    _fieldSizeX = cols, _fieldSizeY = rows;
    _cells.clear();
    removeChildren();

    _spBody = std::make_shared<SpriteEx>();
    // Pivot and position share the centre, so a half turn leaves the body covering the same
    // square.
    _spBody->setPivot(b.width / 2, b.height / 2);
    _spBody->setPosition(b.width / 2, b.height / 2);
    addChild(_spBody);
    applyRotation(_currentRotation);

    // The window is worked out as if the picture filled the bounds: a square picture keeps
    // picture and cells in register.
    _imgBorder = AssetLib::getImage("img_Board_2");
    const double pw = _imgBorder->width(), ph = _imgBorder->height();
    // Pivoted at its centre, so the frame can stay lit from above when the body turns.
    _imgBorder->setPivot(pw / 2, ph / 2);
    // For a picture 1240 units wide in a 620 box, the window starts at 30 and is 560 wide, which
    // makes eight cells of 70.
    _rcCellsBounds = {roundHalfUp(PICTURE_WINDOW_AT / pw * b.width),
                      roundHalfUp(PICTURE_WINDOW_AT / ph * b.height),
                      roundHalfUp(PICTURE_WINDOW / pw * b.width),
                      roundHalfUp(PICTURE_WINDOW / ph * b.height)};
    _spBody->addAndFitItemIntoBounds(b, _imgBorder);
    _imgBorder->setTouchable(false);
    // The earlier call could turn only the body; the frame exists now and needs its counter-turn.
    // The cells made below take the turn one by one.
    applyRotation(_currentRotation);

    // Added before the grain and the cells so that it lies beneath them. The loop below adds one
    // quad per cell in the same order as _cells, which the recolouring relies on.
    _spCellsBack = std::make_shared<QuadBatch>();
    _spCellsBack->setTouchable(false);
    _spBody->addChild(_spCellsBack);
    // The cells' wood grain, when the picture is there; the scheme's colours show through.
    if (TexturePtr grain = AssetLib::getTexture(GRAIN_PICTURE)) {
        auto over = std::make_shared<Image>(std::move(grain));
        over->setTouchable(false);
        _spBody->addChild(over);
        over->setPosition(_rcCellsBounds.x, _rcCellsBounds.y);
        over->setWidth(_rcCellsBounds.width);
        over->setHeight(_rcCellsBounds.height);
    }
    const auto hit = _spBody->createQuad(_rcCellsBounds.x, _rcCellsBounds.y, _rcCellsBounds.width,
                                         _rcCellsBounds.height, BLACK, 0);
    // shared_from_this works only when a shared_ptr already owns the board, as it does after
    // create.
    const auto self = std::static_pointer_cast<Game02Field>(shared_from_this());
    _spBody->externalListerens = std::make_shared<CallbackList>(
        CallbackList::TouchCallback(self, &Game02Field::onFieldMouseDown));

    _itemWidth = _rcCellsBounds.width / cols;
    _itemHeight = _rcCellsBounds.height / rows;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // Column 3 of row 2 on an 8-wide board is index 19. Cells beyond the end of a short
            // code list are drawn empty.
            const std::size_t index = std::size_t(row * cols + col);
            auto cell = std::make_shared<Chess2CellView>();
            // The turn and the flip go in before init, because init already places the first
            // figure at the angle they produce.
            cell->setFiguresBaseRotation(_currentRotation);
            cell->toggleFieldFiguresFlip(_isFiguresFlipped);
            cell->init(col, row, _itemWidth, _itemHeight,
                       index < _field.size() ? _field[index] : ChessCodes::CELL_EMPTY);
            const Rect place{_rcCellsBounds.x + col * _itemWidth,
                             _rcCellsBounds.y + row * _itemHeight, _itemWidth, _itemHeight};
            cell->setPosition(place.x, place.y);
            _spBody->addChild(cell);
            _cells.push_back(cell);
            _spCellsBack->addQuad(place, cellColor(col, row));
        }
    }
    _spBody->addChild(_imgBorder);  // the frame over everything
    _spBody->setClickable(true, {hit});
}

// With no codes given, the kept ones are drawn again, which restores the figures after
// onFiguresFree.
void Game02Field::reDrawField(const std::vector<CellCode>* field, int rotation) {
    if (field) _field = *field;
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        _cells[i]->setCellData(i < _field.size() ? _field[i] : ChessCodes::CELL_EMPTY);
    }
    // The second modulo brings negative turns into range: -3 % 2 is -1, plus 2 is 1. The value -1
    // itself means that the turn stays as it is.
    if (rotation != -1) applyRotation(((rotation % 2) + 2) % 2);
}

void Game02Field::selectCell(int col, int row, const std::vector<int>* targets) {
    if (col == -1 && row == -1) {
        _marks.clearSelection(marker());
        return;
    }
    // Marks work on cell indexes, not on columns and rows; missing targets become an empty span.
    _marks.select(marker(), row * _fieldSizeX + col,
                  targets ? std::span<const int>(*targets) : std::span<const int>());
}

void Game02Field::selectCellLastMove(const std::vector<int>* cells) {
    cells ? _marks.setLastMoves(marker(), *cells) : _marks.clearLastMoves(marker());
}

void Game02Field::selectCellHint(const std::vector<int>* cells) {
    cells ? _marks.setHint(marker(), *cells) : _marks.clearHint(marker());
}

void Game02Field::toggleRotation() {
    applyRotation((_currentRotation + 1) % 2);
}

// Expects 0 or 1. Before drawField there is nothing to turn, so only the number is stored and
// drawField applies it later.
void Game02Field::applyRotation(int turn) {
    _currentRotation = turn;
    const double radians = turn == 1 ? std::numbers::pi : 0;
    if (_spBody) _spBody->setRotation(radians);
    // The square frame looks the same either way up but for its light, which keeps to the top.
    if (_imgBorder) _imgBorder->setRotation(-radians);
    for (const auto& cell : _cells)
        cell->setFiguresBaseRotation(turn);
}

void Game02Field::toggleFieldFiguresFlip(bool on) {
    _isFiguresFlipped = on;
    for (const auto& cell : _cells)
        cell->toggleFieldFiguresFlip(on);
}

// The cells are destroyed while the list still holds them, so each gives its figure back before
// the references go.
void Game02Field::destroy() {
    for (const auto& cell : _cells)
        cell->destroy();
    _cells.clear();
    EVENTS::instance().stopListenAll(this);
    SpriteEx::destroy();
}

std::shared_ptr<Chess2CellView> Game02Field::cellView(int index) const {
    if (index < 0 || index >= int(_cells.size())) return nullptr;
    return _cells[std::size_t(index)];
}

void Game02Field::onFieldMouseDown(const Touch& touch) {
    // The body's frame undoes its turn: columns and rows are the board's own either way up.
    const Point local = touch.location(*_spBody);
    const Point q{local.x - _rcCellsBounds.x, local.y - _rcCellsBounds.y};
    const auto along = [](double v, double size, int count) {
        // Adding half a cell before rounding gives the 1-based cell number. With cells of 70, 69
        // gives 1.49 and column 0, 70 gives 1.5 and column 1, and 560, the far edge, gives 9,
        // which the clamp brings back to column 7.
        return std::clamp(int(roundHalfUp((v + size * 0.5) / size)), 1, count) - 1;
    };
    mouseDownInfo = {q, along(q.x, _itemWidth, _fieldSizeX), along(q.y, _itemHeight, _fieldSizeY)};
    std::vector<FieldMouseDownInfo> info{mouseDownInfo};
    EVENTS::instance().dispatch(EVENTS::ev_FIELD_MOUSEDOWN, info);
}

Color Game02Field::cellColor(int col, int row) const {
    return (col + row) % 2 == 1 ? GamePallete::getChess2DarkCell()
                                : GamePallete::getChess2LightCell();
}

void Game02Field::onCellColorsChanged() {
    if (!_spCellsBack) return;
    for (int i = 0; i < _spCellsBack->numQuads(); ++i) {
        // Turns a quad's index back into its cell: 19 on an 8-wide board is column 3, row 2, whose
        // odd sum makes it dark.
        _spCellsBack->setQuadColor(i, cellColor(i % _fieldSizeX, i / _fieldSizeX));
    }
}

// Empties the views but leaves _field alone, so that the position can be drawn again.
void Game02Field::onFiguresFree() {
    for (const auto& cell : _cells)
        cell->setCellData(ChessCodes::CELL_EMPTY);
}

void Game02Field::onFiguresRedraw() {
    reDrawField();
}

CellMarks::Show Game02Field::marker() const {
    // Captures a copy of the cell list, so the function refers to the cells present when it was
    // made; callers here ask for a new one each time.
    return [cells = _cells](int cell, int kind) {
        if (cell < 0 || cell >= int(cells.size())) return;
        const auto& view = cells[std::size_t(cell)];
        kind == CellMarks::NONE ? view->setSelected(false) : view->setSelected(true, kind);
    };
}

}  // namespace trivok
