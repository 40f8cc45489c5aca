/*
 * Shows the full loading bar as one picture and makes it fade, shrink and slide down. init merges
 * the bar's three bitmaps, then works out the starting scale and height from the same covering fit
 * as the background. Whoever drives the animation calls setDissapearing with values from 0 to 1,
 * and each call sets the whole look from those stored starting values, so calls do not add up.
 */
#include "views/globalMap/GMFakePreloader.hpp"

#include <cmath>
#include <cstdint>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EmbedAlways.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Texture.hpp"
#include "views/globalMap/SplashLayout.hpp"

namespace trivok {

namespace {
// Straight-alpha "over": `top` drawn onto `base` with its top-left corner at (x, y).
void drawOver(Bitmap& base, const Bitmap& top, int x, int y) {
    for (int ty = 0; ty < top.height(); ++ty) {
        for (int tx = 0; tx < top.width(); ++tx) {
            const int bx = x + tx, by = y + ty;
            // Pixels of `top` that fall outside `base` are dropped, so negative offsets are
            // allowed.
            if (bx < 0 || by < 0 || bx >= base.width() || by >= base.height()) continue;
            const Rgba s = top.pixel(tx, ty), d = base.pixel(bx, by);
            const double sa = s.a / 255.0, da = d.a / 255.0;
            // Colours are weighted by alpha and divided by the result's alpha. With both alphas at
            // 0.5, a is 0.75, and 255 over 0 gives 127.5 / 0.75 = 170. Where both are clear, a is
            // 0 and the pixel is skipped to avoid dividing by it.
            const double a = sa + da * (1 - sa);
            if (a <= 0) continue;
            const auto mix = [&](int sc, int dc) {
                return std::uint8_t(std::floor((sc * sa + dc * da * (1 - sa)) / a + 0.5));
            };
            base.setPixel(bx, by,
                          Rgba{mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                               std::uint8_t(std::floor(a * 255 + 0.5))});
        }
    }
}

// The loading bar full, caption and all, as one picture, so it fades as a whole.
TexturePtr fullBarTexture(const EmbedAlways& embed) {
    auto back = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARBACK));
    const auto fill = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARFRONT));
    const auto caption = Bitmap::loadFile(embed.picturePath(EmbedAlways::PROGRESSBARTEXT));
    // If one of the bitmaps does not load, the empty bar stands in for the merged one.
    if (!back || !fill || !caption) return embed.texture(EmbedAlways::PROGRESSBARBACK);
    // Places are given in the background picture's pixels, so subtracting the bar's own corner
    // gives the offset within its bitmap. The caption is drawn last to lie over the fill.
    drawOver(*back, *fill, int(SplashLayout::BAR_FRONT.x - SplashLayout::BAR_BACK.x),
             int(SplashLayout::BAR_FRONT.y - SplashLayout::BAR_BACK.y));
    drawOver(*back, *caption, int(SplashLayout::BAR_TEXT.x - SplashLayout::BAR_BACK.x),
             int(SplashLayout::BAR_TEXT.y - SplashLayout::BAR_BACK.y));
    return Texture::fromBitmap(*back);
}

// The background picture's size: the bar's places are in its pixels.
constexpr double PICTURE_W = 1240, PICTURE_H = 1660;
}  // namespace

std::shared_ptr<GMFakePreloader> GMFakePreloader::create(const MobileConfigVO& config) {
    auto view = std::make_shared<GMFakePreloader>();
    view->setName("GMFakePreloader");
    view->init(config);
    return view;
}

void GMFakePreloader::init(const MobileConfigVO& config) {
    _body = std::make_shared<Node>();
    const auto bar = std::make_shared<Image>(fullBarTexture(EmbedAlways::instance()));
    bar->setName("loadingBar");
    bar->setPosition(SplashLayout::BAR_BACK.x, SplashLayout::BAR_BACK.y);
    _body->addChild(bar);
    addChild(_body);
    setTouchable(false);

    const double k = config.scale;
    const auto fit =
        SplashLayout::fitCovering(config.stageWidth, config.stageHeight, PICTURE_W, PICTURE_H);
    _scale0 = fit.scale / k;
    _startY = fit.y / k;
    _fullWidth = config.fullWidth();
    _finishY = std::trunc(config.fullHeight() / 2);
    // Must follow the fields set above, as it reads them all.
    setDissapearing(0);
}

void GMFakePreloader::setDissapearing(double d) {
    _dissapearing = d;
    // The scale runs from _scale0 down to half of it: at d = 0.5 it is 0.75 of the start, with
    // alpha 0.5. x is worked out anew from this scale, so the shrinking picture stays centred.
    const double s = _scale0 / 2 + _scale0 / 2 * (1 - d);
    _body->setAlpha(1 - d);
    _body->setScale(s);
    _body->setY(_startY + d * _finishY);
    _body->setX(std::trunc((_fullWidth - PICTURE_W * s) / 2));
}

}  // namespace trivok
