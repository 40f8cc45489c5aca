#pragma once
// What the two-state controls share: two faces read from the control's own layout entry (the
// first picture is the face shown while off, the last of the others the face shown while on),
// stacked at one place, a group of controls cleared whenever this one is selected, and one of
// the two disabled looks. Check boxes and radio buttons differ only in what a tap does and in
// which changes they report.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/view/PushButton.hpp"
#include "framework/view/SpriteEx.hpp"
#include "framework/view/ViewParams.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BaseDialogToggleEx : public SpriteEx {
  public:
    static constexpr double FADED_ALPHA = 0.25;
    // How much colour a filtered control loses (-1 is fully grey).
    static constexpr double FILTERED_SATURATION = -0.5;
    enum class DisabledLook { Faded, Filtered };

    // The record a layout builder passes is not read: the look is the control's own entry.
    explicit BaseDialogToggleEx(const ViewParams& /*params*/ = {}) {}

    [[nodiscard]] virtual std::string jsonName() const { return {}; }

    [[nodiscard]] bool selected() const { return _selected; }
    // Runs even when the value does not change: the faces, the group, then the change report.
    void setSelected(bool value);
    void setEnabled(bool on) override;

    // Adds controls that this one clears when it is selected; no check against duplicates.
    void addGroupItem(const std::shared_ptr<BaseDialogToggleEx>& item);
    template <class... Items>
    void addGroupItems(const Items&... items) {
        (addGroupItem(items), ...);
    }
    [[nodiscard]] std::size_t groupSize() const { return _groupButtons.size(); }

    void destroy() override;

    // Called after every accepted tap; owners bind their arguments in.
    Callback<> onClickedCallback;
    // Called when the value changes (check boxes that cannot be cleared by a tap report only
    // being selected).
    Callback<> onChangedCallback;
    // Heard after every accepted tap, before the click callback.
    Signal<>& triggered() { return _triggered; }

    std::shared_ptr<PushButton> buttonOn;
    std::shared_ptr<PushButton> buttonOff;

  protected:
    void afterCreate() override;
    virtual void buildJsonItems();
    virtual void buildJsonChild(const nlohmann::json& record);
    [[nodiscard]] virtual DisabledLook disabledLook() const { return DisabledLook::Faded; }
    // Whether a change to `value` is reported.
    [[nodiscard]] virtual bool reportsChangeTo(bool value) const = 0;
    // A tap on a face; the subclasses decide what it sets.
    virtual void onTriggered() = 0;
    // The common end of an accepted tap: the notice, then the click callback.
    void acceptTap();

    TexturePtr upStateTextureOn;
    TexturePtr upStateTextureOff;
    double imageWidth = 100;
    double imageHeight = 100;
    double imageX = -50;
    double imageY = -50;
    bool _selected = false;

  private:
    // Weak: group members hold each other, and each is owned by its dialog.
    std::vector<std::weak_ptr<BaseDialogToggleEx>> _groupButtons;
    Signal<> _triggered;
};

}  // namespace trivok
