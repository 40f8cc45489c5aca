/*
 * Gives the shared screen its board for two: the size comes from Chess2Engine, and the base's
 * init() calls initChessField to create the view and place it in the given area.
 */
#include "views/gameViews/ViewGame02Chess2.hpp"

#include "engine/chess2/Chess2Engine.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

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
    spField->placeIn(area);
}

}  // namespace trivok
