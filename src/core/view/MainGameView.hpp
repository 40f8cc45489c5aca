#pragma once
// The main view: the layers of the game's screens (back, panels, screen, the dialog layer and the
// top layer with the lock screen, which covers every dialog) and, for now, the main screen: the
// table, the title ribbon and, on its first appearance, the loading bar fading away where the
// loading view left it.

#include <memory>

#include "framework/mvc/BaseGameView.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class LockScreen;

class MainGameView : public BaseGameView {
  public:
    static constexpr Millis BAR_FADE_MS = 500;

    using BaseGameView::BaseGameView;
    // Builds the layers and shows the main screen; the base's placeholder frames never show.
    void init() override;

    [[nodiscard]] const NodePtr& backLayer() const { return _back; }
    [[nodiscard]] const NodePtr& panelsLayer() const { return _panels; }
    [[nodiscard]] const NodePtr& screenLayer() const { return _screen; }
    [[nodiscard]] const NodePtr& dialogsLayer() const { return _dialogs; }
    [[nodiscard]] const NodePtr& topLayer() const { return _top; }
    [[nodiscard]] const std::shared_ptr<LockScreen>& lockScreen() const { return _lockScreen; }

  private:
    void showMainScreen();
    void onGameModeChange();

    NodePtr _back;
    NodePtr _panels;
    NodePtr _screen;
    NodePtr _dialogs;
    NodePtr _top;
    std::shared_ptr<LockScreen> _lockScreen;
    bool _mainScreenShown = false;
};

}  // namespace trivok
