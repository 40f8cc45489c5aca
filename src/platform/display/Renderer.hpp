#pragma once
// Draws the display tree with OpenGL. A frame is first written down as a list of quads (with the
// texture, clip rectangle and colour filter of each) and then drawn in batches that share those.
// The list of the last frame is kept: where the framebuffer still holds that frame, only the
// pixels that some changed quad covers are drawn again, and a frame like the last draws nothing.
// Edges are feathered by one pixel in the shader, so turned and fractionally placed pictures stay
// smooth without multisampling.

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
    // Ends the frame and draws it. When the framebuffer still holds the last frame this renderer
    // drew (`kept`), only the pixels where the new frame differs are drawn; otherwise the whole
    // framebuffer is, or nothing at all when the frame is the last one again and not `always`.
    // Answers the pixels drawn, empty when none.
    PixelRect end(bool kept, bool always = false);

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
    struct Item;
    struct Frame;
    struct Impl;
    void record(Item item);
    void recordClear(Color color);
    [[nodiscard]] PixelRect scissor() const;
    [[nodiscard]] PixelRect changes() const;
    void drawItems(const PixelRect& area);
    void drawBatch(std::size_t first, std::size_t last, const PixelRect& area);
    void useProgram(int variant);

    std::unique_ptr<Impl> _impl;
    std::uint64_t _context = 0;
    int _lastDrawCalls = 0;
};

}  // namespace trivok
