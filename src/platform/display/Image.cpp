/*
 * Draws textured and solid rectangles as single quads, and asks for a new frame only when a setter
 * really changes something.
 */
#include "platform/display/Image.hpp"

#include "platform/display/Renderer.hpp"

namespace trivok {

void Image::setTexture(TexturePtr texture) {
    if (_texture == texture) return;
    _texture = std::move(texture);
    markDirty();
}

void Image::setColor(Color color) {
    if (_color == color) return;
    _color = color;
    markDirty();
}

Rect Image::ownBounds() const {
    // With no texture the node has no area of its own, so it adds nothing to bounds and takes no
    // touches itself.
    return _texture ? Rect{0, 0, _texture->width(), _texture->height()} : Rect{};
}

void Image::drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) {
    if (!_texture) return;
    renderer.drawQuad(_texture->data().get(), ownBounds(), _texture->uv(), toPixels, _color, alpha);
}

void Quad::setColor(Color color) {
    if (_color == color) return;
    _color = color;
    markDirty();
}

void Quad::setSize(double width, double height) {
    if (_width == width && _height == height) return;
    _width = width;
    _height = height;
    markDirty();
}

void Quad::drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) {
    // A solid rectangle passes no texture and an empty uv; its colour and alpha alone decide the
    // pixels.
    renderer.drawQuad(nullptr, ownBounds(), {}, toPixels, _color, alpha);
}

}  // namespace trivok
