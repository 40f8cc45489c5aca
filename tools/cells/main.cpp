// trivok-cells CELLS3.png GRAIN2.png: draws the three-player board's cells, light and dark wood
// with a quiet grain, from the geometry the board hit-tests with, and the grain laid over the
// two-player board's plain cells. Edges are smooth: each cell adds its share of every pixel it
// covers, so neighbours meet without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "views/gameViews/game03Items/PolygonCoverage.hpp"
#include "views/gameViews/game03Items/TrivokBoardGeometry.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using trivok::Point;
using trivok::TrivokBoardGeometry;

// The first board scheme's cells; the board tints the picture for the others.
constexpr std::array<double, 3> LIGHT = {0xFF, 0xCE, 0x9E};
constexpr std::array<double, 3> DARK = {0xD1, 0x8B, 0x47};

// A smooth pseudo-random value in -1..1 over the plane, for the grain.
double hash(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967295.0 * 2 - 1;
}
double noise(double x, double y) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hash(xi, yi) + (hash(xi + 1, yi) - hash(xi, yi)) * sx;
    const double bottom = hash(xi, yi + 1) + (hash(xi + 1, yi + 1) - hash(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Brightness factor at a pixel: grain running along the cell's sector, a little light in the
// middle. The board turns by thirds, so nothing here may lean one way on the screen.
double shade(Point p, double grainAngle, Point centre, double radius) {
    const double u = p.x * std::cos(grainAngle) + p.y * std::sin(grainAngle);
    const double v = -p.x * std::sin(grainAngle) + p.y * std::cos(grainAngle);
    const double grain = noise(u / 90, v / 5) * 0.6 + noise(u / 30, v / 2) * 0.4;
    const double light = 0.03 - 0.06 * std::hypot(p.x - centre.x, p.y - centre.y) / radius;
    return 1 + 0.035 * grain + light;
}

bool writePng(const char* path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (stbi_write_png(path, width, height, 4, rgba.data(), width * 4) != 0) return true;
    std::fprintf(stderr, "trivok-cells: cannot write %s\n", path);
    return false;
}

// Dark streaks only, on transparency: the board's cells keep their scheme's colours beneath.
// Each square's grain starts somewhere else, so the squares read as separate pieces of wood.
bool drawSquareGrain(const char* path) {
    constexpr int SIDE = 560, SQUARE = SIDE / 8;
    constexpr double STRENGTH = 0.09;
    std::vector<std::uint8_t> out(std::size_t(SIDE) * SIDE * 4);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const int square = (y / SQUARE) * 8 + x / SQUARE;
            const double u = x + square * 173.0, v = y + square * 59.0;
            const double grain = noise(u / 45, v / 2.5) * 0.6 + noise(u / 15, v / 1.2) * 0.4;
            const double a = std::clamp(grain * STRENGTH + 0.02, 0.0, STRENGTH);
            out[std::size_t(y * SIDE + x) * 4 + 3] = std::uint8_t(std::floor(a * 255 + 0.5));
        }
    }
    return writePng(path, SIDE, SIDE, out);
}

bool drawTrivokCells(const char* path) {
    const int width = TrivokBoardGeometry::PICTURE_WIDTH;
    const int height = TrivokBoardGeometry::PICTURE_HEIGHT;
    const TrivokBoardGeometry geometry(width, height);
    std::vector<double> rgb(std::size_t(width) * height * 3), cover(std::size_t(width) * height);
    for (const auto& cell : geometry.cells()) {
        if (!cell) continue;
        const auto& ring = cell->getPolyEnclosed();
        double l = width, t = height, r = 0, b = 0;
        for (const Point& p : ring) {
            l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
        }
        const int left = std::max(0, int(l) - 1), top = std::max(0, int(t) - 1);
        const int w = std::min(width, int(r) + 2) - left, h = std::min(height, int(b) + 2) - top;
        const auto share = trivok::PolygonCoverage::coverage(ring, left, top, w, h);
        const auto& base = geometry.isDarkCell(cell->index) ? DARK : LIGHT;
        // The grain of a sector runs along its first rank.
        const Point m = cell->getCenterPoint(), c = geometry.center();
        const double sector = std::round(std::atan2(m.y - c.y, m.x - c.x) / (2 * M_PI / 3));
        const double grainAngle = sector * 2 * M_PI / 3;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double a = share[std::size_t(y * w + x)];
                if (a == 0) continue;
                const std::size_t at = std::size_t((top + y) * width + left + x);
                const double k = shade({left + x + 0.5, top + y + 0.5}, grainAngle, c, width / 2.0);
                for (int ch = 0; ch < 3; ++ch)
                    rgb[at * 3 + ch] += a * base[ch] * k;
                cover[at] += a;
            }
        }
    }
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const double a = std::min(1.0, cover[i]);
        for (int ch = 0; ch < 3; ++ch) {
            const double straight = cover[i] > 0 ? rgb[i * 3 + ch] / cover[i] : 0;
            out[i * 4 + ch] = std::uint8_t(std::clamp(std::floor(straight + 0.5), 0.0, 255.0));
        }
        out[i * 4 + 3] = std::uint8_t(std::floor(a * 255 + 0.5));
    }
    return writePng(path, width, height, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trivok-cells CELLS3.png GRAIN2.png\n");
        return 2;
    }
    return drawTrivokCells(argv[1]) && drawSquareGrain(argv[2]) ? 0 : 1;
}
