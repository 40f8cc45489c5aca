#pragma once
// The round picture buttons: each reads the layout entry of its own class name, which holds one
// picture centred on the button's origin. They differ only in that entry, except the replay
// button, which greys out instead of fading when disabled.

#include <string>

#include "views/gui/buttons/BaseDialogButtonEx.hpp"

namespace trivok {

class ButtonCircle : public BaseDialogButtonEx {
  public:
    using BaseDialogButtonEx::BaseDialogButtonEx;
    // Never registered, so never built on its own.
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
};

// One member of the family: its own JSON_NAME, written by the layout builder's registry.
#define TRIVOK_BUTTON_CIRCLE(NAME)                                                \
    class NAME : public ButtonCircle {                                            \
      public:                                                                     \
        using ButtonCircle::ButtonCircle;                                         \
        static inline std::string JSON_NAME;                                      \
        [[nodiscard]] std::string jsonName() const override { return JSON_NAME; } \
    };

TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogBack)
TRIVOK_BUTTON_CIRCLE(ButtonCircleTinyClose)
TRIVOK_BUTTON_CIRCLE(ButtonCircleGooglePlus)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogHome)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogHomeRed)
TRIVOK_BUTTON_CIRCLE(ButtonCircleSwapFiguresOn)
TRIVOK_BUTTON_CIRCLE(ButtonCircleSwapFiguresOff)
TRIVOK_BUTTON_CIRCLE(ButtonCircleLeftArrow)
TRIVOK_BUTTON_CIRCLE(ButtonCircleRightArrow)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogHowPlay)
TRIVOK_BUTTON_CIRCLE(ButtonCircleRU)
TRIVOK_BUTTON_CIRCLE(ButtonCircleEN)
TRIVOK_BUTTON_CIRCLE(ButtonCircleSettings)
TRIVOK_BUTTON_CIRCLE(ButtonCircleExit)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogOK)
TRIVOK_BUTTON_CIRCLE(ButtonCircleUndoMove)
TRIVOK_BUTTON_CIRCLE(ButtonCircleHint)
TRIVOK_BUTTON_CIRCLE(ButtonCircleRotateBoard)
TRIVOK_BUTTON_CIRCLE(ButtonCircleRate)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogClose)
TRIVOK_BUTTON_CIRCLE(ButtonCircleDialogNext)
TRIVOK_BUTTON_CIRCLE(ButtonCircleLeaderBoard)

#undef TRIVOK_BUTTON_CIRCLE

class ButtonCircleDialogReplay : public ButtonCircle {
  public:
    // How much of its colour a disabled replay button loses (-1 is fully grey).
    static constexpr double FILTERED_SATURATION = -0.8;

    using ButtonCircle::ButtonCircle;
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    void setEnabled(bool on) override;
};

}  // namespace trivok
