/*
 * Gives the shared screen its board for three: the size comes from TrivokEngine, and the base's
 * init() calls initChessField to create the view and place it in the given area.
 */
#include "views/gameViews/ViewGame03Trivok.hpp"

#include "engine/trivok/TrivokEngine.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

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
    spField->placeIn(area);
}

}  // namespace trivok
