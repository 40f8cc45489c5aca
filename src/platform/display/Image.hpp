#pragma once
// A picture node: a texture drawn at its pixel size, tinted by a colour (white keeps it as is).

#include "platform/display/Node.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

class Image : public Node {
  public:
    explicit Image(TexturePtr texture) : _texture(std::move(texture)) {}

    [[nodiscard]] const TexturePtr& texture() const { return _texture; }
    // A new texture keeps the node's scale, so its size follows the new picture's.
    void setTexture(TexturePtr texture);
    [[nodiscard]] Color color() const { return _color; }
    void setColor(Color color);

  protected:
    [[nodiscard]] Rect ownBounds() const override;
    void drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) override;

  private:
    TexturePtr _texture;
    Color _color = WHITE;
};

// A solid rectangle.
class Quad : public Node {
  public:
    Quad(double width, double height, Color color = WHITE)
        : _width(width), _height(height), _color(color) {}

    [[nodiscard]] Color color() const { return _color; }
    void setColor(Color color);
    // Resizes the rectangle itself; the scale stays.
    void setSize(double width, double height);

  protected:
    [[nodiscard]] Rect ownBounds() const override { return {0, 0, _width, _height}; }
    void drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) override;

  private:
    double _width;
    double _height;
    Color _color;
};

}  // namespace trivok
