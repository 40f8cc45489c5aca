#pragma once
// Many rectangles drawn as one: solid quads, or pictures cut from one texture (an atlas). The
// quads meet edge to edge without seams, so a board's cells can be one batch recoloured in place.

#include <vector>

#include "platform/display/Node.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

class QuadBatch : public Node {
  public:
    QuadBatch() = default;

    // Adds a solid quad and answers its index.
    int addQuad(const Rect& rect, Color color, double alpha = 1);
    // Adds `picture` stretched over `rect`. All pictures of a batch come from one texture: one
    // from another texture is refused with -1.
    int addImage(const Texture& picture, const Rect& rect, Color tint = WHITE, double alpha = 1);
    void setQuadColor(int index, Color color);
    void setQuadAlpha(int index, double alpha);
    [[nodiscard]] int numQuads() const { return int(_quads.size()); }
    void clear();

  protected:
    [[nodiscard]] Rect ownBounds() const override { return _bounds; }
    void drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) override;

  private:
    struct Entry {
        Rect rect;
        Rect uv;
        Color color;
        double alpha;
    };
    std::vector<Entry> _quads;
    std::shared_ptr<TextureData> _texture;
    Rect _bounds;
};

}  // namespace trivok
