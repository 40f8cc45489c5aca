// A picture in memory that the gallery composes contact sheets on: fills, alpha-blended
// pastes and box-filtered scaling, with straight-alpha RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trivok {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    static Rgb hex(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
    }
};

class Sheet {
  public:
    Sheet() = default;
    Sheet(int width, int height, Rgb fill);

    static bool load(const std::string& path, Sheet& out);
    bool save(const std::string& path) const;

    int width() const { return _width; }
    int height() const { return _height; }

    // The part of this picture at (x, y) of the given size.
    Sheet crop(int x, int y, int width, int height) const;
    // This picture scaled to the given size, each target pixel the alpha-weighted box average.
    Sheet scaled(int width, int height) const;
    // Fills a rectangle with a colour at an opacity from 0 to 1.
    void fill(int x, int y, int width, int height, Rgb colour, double opacity = 1.0);
    // Blends another picture over this one with its top-left corner at (x, y).
    void paste(const Sheet& picture, int x, int y);
    // Fills a rectangle with a grey checkerboard, to show transparency.
    void checker(int x, int y, int width, int height);

  private:
    std::uint8_t* at(int x, int y) {
        return &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
    }
    const std::uint8_t* at(int x, int y) const {
        return &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
    }
    void blend(int x, int y, const std::uint8_t* rgba, double opacity);

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace trivok
