#pragma once
// The main screen: the table with the title ribbon, the menu board and the row of round buttons.
// The first time in a run that it shows, the loading bar's copy lies over it and falls away
// while the board rises and the buttons grow in; when all of that has ended the screen tells the
// game flow, once per run, with "glob_map_anim_complete".

#include <memory>

#include "framework/view/SpriteEx.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class MainGameModel;
struct MobileConfigVO;
class GMBackGround;
class GMFakePreloader;
class PanelMainMenu;
class PanelBottomCircleButtons;

class ViewGlobalMap : public SpriteEx {
  public:
    static constexpr Millis APPEAR_DELAY_MS = 500;
    static constexpr Millis APPEAR_MS = 750;
    static constexpr Millis BUTTONS_GROW_MS = 500;
    static constexpr Millis BUTTONS_DELAY_MS = 500;
    static constexpr int APPEAR_TWEENS = 4;
    // The share of the full height that a banner takes before it has told its size.
    static constexpr double BANNER_SHARE = 0.098;
    // The menu board's top and bottom, in the background picture's pixels of its 1660 height.
    static constexpr double PANEL_TOP = 520, PANEL_BOTTOM = 1390, PANEL_BANNER_SHIFT = 40;

    static std::shared_ptr<ViewGlobalMap> create(std::shared_ptr<MainGameModel> model,
                                                 bool isShowAds);

    // How many of the first appearance's tweens have completed in this run: 0 before it began,
    // APPEAR_TWEENS or more once it is over.
    [[nodiscard]] static int flagAppearCompletedCount();

    void updateGUI() override;
    void destroy() override;

    [[nodiscard]] bool isShowAds() const { return _isShowAds; }
    [[nodiscard]] const Rect& rcPanelMainPosition() const { return _rcPanelMainPosition; }
    [[nodiscard]] const std::shared_ptr<PanelMainMenu>& panelMainMenu() const { return _panel; }
    [[nodiscard]] const std::shared_ptr<PanelBottomCircleButtons>& bottomButtons() const {
        return _buttons;
    }
    [[nodiscard]] const std::shared_ptr<GMBackGround>& background() const { return _background; }

  private:
    void build(const MobileConfigVO& config);
    Rect panelRectangle(double w, double h, double shift) const;
    void onLanguageChanged();
    void onDialogsOpenChanged();

    std::shared_ptr<MainGameModel> _model;
    bool _isShowAds = false;
    Rect _rcPanelMainPosition;
    std::shared_ptr<GMBackGround> _background;
    std::shared_ptr<GMFakePreloader> _preloader;
    std::shared_ptr<PanelMainMenu> _panel;
    std::shared_ptr<PanelBottomCircleButtons> _buttons;
};

}  // namespace trivok
