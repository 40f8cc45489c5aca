#pragma once
// The chooser of the main screen's trophy button: the game service's leaderboards or its
// achievements. It closes first and then hands over to the service's own screens.

#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class DialogLeaderBoards : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // At once, over any open dialog.
    static void show();
    explicit DialogLeaderBoards(ViewParams params = {});

  protected:
    void initGraphics() override;
    void animateHide() override;

  private:
    // What the close hands over to: 0 nothing, 1 the leaderboards, 2 the achievements.
    int _choice = 0;
};

}  // namespace trivok
