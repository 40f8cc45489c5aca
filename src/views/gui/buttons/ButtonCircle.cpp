/*
 * Gives the replay button its own disabled look: the face loses colour through a filter instead of
 * fading, and takes no touches.
 */
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {

void ButtonCircleDialogReplay::setEnabled(bool on) {
    SpriteEx::setEnabled(on);
    if (!button) return;
    button->setTouchable(on);
    if (on) {
        button->setFilter(std::nullopt);
        unflatten();
    } else {
        button->setFilter(ColorMatrix::saturation(FILTERED_SATURATION));
        flatten();
    }
}

}  // namespace trivok
