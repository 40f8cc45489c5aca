/*
 * Holds pictures as rows of four-byte RGBA pixels and reads, writes, cuts, scales and composes
 * them. Fills, pastes and checkerboards all end in blend, which does the clipping and the alpha
 * arithmetic one pixel at a time. Cropping and scaling leave the source alone and return a new
 * picture, reaching pixels directly without that clipping.
 */
#include "Sheet.hpp"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace trivok {

Sheet::Sheet(int width, int height, Rgb fill)
    : _width(width), _height(height), _rgba(static_cast<std::size_t>(width) * height * 4) {
    for (std::size_t i = 0; i < _rgba.size(); i += 4) {
        _rgba[i] = fill.r;
        _rgba[i + 1] = fill.g;
        _rgba[i + 2] = fill.b;
        _rgba[i + 3] = 255;
    }
}

bool Sheet::load(const std::string& path, Sheet& out) {
    int channels = 0;
    // The last argument makes the decoder deliver four channels whatever the file holds, so the
    // copy below can count on four bytes a pixel; channels only receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &out._width, &out._height, &channels, 4);
    if (pixels == nullptr) return false;
    out._rgba.assign(pixels, pixels + static_cast<std::size_t>(out._width) * out._height * 4);
    stbi_image_free(pixels);
    return true;
}

bool Sheet::save(const std::string& path) const {
    return stbi_write_png(path.c_str(), _width, _height, 4, _rgba.data(), _width * 4) != 0;
}

// Rows are copied without a bounds check, so the rectangle must lie wholly inside this picture.
Sheet Sheet::crop(int x, int y, int width, int height) const {
    Sheet part(width, height, {});
    for (int row = 0; row < height; ++row) {
        std::copy_n(at(x, y + row), static_cast<std::size_t>(width) * 4, part.at(0, row));
    }
    return part;
}

Sheet Sheet::scaled(int width, int height) const {
    Sheet out(width, height, {});
    const double sx = static_cast<double>(_width) / width;
    const double sy = static_cast<double>(_height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            double weight = 0;
            // The box runs from the rounded-down start to the nearly rounded-up end, and border
            // pixels count in full. From 100 rows to 40, sy is 2.5: target row 0 averages rows 0
            // to 2 and row 1 averages rows 2 to 4, sharing row 2.
            for (int v = static_cast<int>(y * sy);
                 v < std::min(_height, static_cast<int>((y + 1) * sy + 0.999)); ++v) {
                for (int u = static_cast<int>(x * sx);
                     u < std::min(_width, static_cast<int>((x + 1) * sx + 0.999)); ++u) {
                    const std::uint8_t* p = at(u, v);
                    const double a = p[3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * a;
                    sum[3] += a;
                    weight += 1;
                }
            }
            std::uint8_t* q = out.at(x, y);
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha keeps the hidden colour of transparent pixels out
                // of the result; a fully transparent box gives black instead of 0/0.
                q[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] : 0);
            }
            q[3] = static_cast<std::uint8_t>(weight > 0 ? sum[3] / weight : 0);
        }
    }
    return out;
}

void Sheet::blend(int x, int y, const std::uint8_t* rgba, double opacity) {
    // Pixels outside are dropped here, so callers may pass rectangles that overhang any edge.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* q = at(x, y);
    const double a = rgba[3] / 255.0 * opacity;
    // What lies below shows only through the share the new pixel leaves. Grey 150 at opacity 0.5
    // over opaque 110 gives (75 + 55) / 1 = 130.
    const double below = q[3] / 255.0 * (1 - a);
    const double total = a + below;
    if (total <= 0) return;
    for (int c = 0; c < 3; ++c) {
        q[c] = static_cast<std::uint8_t>(std::lround((rgba[c] * a + q[c] * below) / total));
    }
    q[3] = static_cast<std::uint8_t>(std::lround(total * 255));
}

void Sheet::fill(int x, int y, int width, int height, Rgb colour, double opacity) {
    const std::uint8_t rgba[4] = {colour.r, colour.g, colour.b, 255};
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col)
            blend(col, row, rgba, opacity);
    }
}

void Sheet::paste(const Sheet& picture, int x, int y) {
    for (int row = 0; row < picture._height; ++row) {
        for (int col = 0; col < picture._width; ++col)
            blend(x + col, y + row, picture.at(col, row), 1.0);
    }
}

void Sheet::checker(int x, int y, int width, int height) {
    constexpr int SQUARE = 16;
    for (int row = y; row < y + height; row += SQUARE) {
        for (int col = x; col < x + width; col += SQUARE) {
            // Parity counts from the rectangle's own corner, so the top-left square is the darker
            // grey wherever it is placed.
            const bool odd = ((row - y) / SQUARE + (col - x) / SQUARE) % 2 != 0;
            // Squares at the right and bottom are cut to fit: a width of 40 gives 16, 16 and 8.
            fill(col, row, std::min(SQUARE, x + width - col), std::min(SQUARE, y + height - row),
                 odd ? Rgb{150, 150, 150} : Rgb{110, 110, 110});
        }
    }
}

}  // namespace trivok
