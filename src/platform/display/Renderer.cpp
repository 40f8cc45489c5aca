/*
 * Records a frame as a list of clears and quads, then draws it in one go when the frame ends.
 * begin() empties the recording and sets the clip to the viewport; drawQuad(), under the clip and
 * filter stacks, turns a quad into four vertices in window pixels; end() compares the list with
 * the last frame's to find the pixels to draw, draws runs of alike items together, and swaps the
 * two recordings. Nothing is drawn before end(), so a texture given to drawQuad() must live until
 * then. readPixels() belongs after end(), as it measures by the swapped recording.
 */
#include "platform/display/Renderer.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/display/Gl.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

namespace {

// The number of the context last made live, or 0 for none. The count is raised before a number is
// taken, so the first renderer gets 1 and 0 stays free.
std::uint64_t g_liveContext = 0;
std::uint64_t g_contextCount = 0;

// Quads drawn by one call; a longer batch takes several.
constexpr std::size_t BATCH_QUADS = 1024;
// Distance given to an edge that does not fade: far beyond any picture.
constexpr float NO_EDGE = 1e5f;

// Positions arrive in window pixels with y pointing down and leave in clip space with y pointing
// up: in an 800 by 600 framebuffer, (200, 150) becomes (-0.5, 0.5).
const char* const VERTEX_SHADER = R"(#version 330 core
uniform vec2 uFramebuffer;
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEdges;
layout(location = 4) in vec4 aUvClamp;
out vec2 vUv;
out vec4 vColor;
out vec4 vEdges;
flat out vec4 vUvClamp;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEdges = aEdges;
    vUvClamp = aUvClamp;
    gl_Position = vec4(aPos.x / uFramebuffer.x * 2.0 - 1.0, 1.0 - aPos.y / uFramebuffer.y * 2.0,
                       0.0, 1.0);
}
)";

// Colours are premultiplied throughout; the filter works on straight colours. Each batch uses the
// variant it needs: the software rasteriser pays for every instruction of every pixel.
const char* const FRAGMENT_SHADER = R"(
uniform sampler2D uTexture;
uniform mat4 uFilter;
uniform vec4 uFilterOffset;
in vec2 vUv;
in vec4 vColor;
in vec4 vEdges;
flat in vec4 vUvClamp;
out vec4 fragColor;
void main() {
    // Samples stay inside the picture's own rectangle of its atlas.
    vec4 c = texture(uTexture, clamp(vUv, vUvClamp.xy, vUvClamp.zw)) * vColor;
#ifdef FILTER
    vec3 rgb = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
    vec4 f = clamp(uFilter * vec4(rgb, c.a) + uFilterOffset, 0.0, 1.0);
    c = vec4(f.rgb * f.a, f.a);
#endif
#ifdef FEATHER
    vec4 cover = clamp(vEdges + 0.5, 0.0, 1.0);
    c *= cover.x * cover.y * cover.z * cover.w;
#endif
    fragColor = c;
}
)";

// Variants by index: bit 0 feathers edges, bit 1 filters colours.
constexpr int FEATHERED = 1, FILTERED = 2, VARIANTS = 4;

// Answers a shader that the caller has to delete, or throws with the driver's log, cut to 1023
// characters.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("Renderer: shader does not compile: ") + log);
    }
    return shader;
}

}  // namespace

// One corner as the vertex buffer holds it. The constructor's attributes read it in groups (x to
// y, u to v, r to a, left to bottom, u0 to v1), so the fields of a group must stay adjacent and in
// order.
struct Renderer::Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    float left, top, right, bottom;  // pixels to each edge, inside positive
    float u0, v0, u1, v1;            // the texture rectangle that samples stay in
};
// With these sizes a Vertex is 52 bytes without padding, so changes() can compare corners with
// memcmp and meet no stray bytes.
static_assert(sizeof(float) == 4 && sizeof(std::uint8_t) == 1);

// One step of a frame: a quad, or (without a texture) a clear of its scissor to `clear`.
struct Renderer::Item {
    std::array<Vertex, 4> corners{};
    // Not owned, and followed only while its own frame is drawn. Frames are compared by serial
    // instead, since a texture of the last frame may be gone by then.
    TextureData* texture = nullptr;
    std::uint64_t serial = 0;  // the texture's, which names its pixels
    int variant = 0;
    bool opaque = false;  // solid and fully opaque: drawn without blending
    bool isClear = false;
    bool shrunk = false;  // a pixel spans more than a texel somewhere: mipmaps are sampled
    Color clear = BLACK;
    int filter = -1;  // into the frame's filters
    PixelRect scissor;
    PixelRect footprint;  // the pixels it can change
};

