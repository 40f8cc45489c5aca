#pragma once
// The strength slider: a back bar, a fill bar clipped to the value (0 to 1) and a handle moved
// along it, read from the control's own layout entry (its first three children, in that order).
// A drag shows its values at once and reports once, at the release. SliderGreen also shows the
// value as a percentage from 1 to 100 on the wooden tool tip while the handle moves.

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/view/SpriteEx.hpp"
#include "framework/view/ViewParams.hpp"
#include "platform/display/Texture.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BaseDialogSliderWithButtonEx : public SpriteEx {
  public:
    explicit BaseDialogSliderWithButtonEx(const ViewParams& /*params*/ = {}) {}

    [[nodiscard]] virtual std::string jsonName() const { return {}; }
    [[nodiscard]] double buttonX0() const { return imageX[2]; }
    [[nodiscard]] double buttonX1() const { return imageX[2] + (imageWidth[1] - imageWidth[2]); }

    [[nodiscard]] double value() const { return _value; }
    // Clamped to 0..1 (a stored value is outside input), NaN taken as 0; a change is reported.
    void setValue(double v);

    // Called when the value changes and at every release of a drag.
    Callback<> onChangedCallback;

    std::shared_ptr<SpriteEx> spBack;
    std::shared_ptr<SpriteEx> spProgress;
    std::shared_ptr<SpriteEx> spButton;

  protected:
    void afterCreate() override;
    void buildJsonItems();
    void buildJsonChild(const nlohmann::json& record, std::size_t index);
    void onMouseDown(const Touch& touch) override;
    void onMouseMoved(const Touch& touch) override;
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;
    void onChangingValue(const Touch& touch, bool final);
    // Moves the handle and the fill's clip to `v`.
    void showValue(double v);

    double _value = 0;
    TexturePtr textureBack, textureProg, textureButton;
    std::array<double, 3> imageWidth{100, 100, 100}, imageHeight{100, 100, 100};
    std::array<double, 3> imageX{0, 0, 0}, imageY{0, 0, 0};

  private:
    int _pictures = 0;
};

class SliderGreen : public BaseDialogSliderWithButtonEx {
  public:
    static constexpr double FILTERED_SATURATION = -0.5;

    using BaseDialogSliderWithButtonEx::BaseDialogSliderWithButtonEx;
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    void setEnabled(bool on) override;
    // The tool tip's caption for a value: 1 % to 100 %.
    [[nodiscard]] static std::string percentText(double value);
    // Hides the tool tip if this slider showed it.
    void destroy() override;

    // Where the tool tip is shown; the stage when none.
    std::weak_ptr<Node> toolTipContainer;

  protected:
    void onMouseMoved(const Touch& touch) override;
    void onMouseUp(const Touch& touch, bool ctrlKey, int touchCount) override;

  private:
    void hideToolTip();
    bool _showsToolTip = false;
};

}  // namespace trivok
