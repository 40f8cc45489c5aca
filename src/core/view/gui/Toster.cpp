#include "core/view/gui/Toster.hpp"

#include "GConfig.hpp"
#include "core/view/gui/TextFieldEx.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double WIDTH = 540;  // design units
constexpr double HEIGHT = 84;
constexpr double BOTTOM_GAP = 110;
constexpr Color PLATE = 0x3A2412;

std::shared_ptr<Node>& slot() {
    static std::shared_ptr<Node> toast;
    return toast;
}

void hide(const std::shared_ptr<Node>& toast) {
    Display* display = DisplayManager::instance()->mDisplay();
    if (!display) {
        toast->removeFromParent();
        return;
    }
    display->animator()
        ->tween(toast, Toster::HIDE_MS, Ease::In)
        .fadeTo(0)
        .onComplete(Callback<>(toast, [](Node& node) {
            if (slot().get() == &node) slot().reset();
            node.removeFromParent();
        }));
}
}  // namespace

std::shared_ptr<Node> Toster::current() {
    return slot();
}

void Toster::error(const std::string& text, Millis showMs) {
    const auto root = DisplayRoot::instance();
    if (!root) return;
    if (const auto old = slot()) {
        if (Display* display = DisplayManager::instance()->mDisplay()) {
            display->animator()->removeTweensOf(*old);
        }
        old->removeFromParent();
    }
    const MobileConfigVO& config = *GConfig::config;
    const auto toast = std::make_shared<Node>();
    toast->setName("toast");
    const auto plate = std::make_shared<Quad>(WIDTH, HEIGHT, PLATE);
    plate->setAlpha(0.92);
    const TextStyle& style = TextFieldEx::style(TextFieldEx::STYLE_DEFAULT_BOLD);
    const auto label = std::make_shared<TextField>(WIDTH - 24, HEIGHT - 12, text, style.font,
                                                   style.size, style.color, style.bold);
    label->setAlign(HAlign::Center, VAlign::Center);
    label->setAutoScale(true);
    label->setPosition(12, 6);
    toast->addChild(plate);
    toast->addChild(label);
    toast->setScale(config.scale);
    const double x = (config.stageWidth - WIDTH * config.scale) / 2;
    const double restY = config.stageHeight - (BOTTOM_GAP + HEIGHT) * config.scale;
    toast->setPosition(x, config.stageHeight);
    root->addChild(toast);
    slot() = toast;

    Display* display = DisplayManager::instance()->mDisplay();
    if (!display) return;
    display->animator()
        ->tween(toast, RISE_MS, Ease::Out)
        .moveTo(x, restY)
        .onComplete(Callback<>(toast, [showMs](Node& node) {
            // Hidden `showMs` after it has risen, unless another toast took its place.
            Loop::main().setTimeout(showMs, Callback<>(node.shared_from_this(), [](Node& shown) {
                                        if (slot().get() == &shown) hide(slot());
                                    }));
        }));
}

}  // namespace trivok