// Items name their filter by its index in this same frame's list, so the two must be kept, swapped
// and cleared together.
struct Renderer::Frame {
    std::vector<Item> items;
    std::vector<ColorMatrix> filters;
    Size framebuffer;
};

struct Renderer::Impl {
    struct Program {
        GLuint id = 0;
        GLint uFramebuffer = -1, uTexture = -1, uFilter = -1, uFilterOffset = -1;
    };
    std::array<Program, VARIANTS> programs;  // each made at its first use
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::unique_ptr<TextureData> white;
    std::vector<Vertex> vertices;
    // The recording in progress, and the one that end() finished before it. Swapping them also
    // lets the next frame reuse the vectors' storage.
    Frame frame, last;
    bool hasLast = false;
    // The clips in force, innermost last. Each is already cut to the one beneath it, so the last
    // alone is the whole clip; begin() puts in the bottom one, which must be there before anything
    // is recorded.
    std::vector<Rect> clips;
    std::vector<int> filters;  // the filter in force, as an index into the frame's
    Rect viewport;
    Color background = BLACK;
    int drawCalls = 0;
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {
    _context = ++g_contextCount;
    makeLive();
    Impl& s = *_impl;
    glGenVertexArrays(1, &s.vao);
    // The vertex array remembers the attribute layout and the index buffer bound below, so it has
    // to be bound first; drawItems() then needs to bind only it and the vertex buffer.
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(BATCH_QUADS * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    const auto attribute = [](GLuint index, GLint size, GLenum type, bool normalise,
                              std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalise ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, x));
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, u));
    attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r));
    attribute(3, 4, GL_FLOAT, false, offsetof(Vertex, left));
    attribute(4, 4, GL_FLOAT, false, offsetof(Vertex, u0));

    std::vector<GLuint> indices;
    indices.reserve(BATCH_QUADS * 6);
    // Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right, and the two
    // triangles share the edge from 1 to 2. Quad 2 thus uses vertices 8, 9, 10 and 9, 11, 10. The
    // pattern is the same for any batch, so the buffer is filled once.
    for (GLuint q = 0; q < BATCH_QUADS; ++q) {
        for (const GLuint k : {0u, 1u, 2u, 1u, 3u, 2u})
            indices.push_back(q * 4 + k);
    }
    glGenBuffers(1, &s.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Solid quads sample this single white texel, which leaves their vertex colour unchanged and
    // lets them use the same shaders as pictures.
    s.white =
        std::make_unique<TextureData>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, false);
}

Renderer::~Renderer() {
    Impl& s = *_impl;
    s.white.reset();
    TextureData::keepPixelsOf(_context);
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
    glDeleteVertexArrays(1, &s.vao);
    for (const Impl::Program& p : s.programs)
        if (p.id) glDeleteProgram(p.id);
    // Another renderer may have been made live since; its mark must stay.
    if (g_liveContext == _context) g_liveContext = 0;
}

std::uint64_t Renderer::liveContext() {
    return g_liveContext;
}
// Only notes the number for liveContext() to answer; it does not switch the GL context, which the
// caller must have made current.
void Renderer::makeLive() {
    g_liveContext = _context;
}

// The compiled shaders go with their program's link: only the linked program is kept.
void Renderer::useProgram(int variant) {
    Impl::Program& p = _impl->programs[std::size_t(variant)];
    if (!p.id) {
        const std::string fragment =
            std::string("#version 330 core\n") + (variant & FEATHERED ? "#define FEATHER\n" : "") +
            (variant & FILTERED ? "#define FILTER\n" : "") + FRAGMENT_SHADER;
        p.id = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        glDetachShader(p.id, vs);
        glDetachShader(p.id, fs);
        glDeleteShader(vs);
        glDeleteShader(fs);
        p.uFramebuffer = glGetUniformLocation(p.id, "uFramebuffer");
        p.uTexture = glGetUniformLocation(p.id, "uTexture");
        p.uFilter = glGetUniformLocation(p.id, "uFilter");
        p.uFilterOffset = glGetUniformLocation(p.id, "uFilterOffset");
    }
    glUseProgram(p.id);
    // Set at every use, not just when the program is made, because a program outlives a frame and
    // the framebuffer may have changed size.
    glUniform2f(p.uFramebuffer, float(_impl->frame.framebuffer.width),
                float(_impl->frame.framebuffer.height));
    glUniform1i(p.uTexture, 0);
}

