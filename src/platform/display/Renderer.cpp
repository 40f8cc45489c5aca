#include "platform/display/Renderer.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/display/Gl.hpp"
#include "platform/display/Texture.hpp"

namespace trivok {

namespace {

std::uint64_t g_liveContext = 0;
std::uint64_t g_contextCount = 0;

constexpr std::size_t MAX_QUADS = 8192;
// Distance given to an edge that does not fade: far beyond any picture.
constexpr float NO_EDGE = 1e5f;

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

struct Renderer::Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    float left, top, right, bottom;  // pixels to each edge, inside positive
    float u0, v0, u1, v1;            // the texture rectangle that samples stay in
};

struct Renderer::Impl {
    struct Program {
        GLuint id = 0;
        GLint uFramebuffer = -1, uTexture = -1, uFilter = -1, uFilterOffset = -1;
    };
    std::array<Program, VARIANTS> programs;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::unique_ptr<TextureData> white;
    std::vector<Vertex> vertices;
    TextureData* batchTexture = nullptr;
    int batchVariant = 0;
    bool batchOpaque = false;  // solid and fully opaque: drawn without blending
    std::vector<Rect> clips;
    std::vector<ColorMatrix> filters;
    Size framebuffer;
    Rect viewport;
    Color background = BLACK;
    int drawCalls = 0;
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {
    _context = ++g_contextCount;
    makeLive();
    Impl& s = *_impl;
    for (int variant = 0; variant < VARIANTS; ++variant) {
        const std::string header = std::string("#version 330 core\n") +
                                   (variant & FEATHERED ? "#define FEATHER\n" : "") +
                                   (variant & FILTERED ? "#define FILTER\n" : "");
        const std::string fragment = header + FRAGMENT_SHADER;
        Impl::Program& p = s.programs[std::size_t(variant)];
        p.id = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment.c_str());
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        glDeleteShader(vs);
        glDeleteShader(fs);
        p.uFramebuffer = glGetUniformLocation(p.id, "uFramebuffer");
        p.uTexture = glGetUniformLocation(p.id, "uTexture");
        p.uFilter = glGetUniformLocation(p.id, "uFilter");
        p.uFilterOffset = glGetUniformLocation(p.id, "uFilterOffset");
    }

    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MAX_QUADS * 4 * sizeof(Vertex)), nullptr,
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
    indices.reserve(MAX_QUADS * 6);
    for (GLuint q = 0; q < MAX_QUADS; ++q) {
        for (const GLuint k : {0u, 1u, 2u, 1u, 3u, 2u})
            indices.push_back(q * 4 + k);
    }
    glGenBuffers(1, &s.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    s.white =
        std::make_unique<TextureData>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, false);
    s.vertices.reserve(MAX_QUADS * 4);
}

Renderer::~Renderer() {
    Impl& s = *_impl;
    s.white.reset();
    TextureData::keepPixelsOf(_context);
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
    glDeleteVertexArrays(1, &s.vao);
    for (const Impl::Program& p : s.programs)
        glDeleteProgram(p.id);
    if (g_liveContext == _context) g_liveContext = 0;
}

std::uint64_t Renderer::liveContext() {
    return g_liveContext;
}
void Renderer::makeLive() {
    g_liveContext = _context;
}

namespace {
void clearTo(Color color) {
    glClearColor(float(color.red()) / 255, float(color.green()) / 255, float(color.blue()) / 255,
                 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
}  // namespace

void Renderer::begin(Size framebuffer, const Rect& viewport, Color background, Color bars) {
    Impl& s = *_impl;
    makeLive();
    s.framebuffer = framebuffer;
    s.viewport = viewport;
    s.background = background;
    s.drawCalls = 0;
    s.clips.assign(1, viewport);
    s.filters.clear();
    glViewport(0, 0, framebuffer.width, framebuffer.height);
    if (viewport != Rect{0, 0, double(framebuffer.width), double(framebuffer.height)}) {
        glDisable(GL_SCISSOR_TEST);
        clearTo(bars);
    }
    glEnable(GL_SCISSOR_TEST);
    applyScissor();
    clearTo(background);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
}

void Renderer::beginBars() {
    Impl& s = *_impl;
    flush();
    s.clips.assign(1, Rect{0, 0, double(s.framebuffer.width), double(s.framebuffer.height)});
    applyScissor();
}

void Renderer::endBars() {
    Impl& s = *_impl;
    flush();
    s.clips.assign(1, s.viewport);
    applyScissor();
    clearTo(s.background);
}

void Renderer::end() {
    flush();
    _lastDrawCalls = _impl->drawCalls;
}

void Renderer::drawQuad(TextureData* texture, const Rect& local, const Rect& uv,
                        const Matrix& toPixels, Color color, double alpha, unsigned feather) {
    Impl& s = *_impl;
    if (local.empty() || alpha <= 0) return;
    TextureData* tex = texture ? texture : s.white.get();
    const Rect texRect = texture ? uv : Rect{0, 0, 1, 1};
    // Pixels per local unit along each axis; a fading edge grows the quad by one pixel.
    const double sx = toPixels.scaleX(), sy = toPixels.scaleY();
    if (sx <= 0 || sy <= 0) return;
    const double w = local.width * sx, h = local.height * sy;
    if (feather != FEATHER_NONE && toPixels.axisAligned()) {
        // A quad on whole pixels has exact edges already.
        const Point p0 = toPixels.apply({local.x, local.y});
        const Point p1 = toPixels.apply({local.right(), local.bottom()});
        const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-3; };
        if (whole(p0.x) && whole(p0.y) && whole(p1.x) && whole(p1.y)) feather = FEATHER_NONE;
    }
    const int variant =
        (feather != FEATHER_NONE ? FEATHERED : 0) | (s.filters.empty() ? 0 : FILTERED);
    const bool opaque = !texture && alpha >= 1 && variant == 0;
    if (tex != s.batchTexture || variant != s.batchVariant || opaque != s.batchOpaque ||
        s.vertices.size() >= MAX_QUADS * 4) {
        flush();
        s.batchTexture = tex;
        s.batchVariant = variant;
        s.batchOpaque = opaque;
    }
    const double grow = 1.0;
    const double gl = feather & FEATHER_LEFT ? grow : 0, gt = feather & FEATHER_TOP ? grow : 0;
    const double gr = feather & FEATHER_RIGHT ? grow : 0, gb = feather & FEATHER_BOTTOM ? grow : 0;
    const double du = texRect.width / w, dv = texRect.height / h;  // texture units per pixel

    const float a = float(alpha);
    const auto byte = [a](int channel) { return std::uint8_t(std::lround(channel * a)); };
    const std::uint8_t alphaByte = std::uint8_t(std::lround(255 * a));
    const float halfU = 0.5f / float(tex->width()), halfV = 0.5f / float(tex->height());
    const float clampU0 = float(texRect.x) + halfU, clampV0 = float(texRect.y) + halfV;
    const float clampU1 = float(texRect.right()) - halfU, clampV1 = float(texRect.bottom()) - halfV;

    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1, bottom = corner & 2;
        const double px = right ? w + gr : -gl;  // pixels from the left edge, along the quad
        const double py = bottom ? h + gb : -gt;
        const Point p = toPixels.apply({local.x + px / sx, local.y + py / sy});
        Vertex v;
        v.x = float(p.x), v.y = float(p.y);
        v.u = float(texRect.x + px * du), v.v = float(texRect.y + py * dv);
        v.r = byte(color.red()), v.g = byte(color.green()), v.b = byte(color.blue());
        v.a = alphaByte;
        v.left = feather & FEATHER_LEFT ? float(px) : NO_EDGE;
        v.top = feather & FEATHER_TOP ? float(py) : NO_EDGE;
        v.right = feather & FEATHER_RIGHT ? float(w - px) : NO_EDGE;
        v.bottom = feather & FEATHER_BOTTOM ? float(h - py) : NO_EDGE;
        v.u0 = clampU0, v.v0 = clampV0, v.u1 = std::max(clampU0, clampU1),
        v.v1 = std::max(clampV0, clampV1);
        s.vertices.push_back(v);
    }
}

