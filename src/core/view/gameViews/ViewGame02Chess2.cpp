/*
 * Fits the square board into the space it is given and passes the base view's board calls on to
 * spField. initChessField has to run before the calls that select, redraw, rotate or flip, since
 * they go straight to the field it creates; show and destroy do nothing to the field when there is
 * none.
 */
#include "core/view/gameViews/ViewGame02Chess2.hpp"

#include <algorithm>

#include "EVENTS.hpp"
#include "core/engine/base/GameEngine.hpp"
#include "core/engine/chess2/Chess2Engine.hpp"
#include "framework/debug/Log.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

std::shared_ptr<ModelGame02Chess2> ViewGame02Chess2::gameModel() const {
    // Null when there is no model or it belongs to another game form.
    return std::dynamic_pointer_cast<ModelGame02Chess2>(_gameModel);
}

int ViewGame02Chess2::fieldSizeX() const {
    return Chess2Engine::FIELD_CELLS;
}
int ViewGame02Chess2::fieldSizeY() const {
    return Chess2Engine::FIELD_ROWS;
}

void ViewGame02Chess2::init() {
    Log::info("ViewGame02Chess2 :: init");
    ViewGameXXBase::init();
}

void ViewGame02Chess2::initChessField(const Rect& area, bool flipped, int rotation) {
    spField = Game02Field::create(flipped, rotation);
    // The shorter side sets the size and the spare room is halved: an area of 900 by 600 at (0, 0)
    // gives a board of 600 at (150, 0).
    const double s = std::min(area.width, area.height);
    spField->preScalesBounds = Rect{0, 0, s, s};
    spField->setPosition(roundHalfUp(area.x + (area.width - s) / 2),
                         roundHalfUp(area.y + (area.height - s) / 2));
}

void ViewGame02Chess2::show() {
    if (spField) spField->drawField(field(), fieldSizeX(), fieldSizeY());
}

void ViewGame02Chess2::fieldSelectCell(int x, int y, const std::vector<int>* targets) {
    spField->selectCell(x, y, targets);
}

void ViewGame02Chess2::fieldSelectCellLastMove(const std::vector<int>* cells) {
    spField->selectCellLastMove(cells);
}

void ViewGame02Chess2::fieldSelectCellHint(const std::vector<int>* cells) {
    spField->selectCellHint(cells);
}

void ViewGame02Chess2::reDrawField(int rotation) {
    spField->reDrawField(&field(), rotation);
    // The move list follows the board on each redraw; without an engine it keeps its old rows.
    if (const GameEngine* e = engine())
        pnlBottomPanel()->pnlNotation->setMoves(e->getNotationMovesList(), playersCount());
}

void ViewGame02Chess2::toggleFieldRotation() {
    spField->toggleRotation();
}

void ViewGame02Chess2::toggleFieldFiguresFlip(bool flipped) {
    spField->toggleFieldFiguresFlip(flipped);
}

void ViewGame02Chess2::destroy() {
    ViewGameXXBase::destroy();
    if (spField) spField->destroy();
    removeChildren();
    EVENTS::instance().stopListenAll(this);
}

}  // namespace trivok
