#pragma once
// The banner advert. ADMobInitializer initialises the advert extension once per run, whoever asks
// first (the banner with its unit id, or the device model with none). ADMobManager decides
// whether the run shows adverts, shows the banner at the first screen that asks and never hides
// it, and keeps the banner's rectangle (design units) so the screens keep the bottom free.
//
// A request before `init` tries again 5000 ms later, with at most one retry waiting; a run with
// adverts off never retries.

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

struct AdvertEvent;
struct MobileConfigVO;

class ADMobInitializer {
  public:
    static ADMobInitializer& instance();
    // Only the first call does anything.
    void init(const std::string& bannerId);
    [[nodiscard]] bool isInited() const { return _isInited; }
    void reset() { _isInited = false; }

  private:
    bool _isInited = false;
};

class ADMobManager {
  public:
    static constexpr Millis RETRY_DELAY = 5000;

    static ADMobManager& instance();

    // Keeps the configuration; readies the banner unless the run's adverts are off, there is no
    // unit id (`bannerId`, else the configured one) or no advert extension.
    void init(std::shared_ptr<MobileConfigVO> config, const std::string& bannerId = {},
              bool testMode = false);
    void showIfNotShownYet();

    // The banner's rectangle as last reported; none before the first report.
    [[nodiscard]] std::optional<Rect> getADBounds() const { return _dimensions; }
    [[nodiscard]] bool isShown() const { return _isShown; }
    [[nodiscard]] bool isReady() const { return _isReady; }
    [[nodiscard]] bool hasPendingRetry() const;

    // Tests and the end of a run start afresh.
    void reset();

  private:
    void onAdvertEvent(const AdvertEvent& event);

    std::shared_ptr<MobileConfigVO> _config;
    bool _testMode = false;
    bool _isReady = false;
    bool _isShown = false;
    std::optional<Rect> _dimensions;
    TimerId _retry;
};

}  // namespace trivok
