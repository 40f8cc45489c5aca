#include "views/gameViews/game03Items/PolygonCoverage.hpp"

#include <algorithm>
#include <cmath>

namespace trivok {

namespace {

// An edge as a line a x + b y + c = 0 with (a, b) a unit normal pointing inwards.
struct EdgeLine {
    double a, b, c;
};

std::vector<EdgeLine> inwardEdges(std::span<const Point> polygon) {
    std::size_t n = polygon.size();
    if (n > 1 && polygon.front() == polygon.back()) --n;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    const double side = area >= 0 ? 1 : -1;
    std::vector<EdgeLine> edges;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = polygon[i], q = polygon[(i + 1) % n];
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        if (length == 0) continue;
        // With y downwards a positive area winds clockwise on screen; the inside is then to the
        // right of each edge, along (-dy, dx).
        const double a = -dy / length * side, b = dx / length * side;
        edges.push_back({a, b, -(a * p.x + b * p.y)});
    }
    return edges;
}

}  // namespace

std::vector<float> PolygonCoverage::coverage(std::span<const Point> polygon, int left, int top,
                                             int width, int height) {
    std::vector<float> out(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
    const std::vector<EdgeLine> edges = inwardEdges(polygon);
    if (edges.size() < 3) return out;
    for (int y = 0; y < height; ++y) {
        const double py = top + y + 0.5;
        for (int x = 0; x < width; ++x) {
            const double px = left + x + 0.5;
            double cover = 1;
            for (const EdgeLine& e : edges) {
                cover *= std::clamp(e.a * px + e.b * py + e.c + 0.5, 0.0, 1.0);
                if (cover == 0) break;
            }
            out[static_cast<std::size_t>(y * width + x)] = static_cast<float>(cover);
        }
    }
    return out;
}

}  // namespace trivok
