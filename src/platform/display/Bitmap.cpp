#include "platform/display/Bitmap.hpp"

#include <cassert>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace trivok {

Bitmap::Bitmap(int width, int height, Rgba fill)
    : _width(width), _height(height), _bytes(std::size_t(width) * height * 4) {
    for (std::size_t i = 0; i < _bytes.size(); i += 4) {
        _bytes[i] = fill.r, _bytes[i + 1] = fill.g, _bytes[i + 2] = fill.b, _bytes[i + 3] = fill.a;
    }
}

namespace {
std::optional<Bitmap> adopt(stbi_uc* data, int w, int h) {
    if (!data) return std::nullopt;
    Bitmap bitmap(w, h);
    std::copy(data, data + std::size_t(w) * h * 4, bitmap.bytes().begin());
    stbi_image_free(data);
    return bitmap;
}
}  // namespace

std::optional<Bitmap> Bitmap::loadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);  // sets w and h first
    return adopt(data, w, h);
}

std::optional<std::pair<int, int>> Bitmap::probeFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    if (stbi_info(path.c_str(), &w, &h, &channels) == 0 || w <= 0 || h <= 0) return std::nullopt;
    return std::pair{w, h};
}

std::optional<Bitmap> Bitmap::decode(const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    return adopt(data, w, h);
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), _width, _height, 4, _bytes.data(), _width * 4) != 0;
}

Rgba Bitmap::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    const std::size_t i = (std::size_t(y) * _width + x) * 4;
    return {_bytes[i], _bytes[i + 1], _bytes[i + 2], _bytes[i + 3]};
}

void Bitmap::setPixel(int x, int y, Rgba c) {
    assert(x >= 0 && y >= 0 && x < _width && y < _height);
    const std::size_t i = (std::size_t(y) * _width + x) * 4;
    _bytes[i] = c.r, _bytes[i + 1] = c.g, _bytes[i + 2] = c.b, _bytes[i + 3] = c.a;
}

}  // namespace trivok
