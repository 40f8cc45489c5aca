/*
 * Draws one white triangle into a texture and gives each arrow its own scaled, tinted and turned
 * image of it.
 */
#include "views/gui/dialogs/dialogElements/howToPlay/HowToArrow.hpp"

#include <cmath>

#include "framework/utils/MathUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Texture.hpp"
#include "views/gameViews/game03Items/PolygonCoverage.hpp"
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoard.hpp"

namespace trivok {

namespace {
constexpr int PICTURE = 128;

// The upright triangle, drawn once for the run.
const TexturePtr& picture() {
    static const TexturePtr texture = [] {
        std::vector<Point> corners;
        for (const Point& p : HowToBoard::arrowCorners(PICTURE)) {
            // The corners lie around (0, 0) and are moved by half the picture into the bitmap: the
            // tip (0, -39) lands on (64, 25).
            corners.push_back({p.x + PICTURE / 2.0, p.y + PICTURE / 2.0});
        }
        const auto cover = PolygonCoverage::coverage(corners, 0, 0, PICTURE, PICTURE);
        Bitmap bitmap(PICTURE, PICTURE);
        for (int y = 0; y < PICTURE; ++y) {
            for (int x = 0; x < PICTURE; ++x) {
                const float a = cover[std::size_t(y * PICTURE + x)];
                // White leaves the colour to each arrow's tint, and the covered share of the pixel
                // becomes its alpha: 0.5 gives 128, which smooths the edges.
                bitmap.setPixel(x, y, {255, 255, 255, std::uint8_t(std::lround(a * 255))});
            }
        }
        return Texture::fromBitmap(bitmap);
    }();
    return texture;
}
}  // namespace

std::shared_ptr<Node> makeHowToArrow(double side, Color color, Point from, Point to) {
    auto holder = std::make_shared<Node>();
    holder->setName("arrow");
    auto shape = std::make_shared<Image>(picture());
    shape->setWidth(side);
    shape->setHeight(side);
    // Puts the picture's middle on the holder's origin, so the rotation below turns the arrow
    // about its centre.
    shape->setPosition(-side / 2, -side / 2);
    shape->setColor(color);
    holder->addChild(shape);
    holder->setRotation(MathUtil::getAngleBetweenPoints(from.x, from.y, to.x, to.y));
    holder->setTouchable(false);
    return holder;
}

}  // namespace trivok
