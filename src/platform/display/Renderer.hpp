#pragma once
// Draws the display tree with OpenGL: collects quads into batches that share a texture, a clip
// rectangle and a colour filter, and draws each batch at once. Edges are feathered by one pixel in
// the shader, so turned and fractionally placed pictures stay smooth without multisampling.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Geometry.hpp"

namespace trivok {

class TextureData;

// Which edges of a quad fade out over a pixel; inner edges of a tiled picture stay hard, so the
// tiles meet without a seam.
enum Feather : unsigned {
    FEATHER_NONE = 0,
    FEATHER_LEFT = 1,
    FEATHER_TOP = 2,
    FEATHER_RIGHT = 4,
    FEATHER_BOTTOM = 8,
    FEATHER_ALL = 15,
};

class Renderer {
  public:
    // Needs the context it draws with to be current.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The context whose textures are valid now; 0 when none.
    static std::uint64_t liveContext();
    void makeLive();

    // Starts a frame: clears the framebuffer to `bars` and the stage area `viewport` (pixels,
    // top-left origin) to `background`, and clips everything to it.
    void begin(Size framebuffer, const Rect& viewport, Color background, Color bars = BLACK);
    // Between these two, drawing reaches the whole framebuffer, for what shows in the bars
    // beside the stage; the second clips to the stage again and clears it to its background.
    void beginBars();
    void endBars();
    void end();

    // One quad: `local` in the node's units, `uv` in the texture's 0..1 coordinates (ignored
    // without a texture: a solid colour), `toPixels` from the node's units to framebuffer pixels.
    void drawQuad(TextureData* texture, const Rect& local, const Rect& uv, const Matrix& toPixels,
                  Color color, double alpha, unsigned feather = FEATHER_ALL);

    // Narrows the clip to `pixels`; answers false, changing nothing, when nothing would show.
    bool pushClip(const Rect& pixels);
    void popClip();
    void pushFilter(const ColorMatrix& filter);
    void popFilter();

    // The framebuffer's pixels in `pixels` (top-left origin), as drawn so far.
    [[nodiscard]] Bitmap readPixels(const Rect& pixels);
    // Waits for the card to finish the frames sent so far.
    static void finish();
    // Draw calls of the last frame, for the benchmark.
    [[nodiscard]] int drawCalls() const { return _lastDrawCalls; }

  private:
    struct Vertex;
    struct Impl;
    void flush();
    void applyScissor();

    std::unique_ptr<Impl> _impl;
    std::uint64_t _context = 0;
    int _lastDrawCalls = 0;
};

}  // namespace trivok
