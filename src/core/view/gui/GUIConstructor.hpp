#pragma once
// The builder of dialogs and controls from the layout file. At start-up it learns the screen's
// bounds in design units, which every dialog is laid out in; the layout entries come with the
// dialogs that use them.

#include "platform/display/Geometry.hpp"

namespace trivok {

class GUIConstructor {
  public:
    // Needs the configuration's scale and stage size, so it runs after they are set.
    static void init();
    // (0, 0, fullWidth, fullHeight) of the configuration.
    [[nodiscard]] static const Rect& screenBounds();
};

}  // namespace trivok