bool Renderer::pushClip(const Rect& pixels) {
    Impl& s = *_impl;
    const Rect next = s.clips.back().intersection(pixels);
    if (next.empty()) return false;
    flush();
    s.clips.push_back(next);
    applyScissor();
    return true;
}

void Renderer::popClip() {
    Impl& s = *_impl;
    flush();
    if (s.clips.size() > 1) s.clips.pop_back();
    applyScissor();
}

void Renderer::pushFilter(const ColorMatrix& filter) {
    Impl& s = *_impl;
    flush();
    s.filters.push_back(s.filters.empty() ? filter : s.filters.back().after(filter));
}

void Renderer::popFilter() {
    Impl& s = *_impl;
    flush();
    if (!s.filters.empty()) s.filters.pop_back();
}

void Renderer::applyScissor() {
    Impl& s = *_impl;
    const Rect& c = s.clips.back();
    // Whole pixels that the clip covers more than half of.
    const int x0 = int(std::floor(c.x + 0.5)), y0 = int(std::floor(c.y + 0.5));
    const int x1 = int(std::floor(c.right() + 0.5)), y1 = int(std::floor(c.bottom() + 0.5));
    glScissor(x0, s.framebuffer.height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Renderer::flush() {
    Impl& s = *_impl;
    if (s.vertices.empty()) return;
    const Impl::Program& p = s.programs[std::size_t(s.batchVariant)];
    glUseProgram(p.id);
    glUniform2f(p.uFramebuffer, float(s.framebuffer.width), float(s.framebuffer.height));
    glUniform1i(p.uTexture, 0);
    if (s.batchVariant & FILTERED) {
        // The matrix's rows become the columns GL reads.
        const ColorMatrix::Values& m = s.filters.back().values();
        const float columns[16] = {m[0], m[5], m[10], m[15], m[1], m[6], m[11], m[16],
                                   m[2], m[7], m[12], m[17], m[3], m[8], m[13], m[18]};
        glUniformMatrix4fv(p.uFilter, 1, GL_FALSE, columns);
        glUniform4f(p.uFilterOffset, m[4], m[9], m[14], m[19]);
    }
    if (s.batchOpaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    glBindTexture(GL_TEXTURE_2D, s.batchTexture->bind());
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(s.vertices.size() * sizeof(Vertex)),
                    s.vertices.data());
    glDrawElements(GL_TRIANGLES, GLsizei(s.vertices.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
    ++s.drawCalls;
    s.vertices.clear();
}

void Renderer::finish() {
    glFinish();
}

Bitmap Renderer::readPixels(const Rect& pixels) {
    flush();
    Impl& s = *_impl;
    const int x = int(pixels.x), w = int(pixels.width), h = int(pixels.height);
    const int y = s.framebuffer.height - int(pixels.y) - h;
    Bitmap bitmap(w, h);
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int row = 0; row < h; ++row) {
        std::copy_n(rows.begin() + std::ptrdiff_t(row) * w * 4, w * 4,
                    bitmap.bytes().begin() + std::ptrdiff_t(h - 1 - row) * w * 4);
    }
    for (std::size_t i = 3; i < bitmap.bytes().size(); i += 4)
        bitmap.bytes()[i] = 255;
    return bitmap;
}

}  // namespace trivok
