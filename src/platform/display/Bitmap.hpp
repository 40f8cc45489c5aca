#pragma once
// A picture in memory: rows of RGBA bytes, straight alpha, top row first. Pictures come from PNG
// files and go back to them; the display turns them into textures and reads frames into them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace trivok {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba fill = {});

    // Reads a PNG (or any picture stb reads); none when the file is missing, broken or no
    // regular file (a FIFO is never opened in a way that blocks), with the reason in `error`.
    static std::optional<Bitmap> loadFile(const std::string& path, std::string* error = nullptr);
    // The width and height a picture file declares, read the same careful way but not decoded;
    // none when the file cannot be read or is no picture, with the reason in `error`.
    static std::optional<std::pair<int, int>> probeFile(const std::string& path,
                                                        std::string* error = nullptr);
    static std::optional<Bitmap> decode(const std::uint8_t* bytes, std::size_t size);
    // Writes a PNG; answers false when the file cannot be written.
    bool savePng(const std::string& path) const;
    // The same, answering why it failed, or the empty text once the whole file is written and
    // synced. Only a regular file or a new one is ever replaced; a failed write leaves the old file
    // as it was.
    [[nodiscard]] std::string writePng(const std::string& path) const;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] bool empty() const { return _width == 0 || _height == 0; }
    [[nodiscard]] Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba color);
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>& bytes() { return _bytes; }

  private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace trivok
