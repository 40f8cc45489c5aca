#pragma once
// The plane of the display tree: points, rectangles, 2D affine matrices and colours. Units are
// stage units unless a name says pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/numbers/Point.hpp"

namespace trivok {

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] constexpr double right() const { return x + width; }
    [[nodiscard]] constexpr double bottom() const { return y + height; }
    [[nodiscard]] constexpr bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr bool contains(Point p) const {
        return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
    }
    [[nodiscard]] Rect intersection(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{l, t, 0, 0};
    }
    // The union of two rectangles; an empty one adds nothing.
    [[nodiscard]] Rect united(const Rect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels from (x0, y0) up to but not including (x1, y1), top-left origin.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    [[nodiscard]] constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] constexpr int width() const { return x1 - x0; }
    [[nodiscard]] constexpr int height() const { return y1 - y0; }
    // Empty when they do not meet.
    [[nodiscard]] constexpr PixelRect intersection(const PixelRect& o) const {
        const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1),
                          std::min(y1, o.y1)};
        return r.empty() ? PixelRect{} : r;
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    [[nodiscard]] constexpr PixelRect united(const PixelRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] constexpr Point apply(Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This map after `inner`: (this * inner)(p) == this(inner(p)).
    [[nodiscard]] constexpr Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    [[nodiscard]] Matrix inverted() const {
        const double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The axis-aligned bounds of a rectangle after this map.
    [[nodiscard]] Rect mapRect(const Rect& r) const {
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x), t = std::min(t, q.y);
            rr = std::max(rr, q.x), bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    // How far one unit along each local axis reaches after the map.
    [[nodiscard]] double scaleX() const { return std::hypot(a, b); }
    [[nodiscard]] double scaleY() const { return std::hypot(c, d); }
    // Turned by a multiple of 180 degrees at most (so axes stay axes), allowing for rounding.
    [[nodiscard]] bool axisAligned() const {
        return std::abs(b) <= 1e-9 * std::abs(a) && std::abs(c) <= 1e-9 * std::abs(d);
    }
};

// A colour as 0xRRGGBB; opacity travels separately, as the alpha of a node or a quad.
class Color {
  public:
    constexpr Color() = default;
    constexpr Color(std::uint32_t rgb) : _rgb(rgb & 0xFFFFFFu) {}  // NOLINT: colours read as hex
    [[nodiscard]] constexpr std::uint32_t rgb() const { return _rgb; }
    [[nodiscard]] constexpr int red() const { return int(_rgb >> 16) & 0xFF; }
    [[nodiscard]] constexpr int green() const { return int(_rgb >> 8) & 0xFF; }
    [[nodiscard]] constexpr int blue() const { return int(_rgb) & 0xFF; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color fromBytes(int r, int g, int b) {
        return Color(std::uint32_t(r & 0xFF) << 16 | std::uint32_t(g & 0xFF) << 8 |
                     std::uint32_t(b & 0xFF));
    }

  private:
    std::uint32_t _rgb = 0xFFFFFF;
};

inline constexpr Color WHITE{0xFFFFFF};
inline constexpr Color BLACK{0x000000};

}  // namespace trivok
