/*
 * Fits the framed board for three into the space it is given and passes the base view's board
 * calls on to spField. The field comes into being in initChessField, so that must run before cells
 * are selected or the board is redrawn, rotated or flipped.
 */
#include "core/view/gameViews/ViewGame03Trivok.hpp"

#include <algorithm>

#include "EVENTS.hpp"
#include "core/engine/base/GameEngine.hpp"
#include "core/engine/trivok/TrivokEngine.hpp"
#include "framework/debug/Log.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
// The proportions of the board's frame.
constexpr double FRAME_WIDTH = 1320;
constexpr double FRAME_HEIGHT = 1133;
}  // namespace

std::shared_ptr<ModelGame03Trivok> ViewGame03Trivok::gameModel() const {
    // Null when there is no model or it belongs to another game form.
    return std::dynamic_pointer_cast<ModelGame03Trivok>(_gameModel);
}

int ViewGame03Trivok::fieldSizeX() const {
    return TrivokEngine::FIELD_CELLS;
}
int ViewGame03Trivok::fieldSizeY() const {
    return TrivokEngine::FIELD_ROWS;
}

void ViewGame03Trivok::init() {
    Log::info("ViewGame03Trivok :: init");
    ViewGameXXBase::init();
}

void ViewGame03Trivok::initChessField(const Rect& area, bool flipped, int rotation) {
    spField = Game03Field::create(flipped, rotation);
    // Starts from the full width and derives the height from the frame: a width of 660 gives
    // 566.5.
    Rect bounds{0, 0, area.width, area.width / FRAME_WIDTH * FRAME_HEIGHT};
    // The smaller ratio marks the side with more room to spare. For an area of 2640 by 1133 the
    // ratios are 0.5 and 1, so the height decides and the board is 1320 by 1133.
    if (FRAME_WIDTH / area.width <= FRAME_HEIGHT / area.height)
        bounds = {0, 0, area.height / FRAME_HEIGHT * FRAME_WIDTH, area.height};
    spField->preScalesBounds = bounds;
    // Centred, then rounded to whole coordinates; in the example above the spare 1320 puts the
    // board 660 in from the left.
    spField->setPosition(roundHalfUp(area.x + (area.width - bounds.width) / 2),
                         roundHalfUp(area.y + (area.height - bounds.height) / 2));
}

void ViewGame03Trivok::show() {
    if (spField) spField->drawField(field(), fieldSizeX(), fieldSizeY());
}

void ViewGame03Trivok::fieldSelectCell(int x, int y, const std::vector<int>* targets) {
    spField->selectCell(x, y, targets);
}

void ViewGame03Trivok::fieldSelectCellLastMove(const std::vector<int>* cells) {
    spField->selectCellLastMove(cells);
}

void ViewGame03Trivok::fieldSelectCellHint(const std::vector<int>* cells) {
    spField->selectCellHint(cells);
}

void ViewGame03Trivok::reDrawField(int rotation) {
    spField->reDrawField(&field(), rotation);
    // The notation is refreshed with the board, and playersCount gives it three moves to a row.
    if (const GameEngine* e = engine())
        pnlBottomPanel()->pnlNotation->setMoves(e->getNotationMovesList(), playersCount());
}

void ViewGame03Trivok::toggleFieldRotation() {
    spField->toggleRotation();
}

void ViewGame03Trivok::toggleFieldFiguresFlip(bool flipped) {
    spField->toggleFieldFiguresFlip(flipped);
}

void ViewGame03Trivok::destroy() {
    // The base is torn down first, while the field still exists; the children and the event
    // listeners go after both.
    ViewGameXXBase::destroy();
    if (spField) spField->destroy();
    removeChildren();
    EVENTS::instance().stopListenAll(this);
}

}  // namespace trivok
