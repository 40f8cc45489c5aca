#pragma once
// The in-game menu: home, replay, settings, how to play and continue as five round buttons with
// captions. Home and replay hand the menu's close to the game flow, which closes it once the quit
// or restart is done; replay takes no touches in an online game. Every close tells the game flow.

#include <array>
#include <memory>
#include <string>

#include "framework/shared/EventData.hpp"
#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class BaseDialogButtonEx;

class DialogInGameMenu : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Queues the menu behind any open dialog.
    static void show(const GameMenuParams& params);

    explicit DialogInGameMenu(ViewParams params);

    bool isPause = false;
    bool isPvP = false;
    [[nodiscard]] std::shared_ptr<BaseDialogButtonEx> button(const std::string& name) const;

  protected:
    void initGraphics() override;
    void onAnimateHideCompleted() override;

  private:
    struct Entry {
        const char* button;
        const char* label;
        const char* key;
    };
    static constexpr std::array<Entry, 5> ENTRIES = {{
        {"cmdHome", "txtLabelHome", "dlg_menu_home"},
        {"cmdReplay", "txtLabelReplay", "dlg_menu_replay"},
        {"cmdSettings", "txtLabelSettings", "dlg_menu_sett"},
        {"cmdHowTo", "txtLabelHowTo", "dlg_menu_howto"},
        {"cmdPlay", "txtLabelPlay", "dlg_menu_play"},
    }};

    void onButtonClick(const std::string& name);
    Callback<> closeOperation();
};

}  // namespace trivok
