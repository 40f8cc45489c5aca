#pragma once
// The base of the picture buttons: the button's own layout entry gives one picture, the face, and
// optionally a label; the base adds the faded disabled look and calls the owner's callback on
// every tap. Built by create(): the entry is read through the class's jsonName().

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/view/PushButton.hpp"
#include "framework/view/SpriteEx.hpp"
#include "framework/view/ViewParams.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BaseDialogButtonEx : public SpriteEx {
  public:
    static constexpr double FADED_ALPHA = 0.25;

    // The record a layout builder passes is not read: the button's look is its own entry's.
    explicit BaseDialogButtonEx(const ViewParams& /*params*/ = {}) {}

    [[nodiscard]] virtual std::string jsonName() const { return {}; }
    void setEnabled(bool on) override;

    // Called on every tap; an owner binds whatever arguments it needs into it.
    Callback<> onClickedCallback;
    // Heard on every tap, before the callback runs.
    Signal<>& triggered() { return _triggered; }
    // The face; made once and never replaced.
    std::shared_ptr<PushButton> button;

  protected:
    // Reads the entry and builds the face.
    void afterCreate() override;
    virtual void buildJsonItems();
    virtual void buildJsonChild(const nlohmann::json& record);
    virtual void onTriggered();

    TexturePtr upStateTexture;
    std::string labelString;
    double imageWidth = 100;
    double imageHeight = 100;
    double imageX = -50;
    double imageY = -50;

  private:
    Signal<> _triggered;
};

// The plain face of a control whose entry names no picture, or one that is missing.
TexturePtr plainControlTexture();

}  // namespace trivok
