#pragma once
// The statistics kept on this computer: a bar of wins, draws and losses for chess for two, for
// chess for three and for both, then the time spent in games, the moves made, the pieces
// captured and the games played. Read once, when the dialog is built.

#include <string>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class DialogStatistics : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Queued behind an open dialog.
    static void show();
    explicit DialogStatistics(ViewParams params = {});

  protected:
    void initGraphics() override;
};

}  // namespace trivok
