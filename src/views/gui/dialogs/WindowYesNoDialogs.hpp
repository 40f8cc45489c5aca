#pragma once
// The desktop's native yes/no dialog: the game's own message box, a modal in the window, answering
// with the label of the button pressed (the back key presses "no").

#include "framework/mobile/utils/MobieUtils.hpp"

namespace trivok {

class WindowYesNoDialogs : public NativeYesNoDialogs,
                           public std::enable_shared_from_this<WindowYesNoDialogs> {
  public:
    // Shows the box over whatever is open; false while no dialog layer is on the screen.
    bool show(const std::string& title, const std::string& message, const std::string& yesLabel,
              const std::string& noLabel, Callback<std::string> pressed) override;
};

}  // namespace trivok
