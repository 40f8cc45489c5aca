#pragma once
// The row of round buttons along the bottom of the main screen: sign-in to the game service, its
// leaderboards and the store-rating link on the left; the settings and the language switch on
// the right. Hidden buttons take no place. On the main screen's first appearance the row grows in
// and its buttons swing upright.

#include <array>
#include <memory>
#include <vector>

#include "framework/view/SpriteEx.hpp"

#include "platform/loop/Loop.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"

namespace trivok {

class PanelBottomCircleButtons : public SpriteEx {
  public:
    static constexpr int WIDTH_IN_BUTTONS = 7;
    // The outermost button's gap to the edge and the gap between neighbours, in button widths.
    static constexpr double EDGE_GAP = 0.1;
    static constexpr double NEIGHBOUR_GAP = 0.05;
    static constexpr double RAISE = 0.6;  // a button's centre above the row's line, in heights
    static constexpr Millis NO_NETWORK_TOAST_MS = 1000;

    static std::shared_ptr<PanelBottomCircleButtons> create();
    // Builds the row for `availableWidth` with its line at `bottomY`.
    void init(double availableWidth, double bottomY);

    // 0: every button at scale 0; 1: at its size.
    void setAppearAnimation(double v);
    // The swing: nothing below 0.5, then from each button's angle back to upright.
    void setAppearAnimationRotate(double v);
    [[nodiscard]] double appearAnimation() const { return _appear; }

    void destroy() override;

    std::shared_ptr<ButtonCircle> cmdCircleGooglePlus;
    std::shared_ptr<ButtonCircle> cmdCircleLeaderBoard;
    std::shared_ptr<ButtonCircle> cmdCircleRate;
    std::shared_ptr<ButtonCircle> cmdCircleSettings;
    std::shared_ptr<ButtonCircle> cmdCircleEN;
    std::shared_ptr<ButtonCircle> cmdCircleRU;

    [[nodiscard]] double buttonWidth() const { return _buttonWidth; }
    [[nodiscard]] bool leaderboardWish() const { return _leaderboardWish; }

  private:
    struct Slot {
        std::shared_ptr<ButtonCircle> button;
        bool left;
        int angleSlot;  // the two language buttons share one angle
        double scale = 1;
    };

    template <class T>
    void addButton(std::shared_ptr<ButtonCircle>& field, const char* name, bool left, int angleSlot,
                   void (PanelBottomCircleButtons::*action)());
    void layout();
    void showLanguageButton();

    void onSignIn();
    void onSignInDone(bool ok);
    void onLeaderBoards();
    void openLeaderBoards(bool afterSignIn);
    void onRate();
    void onSettings();
    void onLanguage();

    std::vector<Slot> _posConfig;
    std::array<double, 5> _angles{};
    double _availableWidth = 0;
    double _buttonWidth = 0;
    double _buttonHeight = 0;
    double _appear = 1;
    double _appearRotate = 0;
    bool _leaderboardWish = false;
};

}  // namespace trivok
