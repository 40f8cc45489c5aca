#pragma once
// The banner on this computer: no advert network is reached, so a shown banner is a plain strip
// along the bottom of the window, above the game, that reports its rectangle as a banner would.
// There is no system advertising identifier here: asking for one answers "".

#include <memory>
#include <string>

#include "framework/ads/AdvertExtension.hpp"

namespace trivok {

class Display;
class Node;
struct MobileConfigVO;

class BannerStrip final : public AdvertExtension, public std::enable_shared_from_this<BannerStrip> {
  public:
    // The strip's height in design units.
    static constexpr double HEIGHT = 60;

    BannerStrip(Display* display, std::shared_ptr<MobileConfigVO> config);
    ~BannerStrip() override;

    [[nodiscard]] bool isSupported() const override { return true; }
    void init(const std::string& unitId) override { _unitId = unitId; }
    void enableTestDevices() override {}
    void showBannerAtBottom() override;
    void requestAdvertisingId(Callback<const std::string&> answer) override;

    [[nodiscard]] bool shown() const { return _strip != nullptr; }

  private:
    Display* _display;
    std::shared_ptr<MobileConfigVO> _config;
    std::string _unitId;
    std::shared_ptr<Node> _strip;
};

}  // namespace trivok