void Renderer::begin(Size framebuffer, const Rect& viewport, Color background, Color bars) {
    Impl& s = *_impl;
    makeLive();
    s.frame.items.clear();
    s.frame.filters.clear();
    s.frame.framebuffer = framebuffer;
    s.viewport = viewport;
    s.background = background;
    s.filters.clear();
    const Rect whole{0, 0, double(framebuffer.width), double(framebuffer.height)};
    // The bars are a clear of the whole framebuffer that the background then covers inside the
    // viewport, so the order matters. A viewport that fills the framebuffer has no bars to clear.
    if (viewport != whole) {
        s.clips.assign(1, whole);
        recordClear(bars);
    }
    s.clips.assign(1, viewport);
    recordClear(background);
}

// Widens the clip to the whole framebuffer, so that what follows can draw outside the viewport. It
// replaces the whole clip stack, so no pushed clip may be open here or at endBars().
void Renderer::beginBars() {
    Impl& s = *_impl;
    s.clips.assign(
        1, Rect{0, 0, double(s.frame.framebuffer.width), double(s.frame.framebuffer.height)});
}

void Renderer::endBars() {
    Impl& s = *_impl;
    s.clips.assign(1, s.viewport);
    // Covers whatever the bars' drawing left inside the viewport, so the scene starts on a plain
    // background.
    recordClear(s.background);
}

PixelRect Renderer::scissor() const {
    const Rect& c = _impl->clips.back();
    // Whole pixels that the clip covers more than half of.
    return {int(std::floor(c.x + 0.5)), int(std::floor(c.y + 0.5)),
            int(std::floor(c.right() + 0.5)), int(std::floor(c.bottom() + 0.5))};
}

void Renderer::recordClear(Color color) {
    Item item;
    item.isClear = true;
    item.clear = color;
    item.scissor = scissor();
    item.footprint = item.scissor.empty() ? PixelRect{} : item.scissor;
    record(std::move(item));
}

void Renderer::record(Item item) {
    Impl& s = *_impl;
    const PixelRect whole{0, 0, s.frame.framebuffer.width, s.frame.framebuffer.height};
    // Cutting to the framebuffer here means a quad wholly off screen is never stored, and moving
    // it about out there causes no redraw.
    item.footprint = item.footprint.intersection(whole);
    // What changes no pixel has no place in the frame.
    if (item.footprint.empty()) return;
    s.frame.items.push_back(std::move(item));
}

