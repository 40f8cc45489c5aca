/*
 * Turns bitmaps and picture files into premultiplied RGBA pixels and hands them to OpenGL when
 * bind first needs them. A Texture is a rectangle over shared TextureData, so the regions of an
 * atlas share one upload. _name and _context together decide whether a GL name still counts; when
 * it doesn't, bind makes a new one. Before a context ends, keepPixelsOf walks the registry, reads
 * back pixels that have no file, and clears the names so that the next bind uploads afresh.
 */
#include "platform/display/Texture.hpp"

#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_set>

#include "platform/display/Gl.hpp"
#include "platform/display/Renderer.hpp"

namespace trivok {

namespace {
// Every texture's pixels, so that the ones living only on a card can be kept when its context
// ends. Textures may be made off the main thread.
struct Registry {
    std::mutex lock;
    std::unordered_set<TextureData*> all;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::vector<std::uint8_t> premultiply(std::vector<std::uint8_t> pixels) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division gives 100. Alpha itself stays as it is.
        for (std::size_t k = 0; k < 3; ++k)
            pixels[i + k] = std::uint8_t((pixels[i + k] * a + 127) / 255);
    }
    return pixels;
}

// The picture file's premultiplied pixels, or none when it is unreadable or no longer of the
// size it had when it was looked at.
std::vector<std::uint8_t> decodedPixels(const std::string& file, int width, int height) {
    std::optional<Bitmap> bitmap = Bitmap::loadFile(file);
    // The upload has OpenGL read width * height * 4 bytes, so pixels of another size must not get
    // through.
    if (!bitmap || bitmap->width() != width || bitmap->height() != height) return {};
    return premultiply(std::move(bitmap->bytes()));
}
}  // namespace

TextureData::TextureData(int width, int height, std::vector<std::uint8_t> premultiplied,
                         bool mipmaps)
    : _width(width),
      _height(height),
      _pixels(std::move(premultiplied)),
      _mipmaps(mipmaps),
      _serial(nextSerial()) {
    const std::lock_guard guard(registry().lock);
    registry().all.insert(this);
}

TextureData::TextureData(int width, int height, std::string file, bool mipmaps, bool decodeAhead)
    : _width(width),
      _height(height),
      _file(std::move(file)),
      _mipmaps(mipmaps),
      _serial(nextSerial()) {
    if (decodeAhead) {
        // The thread works on copies and never touches the object. A future from std::async waits
        // in its destructor, so dropping the texture early still waits for the decoding to end.
        _decoding = std::async(std::launch::async, [file = _file, width, height] {
            return decodedPixels(file, width, height);
        });
    }
    const std::lock_guard guard(registry().lock);
    registry().all.insert(this);
}

TextureData::~TextureData() {
    {
        const std::lock_guard guard(registry().lock);
        registry().all.erase(this);
    }
    // A name is only a number within its context: deleting it under another could free an
    // unrelated texture.
    if (_name && _context == Renderer::liveContext()) glDeleteTextures(1, &_name);
}

void TextureData::keepPixelsOf(std::uint64_t context) {
    const std::lock_guard guard(registry().lock);
    for (TextureData* data : registry().all) {
        if (!data->_name || data->_context != context) continue;
        // Pixels from a file are not read back, since upload can decode the file again.
        if (data->_file.empty() && data->_pixels.empty()) {
            data->_pixels.resize(std::size_t(data->_width) * std::size_t(data->_height) * 4);
            glBindTexture(GL_TEXTURE_2D, data->_name);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, data->_pixels.data());
        }
        glDeleteTextures(1, &data->_name);
        data->_name = 0;
        data->_context = 0;
    }
}

void TextureData::upload() {
    if (_pixels.empty() && !_file.empty()) {
        // get() waits if the thread is still decoding and leaves the future invalid, so an upload
        // for a later context decodes the file here instead.
        _pixels = _decoding.valid() ? _decoding.get() : decodedPixels(_file, _width, _height);
        // A file that changed since it was looked at gives a clear picture of the promised size.
        if (_pixels.empty()) _pixels.assign(std::size_t(_width) * std::size_t(_height) * 4, 0);
    }
    // These calls work on whichever texture is bound, so _name must be bound before. With no
    // pixels at all, nullptr reserves the storage and leaves its contents undefined.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 _pixels.empty() ? nullptr : _pixels.data());
    // The card holds them now.
    std::vector<std::uint8_t>().swap(_pixels);
}

// Leaves the texture bound only when it uploads or makes the smaller levels; otherwise it just
// returns the name, so a caller cannot count on the binding.
unsigned TextureData::bind(bool shrunk) {
    const std::uint64_t live = Renderer::liveContext();
    if (!_name || _context != live) {
        _context = live;
        _mipmapsMade = false;
        glGenTextures(1, &_name);
        glBindTexture(GL_TEXTURE_2D, _name);
        upload();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // OpenGL's default here expects mipmaps; without them the texture would be incomplete and
        // not show its picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // A picture drawn no smaller than its pixels samples its first level alone, as it would with
    // the smaller levels there: those are made at its first shrunk drawing, and until then cost
    // no memory.
    if (shrunk && _mipmaps && !_mipmapsMade) {
        glBindTexture(GL_TEXTURE_2D, _name);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        _mipmapsMade = true;
    }
    return _name;
}

Texture::Texture(std::shared_ptr<TextureData> data, Rect region)
    : _data(std::move(data)), _region(region) {}

TexturePtr Texture::fromBitmap(const Bitmap& bitmap, bool mipmaps) {
    std::vector<std::uint8_t> pixels = premultiply(bitmap.bytes());
    auto data =
        std::make_shared<TextureData>(bitmap.width(), bitmap.height(), std::move(pixels), mipmaps);
    return std::make_shared<Texture>(std::move(data),
                                     Rect{0, 0, double(bitmap.width()), double(bitmap.height())});
}

TexturePtr Texture::fromFile(const std::string& path, std::string* error) {
    return ofFile(path, error, false);
}

TexturePtr Texture::fromFileDecodedAhead(const std::string& path, std::string* error) {
    return ofFile(path, error, true);
}

TexturePtr Texture::ofFile(const std::string& path, std::string* error, bool decodeAhead) {
    const std::optional<std::pair<int, int>> size = Bitmap::probeFile(path, error);
    if (!size) return nullptr;
    auto data = std::make_shared<TextureData>(size->first, size->second, path, true, decodeAhead);
    return std::make_shared<Texture>(std::move(data),
                                     Rect{0, 0, double(size->first), double(size->second)});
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
    // Offsets add up, so a region of a region still counts from the whole picture: (10, 5) inside
    // one at (100, 200) lands at (110, 205). The parent's edges are not checked here.
    return std::make_shared<Texture>(
        parent->_data, Rect{base.x + pixels.x, base.y + pixels.y, pixels.width, pixels.height});
}

Rect Texture::uv() const {
    // Divides by the whole picture's size, not the region's: 64 by 32 at (128, 0) of a 256 by 256
    // picture gives 0.5, 0, 0.25, 0.125.
    const double w = _data->width(), h = _data->height();
    return {_region.x / w, _region.y / h, _region.width / w, _region.height / h};
}

}  // namespace trivok
