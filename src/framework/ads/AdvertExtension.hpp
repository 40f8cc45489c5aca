#pragma once
// The device's banner-advert extension as the game uses it: initialised with a unit id, asked
// once for a banner along the bottom of the screen, telling what happens to it (with the
// banner's rectangle in design units when it has one), and asked for the system advertising
// identifier. The one installed at start is the desktop strip (BannerStrip).

#include <optional>
#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

struct AdvertEvent {
    enum class Kind { Received, Opened, Closed, LeftApplication, FailedToLoad };
    Kind kind = Kind::Received;
    std::optional<Rect> rect;
    std::string errorId;
    std::string errorText;
};

class AdvertExtension {
  public:
    virtual ~AdvertExtension() = default;
    [[nodiscard]] virtual bool isSupported() const = 0;
    virtual void init(const std::string& unitId) = 0;
    virtual void enableTestDevices() = 0;
    virtual void showBannerAtBottom() = 0;
    // Answers once, later: the identifier, "limited" or "".
    virtual void requestAdvertisingId(Callback<const std::string&> answer) = 0;
    void setListener(Callback<const AdvertEvent&> listener) { _listener = std::move(listener); }

    // The run's extension; an unsupported one until another is installed.
    static AdvertExtension& instance();
    // Installs `extension` (nullptr restores the unsupported one); the caller keeps it alive.
    static void install(AdvertExtension* extension);

  protected:
    void report(const AdvertEvent& event) const { _listener(event); }

  private:
    Callback<const AdvertEvent&> _listener;
};

}  // namespace trivok