void Renderer::drawQuad(TextureData* texture, const Rect& local, const Rect& uv,
                        const Matrix& toPixels, Color color, double alpha, unsigned feather) {
    Impl& s = *_impl;
    if (local.empty() || alpha <= 0) return;
    TextureData* tex = texture ? texture : s.white.get();
    const Rect texRect = texture ? uv : Rect{0, 0, 1, 1};
    // Pixels per local unit along each axis; a fading edge grows the quad by one pixel.
    const double sx = toPixels.scaleX(), sy = toPixels.scaleY();
    // The scales are divided by below, to turn pixels back into local units; a quad squashed flat
    // has nothing to show anyway.
    if (sx <= 0 || sy <= 0) return;
    const double w = local.width * sx, h = local.height * sy;
    if (feather != FEATHER_NONE && toPixels.axisAligned()) {
        // A quad on whole pixels has exact edges already.
        const Point p0 = toPixels.apply({local.x, local.y});
        const Point p1 = toPixels.apply({local.right(), local.bottom()});
        const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-3; };
        // Dropping the feather also drops the shader variant that goes with it, so a solid quad
        // can be drawn opaque and the quad can join a batch with other unfeathered ones.
        if (whole(p0.x) && whole(p0.y) && whole(p1.x) && whole(p1.y)) feather = FEATHER_NONE;
    }
    Item item;
    item.texture = tex;
    item.serial = tex->serial();
    item.variant = (feather != FEATHER_NONE ? FEATHERED : 0) | (s.filters.empty() ? 0 : FILTERED);
    item.opaque = !texture && alpha >= 1 && item.variant == 0;
    item.filter = s.filters.empty() ? -1 : s.filters.back();
    item.scissor = scissor();

    const double grow = 1.0;
    const double gl = feather & FEATHER_LEFT ? grow : 0, gt = feather & FEATHER_TOP ? grow : 0;
    const double gr = feather & FEATHER_RIGHT ? grow : 0, gb = feather & FEATHER_BOTTOM ? grow : 0;
    const double du = texRect.width / w, dv = texRect.height / h;  // texture units per pixel

    const float a = float(alpha);
    // Premultiplies the colour, as the blending in drawItems() expects: a channel of 200 at alpha
    // 0.5 is stored as 100, beside an alpha byte of 128.
    const auto byte = [a](int channel) { return std::uint8_t(std::lround(channel * a)); };
    const std::uint8_t alphaByte = std::uint8_t(std::lround(255 * a));
    // Keeps samples half a texel inside the picture, so linear filtering does not pull in its
    // neighbours in the atlas. In a texture 64 wide, a picture from u 0.25 to 0.5 is sampled from
    // 0.2578 to 0.4922.
    const float halfU = 0.5f / float(tex->width()), halfV = 0.5f / float(tex->height());
    const float clampU0 = float(texRect.x) + halfU, clampV0 = float(texRect.y) + halfV;
    const float clampU1 = float(texRect.right()) - halfU, clampV1 = float(texRect.bottom()) - halfV;

    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        const bool rightCorner = corner & 1, bottomCorner = corner & 2;
        // A feathered side moves out one pixel to give the fade room. The texture coordinate moves
        // out with it, past the picture, and the shader's clamp brings it back.
        const double px = rightCorner ? w + gr : -gl;  // pixels from the left edge, along the quad
        const double py = bottomCorner ? h + gb : -gt;
        const Point p = toPixels.apply({local.x + px / sx, local.y + py / sy});
        Vertex& v = item.corners[std::size_t(corner)];
        v.x = float(p.x), v.y = float(p.y);
        v.u = float(texRect.x + px * du), v.v = float(texRect.y + py * dv);
        v.r = byte(color.red()), v.g = byte(color.green()), v.b = byte(color.blue());
        v.a = alphaByte;
        // Interpolation turns these into each pixel's distance from the edge. For a quad 10 wide,
        // left runs from -1 to 11 and right from 11 to -1; the shader adds a half and clamps, so
        // cover is 0 half a pixel outside, 0.5 on the edge and 1 half a pixel inside.
        v.left = feather & FEATHER_LEFT ? float(px) : NO_EDGE;
        v.top = feather & FEATHER_TOP ? float(py) : NO_EDGE;
        v.right = feather & FEATHER_RIGHT ? float(w - px) : NO_EDGE;
        v.bottom = feather & FEATHER_BOTTOM ? float(h - py) : NO_EDGE;
        // For a picture narrower than a texel the inset limits would cross, and GLSL leaves clamp
        // undefined when the lower limit exceeds the upper.
        v.u0 = clampU0, v.v0 = clampV0, v.u1 = std::max(clampU0, clampU1),
        v.v1 = std::max(clampV0, clampV1);
        // Measured from the rounded floats that GL receives, not from the doubles, so that the
        // footprint fits what is drawn.
        left = std::min(left, double(v.x)), right = std::max(right, double(v.x));
        top = std::min(top, double(v.y)), bottom = std::max(bottom, double(v.y));
    }
    // Texels per pixel along each screen axis, bounded by the sum of both texture axes' shares,
    // whichever way the rasteriser measures them.
    const double det = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
    // For an upright picture 200 texels wide over 100 local units, kx is 2. At scale 1 a pixel
    // spans 2 texels, and at scale 4 it spans 0.5. An exact 1 counts as shrunk too, being over
    // 0.999.
    if (det != 0) {
        const double kx = texRect.width * tex->width() / local.width;
        const double ky = texRect.height * tex->height() / local.height;
        const double alongX = std::abs(kx * toPixels.d / det) + std::abs(ky * toPixels.b / det);
        const double alongY = std::abs(kx * toPixels.c / det) + std::abs(ky * toPixels.a / det);
        item.shrunk = std::max(alongX, alongY) > 0.999;
    }
    // A pixel is drawn when its centre lies inside; a pixel of margin more covers any rounding.
    const PixelRect bounds{int(std::floor(left)) - 1, int(std::floor(top)) - 1,
                           int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1};
    item.footprint = bounds.intersection(item.scissor);
    record(std::move(item));
}

// Answers false, with nothing pushed, when no part of the clip is left. The caller must then skip
// the matching popClip(), or it would take away an outer clip.
bool Renderer::pushClip(const Rect& pixels) {
    Impl& s = *_impl;
    const Rect next = s.clips.back().intersection(pixels);
    if (next.empty()) return false;
    s.clips.push_back(next);
    return true;
}

