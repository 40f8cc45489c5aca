#pragma once
// The device model: what the server client tells of the device (tablet or not, the device's
// name) and the hashed advertising identifier. It reports DEVICE_MANAGER_INITIALIZED once: at
// once when an identifier is stored or there is no advert extension, else when the extension has
// answered. No identifier is ever made up: without the system's, none is stored.

#include <memory>
#include <optional>
#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class Display;
struct MobileConfigVO;

class DeviceManager : public std::enable_shared_from_this<DeviceManager> {
  public:
    explicit DeviceManager(Display* stage = nullptr) : _stage(stage) {}

    void initialize(std::shared_ptr<MobileConfigVO> config);
    [[nodiscard]] bool isInitialized() const { return _reported; }

    // A phone build on a screen whose shorter side is more than 3 inches.
    [[nodiscard]] bool isTablet();
    [[nodiscard]] std::string deviceName();
    // The operating system as the runtime describes it, in lower case.
    [[nodiscard]] std::string deviceOS() const;
    [[nodiscard]] std::string manufacturer() const { return "Linux"; }
    [[nodiscard]] bool isIOS() const { return false; }

    // The name of a device from its operating-system text.
    static std::string deviceNameFor(std::string_view os);
    // The MD5 of the system identifier and the market ("int" or "ru").
    static std::string hashAdvertisingId(const std::string& systemId, bool international);
    // The shorter side in pixels and the density; overridden by tests.
    void setScreenFacts(double shorterSidePixels, double dpi) {
        _screen = ScreenFacts{shorterSidePixels, dpi};
    }

    // DEVICE_MANAGER_INITIALIZED of MobileEvents.
    EventBus events;

  private:
    struct ScreenFacts {
        double shorterSide = 0;
        double dpi = 0;
    };
    void onAdvertisingId(const std::string& systemId);
    void reportReady();

    Display* _stage;
    std::shared_ptr<MobileConfigVO> _config;
    std::optional<bool> _tablet;
    std::optional<std::string> _deviceName;
    std::optional<ScreenFacts> _screen;
    bool _reported = false;
};

}  // namespace trivok
