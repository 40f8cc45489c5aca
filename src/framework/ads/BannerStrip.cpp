/*
 * Holds the slot behind AdvertExtension::instance, filled by an inert extension until install puts
 * another there, and draws the strip. The strip is placed in scaled stage units, while the
 * rectangle it reports stays in design units.
 */
#include "framework/ads/BannerStrip.hpp"

#include "framework/config/MobileConfigVO.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr Color STRIP_BODY = 0x2B1D10;
constexpr Color STRIP_EDGE = 0x7A4C20;

class UnsupportedAdverts final : public AdvertExtension {
  public:
    [[nodiscard]] bool isSupported() const override { return false; }
    void init(const std::string& /*unitId*/) override {}
    void enableTestDevices() override {}
    void showBannerAtBottom() override {}
    void requestAdvertisingId(Callback<const std::string&> answer) override {
        // Posted, so the answer comes after this method has returned, as the interface promises.
        Loop::main().post([answer] { answer(std::string()); });
    }
};

// current starts as the address of the object's own member, so a copy would point into the
// original; installed() builds the one slot in place.
struct Installed {
    UnsupportedAdverts unsupported;
    AdvertExtension* current = &unsupported;
};

Installed& installed() {
    static Installed slot;
    return slot;
}
}  // namespace

AdvertExtension& AdvertExtension::instance() {
    return *installed().current;
}

void AdvertExtension::install(AdvertExtension* extension) {
    installed().current = extension ? extension : &installed().unsupported;
}

BannerStrip::BannerStrip(Display* display, std::shared_ptr<MobileConfigVO> config)
    : _display(display), _config(std::move(config)) {}

BannerStrip::~BannerStrip() {
    if (_strip) _strip->removeFromParent();
}

void BannerStrip::showBannerAtBottom() {
    if (_strip || !_display) return;
    const double scale = _config->scale > 0 ? _config->scale : 1;
    const double width = _config->fullWidth();
    // With a 1554 by 1332 screen and scale 2, the design size is 777 by 666: top is 606, and the
    // strip is drawn at 1212, 120 high.
    const double top = _config->fullHeight() - HEIGHT;
    auto strip = std::make_shared<Node>();
    strip->setName("bannerStrip");
    strip->setPosition(0, top * scale);
    strip->addChild(std::make_shared<Quad>(width * scale, HEIGHT * scale, STRIP_BODY));
    // Added after the body so that it lies over its top edge, at least 1 thick even when scale is
    // below 1.
    strip->addChild(std::make_shared<Quad>(width * scale, std::max(1.0, scale), STRIP_EDGE));
    strip->setTouchable(false);
    _display->stage()->addChild(strip);
    _strip = strip;
    report({.kind = AdvertEvent::Kind::Received, .rect = Rect{0, top, width, HEIGHT}});
}

void BannerStrip::requestAdvertisingId(Callback<const std::string&> answer) {
    Loop::main().post([answer] { answer(std::string()); });
}

}  // namespace trivok