void Renderer::popClip() {
    Impl& s = *_impl;
    if (s.clips.size() > 1) s.clips.pop_back();
}

void Renderer::pushFilter(const ColorMatrix& filter) {
    Impl& s = *_impl;
    // Folding in the filter already in force leaves each item with a single matrix to name,
    // however deep the filters nest.
    const ColorMatrix combined =
        s.filters.empty() ? filter : s.frame.filters[std::size_t(s.filters.back())].after(filter);
    s.frame.filters.push_back(combined);
    s.filters.push_back(int(s.frame.filters.size()) - 1);
}

void Renderer::popFilter() {
    Impl& s = *_impl;
    // Only the stack shrinks. The matrix stays in the frame's list, since recorded items still
    // point to it and are not drawn until end().
    if (!s.filters.empty()) s.filters.pop_back();
}

// The pixels where this frame may differ from the last. A pixel that no differing step covers is
// changed by the same steps in the same order in both frames: the steps before the first
// difference, the pairs that match between the differences, and those after the last.
PixelRect Renderer::changes() const {
    const Frame& now = _impl->frame;
    const Frame& was = _impl->last;
    const auto sameItem = [](const Frame& fa, const Item& a, const Frame& fb, const Item& b) {
        if (a.isClear != b.isClear || a.scissor != b.scissor) return false;
        if (a.isClear) return a.clear == b.clear;
        if (a.serial != b.serial || a.variant != b.variant || a.opaque != b.opaque) return false;
        if ((a.filter < 0) != (b.filter < 0)) return false;
        // Compared by value: each index belongs to its own frame's list, so equal numbers may mean
        // different matrices.
        if (a.filter >= 0 &&
            !(fa.filters[std::size_t(a.filter)] == fb.filters[std::size_t(b.filter)])) {
            return false;
        }
        return std::memcmp(a.corners.data(), b.corners.data(), sizeof a.corners) == 0;
    };
    const std::vector<Item>& a = now.items;
    const std::vector<Item>& b = was.items;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && sameItem(now, a[head], was, b[head]))
        ++head;
    std::size_t tail = 0;
    // Stopping at head keeps an item from being matched from both ends. If A B C becomes A X B C,
    // head is 1 and tail is 2, which leaves only X as changed.
    while (tail < a.size() - head && tail < b.size() - head &&
           sameItem(now, a[a.size() - 1 - tail], was, b[b.size() - 1 - tail]))
        ++tail;
    PixelRect changed;
    // With equal counts the middle is compared pair by pair, so two recoloured quads far apart in
    // the list do not drag in those between them. Both footprints count: the old place has to be
    // repainted as well as the new one.
    if (a.size() == b.size()) {
        for (std::size_t i = head; i < a.size() - tail; ++i) {
            if (!sameItem(now, a[i], was, b[i]))
                changed = changed.united(a[i].footprint).united(b[i].footprint);
        }
    } else {
        for (std::size_t i = head; i < a.size() - tail; ++i)
            changed = changed.united(a[i].footprint);
        for (std::size_t i = head; i < b.size() - tail; ++i)
            changed = changed.united(b[i].footprint);
    }
    return changed;
}

PixelRect Renderer::end(bool kept, bool always) {
    Impl& s = *_impl;
    const PixelRect whole{0, 0, s.frame.framebuffer.width, s.frame.framebuffer.height};
    // With no last frame, or one of another size, there is nothing to compare with, so everything
    // is drawn.
    PixelRect area = s.hasLast && s.last.framebuffer == s.frame.framebuffer ? changes() : whole;
    // When the target does not keep its pixels, a partial draw would leave the rest undefined, so
    // it is all or nothing: the whole frame if something changed or `always` asks for it,
    // otherwise none. With `kept` set, `always` has no effect.
    if (!kept && (always || !area.empty())) area = whole;
    area = area.intersection(whole);
    s.drawCalls = 0;
    if (!area.empty()) drawItems(area);
    _lastDrawCalls = s.drawCalls;
    std::swap(s.frame, s.last);
    s.hasLast = true;
    return area;
}

