#include "platform/display/Texture.hpp"

#include "platform/display/Gl.hpp"
#include "platform/display/Renderer.hpp"

namespace trivok {

TextureData::TextureData(int width, int height, std::vector<std::uint8_t> premultiplied,
                         bool mipmaps)
    : _width(width), _height(height), _pixels(std::move(premultiplied)), _mipmaps(mipmaps) {}

TextureData::~TextureData() {
    if (_name && _context == Renderer::liveContext()) glDeleteTextures(1, &_name);
}

// The pixels stay in memory after the upload, so a new context (another display, or one that
// was lost) gets them again.
unsigned TextureData::bind() {
    const std::uint64_t live = Renderer::liveContext();
    if (_name && _context == live) return _name;
    _context = live;
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (_mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return _name;
}

Texture::Texture(std::shared_ptr<TextureData> data, Rect region)
    : _data(std::move(data)), _region(region) {}

TexturePtr Texture::fromBitmap(const Bitmap& bitmap, bool mipmaps) {
    std::vector<std::uint8_t> pixels = bitmap.bytes();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            pixels[i + k] = std::uint8_t((pixels[i + k] * a + 127) / 255);
    }
    auto data =
        std::make_shared<TextureData>(bitmap.width(), bitmap.height(), std::move(pixels), mipmaps);
    return std::make_shared<Texture>(std::move(data),
                                     Rect{0, 0, double(bitmap.width()), double(bitmap.height())});
}

TexturePtr Texture::fromFile(const std::string& path, std::string* error) {
    const std::optional<Bitmap> bitmap = Bitmap::loadFile(path, error);
    return bitmap ? fromBitmap(*bitmap) : nullptr;
}

TexturePtr Texture::fromColor(int width, int height, Color color) {
    return fromBitmap(Bitmap(width, height,
                             Rgba{std::uint8_t(color.red()), std::uint8_t(color.green()),
                                  std::uint8_t(color.blue()), 255}),
                      false);
}

TexturePtr Texture::region(const TexturePtr& parent, Rect pixels) {
    if (!parent) return nullptr;
    const Rect& base = parent->_region;
    return std::make_shared<Texture>(
        parent->_data, Rect{base.x + pixels.x, base.y + pixels.y, pixels.width, pixels.height});
}

Rect Texture::uv() const {
    const double w = _data->width(), h = _data->height();
    return {_region.x / w, _region.y / h, _region.width / w, _region.height / h};
}

}  // namespace trivok
