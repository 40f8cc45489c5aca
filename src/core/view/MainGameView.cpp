/*
 * Builds the stack of layers and the main screen that takes over from the loading view. init adds
 * the layers from back to top, puts the dialogs and the lock screen into theirs, listens for the
 * mode event and then calls showMainScreen. That lays out the table by the same SplashLayout
 * numbers the loading view goes by. On the first showing it also merges the three bar pictures
 * into one texture and fades it out.
 */
#include "core/view/MainGameView.hpp"

#include <cmath>
#include <cstdint>

#include "EVENTS.hpp"
#include "EmbedAlways.hpp"
#include "GameLanguage.hpp"
#include "core/view/gui/LockScreen.hpp"
#include "core/view/gui/dialogs/DialogsManager.hpp"
#include "core/view/gui/dialogs/WindowYesNoDialogs.hpp"
#include "framework/core/DisplayManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Display.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"
#include "preloader/SplashLayout.hpp"

namespace trivok {

namespace {
// Straight-alpha "over": `top` drawn onto `base` with its top-left corner at (x, y).
void drawOver(Bitmap& base, const Bitmap& top, int x, int y) {
    for (int ty = 0; ty < top.height(); ++ty) {
        for (int tx = 0; tx < top.width(); ++tx) {
            const int bx = x + tx, by = y + ty;
            // Parts of the top picture that hang over an edge of the base are clipped, so x and y
            // may be negative.
            if (bx < 0 || by < 0 || bx >= base.width() || by >= base.height()) continue;
            const Rgba s = top.pixel(tx, ty), d = base.pixel(bx, by);
            const double sa = s.a / 255.0, da = d.a / 255.0;
            // Whatever the top pixel does not cover lets the base through. With a top alpha of 51
            // (0.2) over an opaque base the result is 0.2 + 1 * 0.8 = 1, and a red of 255 over 0
            // becomes 51.
            const double a = sa + da * (1 - sa);
            // Two fully transparent pixels would make mix divide by zero; the base pixel stays as
            // it was.
            if (a <= 0) continue;
            const auto mix = [&](int sc, int dc) {
                // Dividing by the joint alpha turns the weighted sum back into straight alpha;
                // adding 0.5 before floor rounds to the nearest value.
                return std::uint8_t(std::floor((sc * sa + dc * da * (1 - sa)) / a + 0.5));
            };
            base.setPixel(bx, by,
                          Rgba{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                               std::uint8_t(std::floor(a * 255 + 0.5))});
        }
    }
}

// The loading bar full, caption and all, as the loading view left it.
TexturePtr fullBarTexture(const EmbedAlways& embed) {
    auto back = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARBACK));
    const auto fill = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARFRONT));
    const auto caption = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARTEXT));
    // When one of the pictures cannot be loaded, the bar's back alone stands in for the full bar.
    if (!back || !fill || !caption) return embed.texture(EmbedAlways::PROGRESSBARBACK);
    // SplashLayout places the parts in the background picture, so taking BAR_BACK away gives the
    // offset inside the bar's own bitmap.
    drawOver(*back, *fill, int(SplashLayout::BAR_FRONT.x - SplashLayout::BAR_BACK.x),
             int(SplashLayout::BAR_FRONT.y - SplashLayout::BAR_BACK.y));
    // Drawn after the fill, so that the caption lies on top of it.
    drawOver(*back, *caption, int(SplashLayout::BAR_TEXT.x - SplashLayout::BAR_BACK.x),
             int(SplashLayout::BAR_TEXT.y - SplashLayout::BAR_BACK.y));
    return Texture::fromBitmap(*back);
}

NodePtr layer(const char* name) {
    auto node = std::make_shared<Node>();
    node->setName(name);
    return node;
}
}  // namespace

void MainGameView::init() {
    _back = layer("back");
    _panels = layer("panels");
    _screen = layer("screen");
    _dialogs = layer("dialogs");
    _top = layer("top");
    // The order of adding is the order of drawing: a later layer covers the earlier ones.
    for (const NodePtr& node : {_back, _panels, _screen, _dialogs, _top})
        addChild(node);
    _dialogs->addChild(DialogsManager::renew());
    MobieUtils::setNativeDialogs(std::make_shared<WindowYesNoDialogs>());
    _lockScreen = LockScreen::create(config()->fullWidth(), config()->fullHeight());
    _top->addChild(_lockScreen);
    EVENTS::instance().listen(EVENTS::ev_GAME_MODE_CHANGE,
                              std::static_pointer_cast<MainGameView>(shared_from_this()),
                              &MainGameView::onGameModeChange);
    showMainScreen();
}

void MainGameView::onGameModeChange() {}

void MainGameView::showMainScreen() {
    const EmbedAlways& embed = EmbedAlways::instance();
    const bool russian = GameLanguage::instance()->getGameLanguage() == GameLanguage::RU;

    // The pictures lie as the loading view laid them, in the background picture's pixels, so
    // the swap from the loading view does not show.
    const auto table = std::make_shared<Node>();
    table->setName("mainScreen");
    const auto background = std::make_shared<Image>(embed.texture(EmbedAlways::BACKGROUND));
    const auto ribbon = std::make_shared<Image>(
        embed.texture(russian ? EmbedAlways::RIBBON_TEXT_RU : EmbedAlways::RIBBON_TEXT_EN));
    background->setName("background");
    ribbon->setName("title");
    ribbon->setPosition(SplashLayout::RIBBON.x, SplashLayout::RIBBON.y);
    table->addChild(background);
    table->addChild(ribbon);

    // The fit is worked out from the stage size, and dividing by the config's scale brings it into
    // this view's units: a fit scale of 1.5 with k = 2 sets 0.75.
    const double k = config()->scale;
    const auto fit = SplashLayout::fitCovering(config()->stageWidth, config()->stageHeight,
                                               background->width(), background->height());
    table->setScale(fit.scale / k);
    table->setPosition(fit.x / k, fit.y / k);
    _back->addChild(table);

    // A later call still builds the table but leaves out the bar, which belongs to the first
    // showing only.
    if (_mainScreenShown) return;
    _mainScreenShown = true;
    // One picture of the full bar, so that it fades as a whole rather than layer through layer.
    const auto bar = std::make_shared<Image>(fullBarTexture(embed));
    bar->setName("loadingBar");
    // As a child of the table the bar shares its scale, so it is placed in the background
    // picture's pixels.
    bar->setPosition(SplashLayout::BAR_BACK.x, SplashLayout::BAR_BACK.y);
    table->addChild(bar);
    if (Display* display = DisplayManager::instance()->mDisplay()) {
        // The bar takes itself off the table when the fade ends, so no invisible node stays
        // behind.
        display->animator()
            ->tween(bar, BAR_FADE_MS, Ease::In)
            .fadeTo(0)
            .onComplete(Callback<>(bar, [](Node& node) { node.removeFromParent(); }));
    }
}

}  // namespace trivok
