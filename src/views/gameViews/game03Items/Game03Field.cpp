/*
 * Puts a TrivokBoard and its frame picture into one centred box and turns the two together through
 * three positions. Drawing, marks and the bus events are forwarded to the inner board, which
 * exists only from drawField until destroy. Outside that span the forwarding calls do nothing,
 * though the turn and the flip are still stored and given to the board when it is created.
 */
#include "views/gameViews/game03Items/Game03Field.hpp"

#include "framework/shared/EVENTS.hpp"
#include "framework/utils/MathUtil.hpp"
#include "model/AssetLib.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

std::shared_ptr<Game03Field> Game03Field::create(bool isFiguresFlipped, int rotation) {
    auto field = std::make_shared<Game03Field>(isFiguresFlipped, rotation);
    EVENTS& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_CELLS_COLORS_CHANGED, field, &Game03Field::onCellColorsChanged);
    bus.listen(EVENTS::ev_FIGURES_FREE, field, &Game03Field::onFiguresFree);
    bus.listen(EVENTS::ev_FIGURES_REDRAW, field, &Game03Field::onFiguresRedraw);
    return field;
}

void Game03Field::placeIn(const Rect& area) {
    Rect bounds{0, 0, area.width, area.width / FRAME_WIDTH * FRAME_HEIGHT};
    // The larger ratio names the tighter side. Were the frame 100 by 80, an area of 200 by 100
    // would compare 0.5 with 0.8, so the height rules and the bounds become 125 by 100.
    if (FRAME_WIDTH / area.width <= FRAME_HEIGHT / area.height)
        bounds = {0, 0, area.height / FRAME_HEIGHT * FRAME_WIDTH, area.height};
    preScalesBounds = bounds;
    setPosition(roundHalfUp(area.x + (area.width - bounds.width) / 2),
                roundHalfUp(area.y + (area.height - bounds.height) / 2));
}

// Any turn is brought into 0 to 2: 4 becomes 1 and -1 becomes 2.
Game03Field::Game03Field(bool isFiguresFlipped, int rotation)
    : _currentRotation(((rotation % 3) + 3) % 3), _isFiguresFlipped(isFiguresFlipped) {}

void Game03Field::drawField(const std::vector<CellCode>& field, int cols, int rows) {
    const Rect b = preScalesBounds.value_or(Rect{});
    removeChildren();
    _imgBackBoard = TrivokBoard::create(_isFiguresFlipped, _currentRotation);
    // Each axis by itself: the board fills the same share of the box both ways.
    _imgBackBoard->setScaleX(b.width / _imgBackBoard->W() * BOARD_FILL);
    _imgBackBoard->setScaleY(b.height / _imgBackBoard->H() * BOARD_FILL);
    _imgBackBoard->setPivot(_imgBackBoard->W() / 2, _imgBackBoard->H() / 2);
    // Board and frame are both pivoted at their own middle and placed at the box's middle, so they
    // turn about the same point and stay aligned.
    _imgBackBoard->setPosition(b.width / 2, b.height / 2);

    _imgBackBoardBorder = AssetLib::getImage(FRAME_PICTURE);
    const double fw = _imgBackBoardBorder->width(), fh = _imgBackBoardBorder->height();
    _imgBackBoardBorder->setScaleX(b.width / fw);
    _imgBackBoardBorder->setScaleY(b.height / fh);
    _imgBackBoardBorder->setPivot(fw / 2, fh / 2);
    _imgBackBoardBorder->setPosition(b.width / 2, b.height / 2);
    _imgBackBoardBorder->setTouchable(false);

    addChild(_imgBackBoard);
    addChild(_imgBackBoardBorder);
    // Comes after both pictures are made, since applyRotation skips whichever is missing.
    applyRotation(_currentRotation);
    _imgBackBoard->drawField(field, cols, rows);
}

void Game03Field::reDrawField(const std::vector<CellCode>* field, int rotation) {
    if (_imgBackBoard) _imgBackBoard->reDrawField(field);
    // Here -1 means no change of turn, while other negatives wrap: -2 becomes 1.
    if (rotation != -1) applyRotation(((rotation % 3) + 3) % 3);
}

void Game03Field::selectCell(int col, int row, const std::vector<int>* targets) {
    if (_imgBackBoard) _imgBackBoard->selectCell(col, row, targets);
}

void Game03Field::selectCellLastMove(const std::vector<int>* cells) {
    if (_imgBackBoard) _imgBackBoard->selectCellLastMove(cells);
}

void Game03Field::selectCellHint(const std::vector<int>* cells) {
    if (_imgBackBoard) _imgBackBoard->selectCellHint(cells);
}

void Game03Field::toggleRotation() {
    applyRotation((_currentRotation + 1) % 3);
}

// Unlike the two-player board, the frame turns with the board and is not turned back. The inner
// board also gets the turn's number, for its figures.
void Game03Field::applyRotation(int turn) {
    _currentRotation = turn;
    const double radians = MathUtil::degreesToRadians(TrivokBoardGeometry::turnDegrees(turn));
    if (_imgBackBoard) {
        _imgBackBoard->setRotation(radians);
        _imgBackBoard->setFiguresBaseRotation(turn);
    }
    if (_imgBackBoardBorder) _imgBackBoardBorder->setRotation(radians);
}

void Game03Field::toggleFieldFiguresFlip(bool on) {
    _isFiguresFlipped = on;
    if (_imgBackBoard) _imgBackBoard->toggleFieldFiguresFlip(on);
}

void Game03Field::onCellColorsChanged() {
    if (_imgBackBoard) _imgBackBoard->onCellColorsChanged();
}

void Game03Field::onFiguresFree() {
    if (_imgBackBoard) _imgBackBoard->onFiguresFree();
}

void Game03Field::onFiguresRedraw() {
    if (_imgBackBoard) _imgBackBoard->onFiguresRedraw();
}

void Game03Field::destroy() {
    // The inner board is destroyed while it is still held and attached; dropping the pointer
    // afterwards makes later forwarded calls do nothing.
    if (_imgBackBoard) _imgBackBoard->destroy();
    EVENTS::instance().stopListenAll(this);
    removeChildren();
    _imgBackBoard.reset();
    SpriteEx::destroy();
}

}  // namespace trivok