void Renderer::drawItems(const PixelRect& area) {
    Impl& s = *_impl;
    glViewport(0, 0, s.frame.framebuffer.width, s.frame.framebuffer.height);
    glEnable(GL_SCISSOR_TEST);
    // The blend for premultiplied colours: the source is added as it is, over what its alpha lets
    // through.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    const std::vector<Item>& items = s.frame.items;
    const auto batches = [](const Item& a, const Item& b) {
        // Only neighbours in the list are joined, so the painting order holds: quads with textures
        // P P Q P make three batches. Filters are matched by index here, so quads under separate
        // pushFilter() calls do not join even if the matrices are equal.
        return !a.isClear && !b.isClear && a.texture == b.texture && a.variant == b.variant &&
               a.opaque == b.opaque && a.filter == b.filter && a.scissor == b.scissor;
    };
    for (std::size_t first = 0; first < items.size();) {
        std::size_t last = first + 1;
        while (last < items.size() && batches(items[first], items[last]))
            ++last;
        drawBatch(first, last, area);
        first = last;
    }
}

void Renderer::drawBatch(std::size_t first, std::size_t last, const PixelRect& area) {
    Impl& s = *_impl;
    const Item& lead = s.frame.items[first];
    const PixelRect clip = lead.scissor.intersection(area);
    if (clip.empty()) return;
    // GL counts rows from the bottom. In a framebuffer 600 high, a clip from y 100 to 150 starts
    // at row 450.
    glScissor(clip.x0, s.frame.framebuffer.height - clip.y1, clip.width(), clip.height());
    if (lead.isClear) {
        const Color c = lead.clear;
        glClearColor(float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    s.vertices.clear();
    bool ready = false;
    bool shrunk = false;
    for (std::size_t i = first; i < last; ++i)
        shrunk = shrunk || s.frame.items[i].shrunk;
    // Sends the gathered vertices and empties the list. State is set at the first send only, so a
    // batch whose quads all miss the area costs no GL state changes.
    const auto draw = [&] {
        if (s.vertices.empty()) return;
        if (!ready) {
            useProgram(lead.variant);
            if (lead.variant & FILTERED) {
                // The matrix's rows become the columns GL reads.
                const ColorMatrix::Values& m = s.frame.filters[std::size_t(lead.filter)].values();
                const float columns[16] = {m[0], m[5], m[10], m[15], m[1], m[6], m[11], m[16],
                                           m[2], m[7], m[12], m[17], m[3], m[8], m[13], m[18]};
                const Impl::Program& p = s.programs[std::size_t(lead.variant)];
                glUniformMatrix4fv(p.uFilter, 1, GL_FALSE, columns);
                glUniform4f(p.uFilterOffset, m[4], m[9], m[14], m[19]);
            }
            if (lead.opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
            // One choice of sampling serves the whole batch, so a single shrunk quad decides it
            // for all.
            glBindTexture(GL_TEXTURE_2D, lead.texture->bind(shrunk));
            ready = true;
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(s.vertices.size() * sizeof(Vertex)),
                        s.vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(s.vertices.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
        ++s.drawCalls;
        s.vertices.clear();
    };
    for (std::size_t i = first; i < last; ++i) {
        const Item& item = s.frame.items[i];
        // A quad wholly outside the pixels drawn leaves them as they are.
        if (item.footprint.intersection(area).empty()) continue;
        s.vertices.insert(s.vertices.end(), item.corners.begin(), item.corners.end());
        // The buffers hold 1024 quads, so a full load is sent at once: 2500 quads inside the area
        // take three calls, of 1024, 1024 and 452.
        if (s.vertices.size() >= BATCH_QUADS * 4) draw();
    }
    draw();
}

void Renderer::finish() {
    // Blocks until GL has carried out everything sent so far.
    glFinish();
}

Bitmap Renderer::readPixels(const Rect& pixels) {
    Impl& s = *_impl;
    const int x = int(pixels.x), w = int(pixels.width), h = int(pixels.height);
    // Measured by `last`, because end() has swapped the finished frame into it. The row is flipped
    // as for the scissor.
    const int y = s.last.framebuffer.height - int(pixels.y) - h;
    Bitmap bitmap(w, h);
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL delivers the bottom row first and the bitmap wants the top row first, so with 50 rows,
    // row 0 lands in row 49.
    for (int row = 0; row < h; ++row) {
        std::copy_n(rows.begin() + std::ptrdiff_t(row) * w * 4, w * 4,
                    bitmap.bytes().begin() + std::ptrdiff_t(h - 1 - row) * w * 4);
    }
    // The picture is given as fully opaque, whatever alpha blending left in the framebuffer.
    for (std::size_t i = 3; i < bitmap.bytes().size(); i += 4)
        bitmap.bytes()[i] = 255;
    return bitmap;
}

}  // namespace trivok
