/*
 * Keeps a list of coloured quads, growing a bounding rectangle as they are added, and hands them
 * to the renderer in the order added, so later ones lie on top; each change to the list marks the
 * tree for drawing.
 */
#include "platform/display/QuadBatch.hpp"

#include "platform/display/Renderer.hpp"

namespace trivok {

int QuadBatch::addQuad(const Rect& rect, Color color, double alpha) {
    _quads.push_back({rect, {}, color, alpha});
    _bounds = _bounds.united(rect);
    markDirty();
    return numQuads() - 1;
}

int QuadBatch::addImage(const Texture& picture, const Rect& rect, Color tint, double alpha) {
    // A solid quad leaves _texture alone, so solid quads can come before or between pictures; the
    // first picture fixes the texture until clear() lets it go.
    if (_texture && _texture != picture.data()) return -1;
    _texture = picture.data();
    _quads.push_back({rect, picture.uv(), tint, alpha});
    _bounds = _bounds.united(rect);
    markDirty();
    return numQuads() - 1;
}

void QuadBatch::setQuadColor(int index, Color color) {
    // A bad index or an unchanged colour returns early and costs no new frame.
    if (index < 0 || index >= numQuads() || _quads[index].color == color) return;
    _quads[index].color = color;
    markDirty();
}

void QuadBatch::setQuadAlpha(int index, double alpha) {
    if (index < 0 || index >= numQuads() || _quads[index].alpha == alpha) return;
    _quads[index].alpha = alpha;
    markDirty();
}

void QuadBatch::clear() {
    if (_quads.empty()) return;
    _quads.clear();
    _texture.reset();
    _bounds = {};
    markDirty();
}

void QuadBatch::drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) {
    for (const Entry& q : _quads) {
        // Solid quads have no texture coordinates to go with the batch's picture.
        TextureData* texture = q.uv.empty() ? nullptr : _texture.get();
        renderer.drawQuad(texture, q.rect, q.uv, toPixels, q.color, alpha * q.alpha, FEATHER_NONE);
    }
}

}  // namespace trivok
