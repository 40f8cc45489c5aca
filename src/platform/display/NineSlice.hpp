#pragma once
// A picture that stretches without distorting its frame: the corners keep their size, the edges
// stretch along one axis and the centre along both. `grid` is the stretching centre, in the
// texture's pixels. Setting the width or height resizes the picture rather than scaling it.

#include "platform/display/Node.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

class NineSlice : public Node {
  public:
    NineSlice(TexturePtr texture, Rect grid);

    void setSize(double width, double height);
    void setWidth(double width) override { setSize(width, _height); }
    void setHeight(double height) override { setSize(_width, height); }
    [[nodiscard]] Color color() const { return _color; }
    void setColor(Color color);

  protected:
    [[nodiscard]] Rect ownBounds() const override { return {0, 0, _width, _height}; }
    void drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) override;

  private:
    TexturePtr _texture;
    Rect _grid;
    double _width;
    double _height;
    Color _color = WHITE;
};

}  // namespace trivok
