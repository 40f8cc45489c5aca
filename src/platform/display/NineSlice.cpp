/*
 * Draws one texture as a grid of nine quads that fill the node's current size. slice() works out
 * the cuts along each axis, and drawSelf() combines the two axes into rectangles on the node and
 * in the texture. A changed size or colour only asks for a frame; the cuts are computed again at
 * each draw.
 */
#include "platform/display/NineSlice.hpp"

#include <algorithm>
#include <array>

#include "platform/display/Renderer.hpp"

namespace trivok {

// The size is read from the member, not the parameter, which has been moved from by then; this
// relies on _texture being declared before _width and _height.
NineSlice::NineSlice(TexturePtr texture, Rect grid)
    : _texture(std::move(texture)),
      _grid(grid),
      _width(_texture ? _texture->width() : 0),
      _height(_texture ? _texture->height() : 0) {}

void NineSlice::setSize(double width, double height) {
    if (_width == width && _height == height) return;
    _width = width;
    _height = height;
    markDirty();
}

void NineSlice::setColor(Color color) {
    if (_color == color) return;
    _color = color;
    markDirty();
}

namespace {
// Splits one axis into its three slices: the picture's edges and the target's. Corners that do
// not fit the target shrink in proportion.
struct Slices {
    std::array<double, 4> source;
    std::array<double, 4> target;
};

// A picture 30 wide with its grid from 10 to 20 and a target of 100 gives cuts at 0, 10, 90, 100.
// A target of 12 scales both corners by 0.6, giving 0, 6, 6, 12, so the centre vanishes instead of
// the corners overlapping.
Slices slice(double pictureSize, double start, double end, double targetSize) {
    double head = start, tail = pictureSize - end;
    if (head + tail > targetSize && head + tail > 0) {
        const double k = targetSize / (head + tail);
        head *= k, tail *= k;
    }
    return {{0, start, end, pictureSize}, {0, head, targetSize - tail, targetSize}};
}
}  // namespace

void NineSlice::drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) {
    if (!_texture) return;
    const Slices xs = slice(_texture->width(), _grid.x, _grid.right(), _width);
    const Slices ys = slice(_texture->height(), _grid.y, _grid.bottom(), _height);
    const Rect uv = _texture->uv();
    // The uv share of one texture pixel: the cuts are in pixels, while the texture may cover only
    // part of the uv range.
    const double du = uv.width / _texture->width(), dv = uv.height / _texture->height();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect local{xs.target[col], ys.target[row], xs.target[col + 1] - xs.target[col],
                             ys.target[row + 1] - ys.target[row]};
            const Rect part{uv.x + xs.source[col] * du, uv.y + ys.source[row] * dv,
                            (xs.source[col + 1] - xs.source[col]) * du,
                            (ys.source[row + 1] - ys.source[row]) * dv};
            // Only the outer edges fade, so the slices join without seams.
            unsigned feather = FEATHER_NONE;
            if (col == 0) feather |= FEATHER_LEFT;
            if (col == 2) feather |= FEATHER_RIGHT;
            if (row == 0) feather |= FEATHER_TOP;
            if (row == 2) feather |= FEATHER_BOTTOM;
            renderer.drawQuad(_texture->data().get(), local, part, toPixels, _color, alpha,
                              feather);
        }
    }
}

}  // namespace trivok
