/*
 * Puts one toast at a time on the display root. The toast is kept in a function-local static, and
 * that slot, not the scene tree, decides which toast is current. A new toast first stops and
 * detaches the old one, then rises, waits on the main loop's timer and fades out. The delayed
 * steps compare their node with the slot before acting, so a timer left from a replaced toast does
 * nothing to its successor.
 */
#include "core/view/gui/Toster.hpp"

#include "GConfig.hpp"
#include "core/AssetLib.hpp"
#include "core/view/gui/TextFieldEx.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/NineSlice.hpp"
#include "platform/text/TextField.hpp"

namespace trivok {

namespace {
constexpr double WIDTH = 540;  // design units
constexpr double HEIGHT = 84;
constexpr double BOTTOM_GAP = 110;
// A honey plate with brown text over a light bevel, as on the buttons.
constexpr Color PLATE = 0xE7A048;
constexpr Color TEXT = 0x905624;
constexpr Color BEVEL = 0xECB46D;
constexpr const char* BACK = "img_Plate_480_96";
constexpr Rect BACK_GRID{30, 30, 420, 36};

std::shared_ptr<Node>& slot() {
    static std::shared_ptr<Node> toast;
    return toast;
}

NodePtr plate() {
    if (const TexturePtr wood = AssetLib::getTexture(BACK)) {
        const auto back = std::make_shared<NineSlice>(wood, BACK_GRID);
        back->setSize(WIDTH, HEIGHT);
        // The grid leaves 30 units around a 420 by 36 middle, which adds up to the 480 by 96 in
        // the picture's name; the slice is then set to the 540 by 84 plate.
        return back;
    }
    return std::make_shared<Quad>(WIDTH, HEIGHT, PLATE);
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
            // The slot is emptied only if it still holds this node; otherwise the end of an old
            // fade would make a newer toast unknown to current().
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
            // The rise or fade of the old toast would otherwise go on running on a node that has
            // left the screen.
            display->animator()->removeTweensOf(*old);
        }
        old->removeFromParent();
    }
    const MobileConfigVO& config = *GConfig::config;
    const auto toast = std::make_shared<Node>();
    toast->setName("toast");
    toast->addChild(plate());
    const TextStyle& style = TextFieldEx::style(TextFieldEx::STYLE_DEFAULT_BOLD);
    // The bevel label is added first, so it lies under the text and shows 2 units below it.
    for (const auto& [color, dy] : {std::pair{BEVEL, 2.0}, std::pair{TEXT, 0.0}}) {
        const auto label = std::make_shared<TextField>(WIDTH - 48, HEIGHT - 20, text, style.font,
                                                       style.size, color, style.bold);
        label->setAlign(HAlign::Center, VAlign::Center);
        label->setAutoScale(true);
        label->setPosition(24, 10 + dy);
        toast->addChild(label);
    }
    toast->setScale(config.scale);
    const double x = (config.stageWidth - WIDTH * config.scale) / 2;
    // Gap and height are design units and are scaled together: at scale 2 the toast rests (110 +
    // 84) * 2 = 388 above the stage's bottom edge.
    const double restY = config.stageHeight - (BOTTOM_GAP + HEIGHT) * config.scale;
    // It starts with its top on the bottom edge, just out of view.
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
