#pragma once
// A picture on the graphics card, or a rectangle of one: an atlas's sub-pictures are textures
// that share their atlas's pixels. Pixels go to the card on first use, so textures can be made
// before the display exists and in tests that never draw.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace trivok {

// The pixels behind one or more textures, premultiplied. Once the card has them the processor's
// copy goes: a picture from a file is read again should another context need it, and one made in
// memory is read back from the card before its context ends.
class TextureData {
  public:
    TextureData(int width, int height, std::vector<std::uint8_t> premultiplied, bool mipmaps);
    // A picture file of the given size, decoded on the first upload; with `decodeAhead` a thread
    // of its own decodes it meanwhile, and the first upload takes its pixels.
    TextureData(int width, int height, std::string file, bool mipmaps, bool decodeAhead = false);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    // Names these pixels for the run: no two textures' pixels ever share a serial, so a frame
    // can tell a picture from the one drawn in its place before.
    [[nodiscard]] std::uint64_t serial() const { return _serial; }
    // The card's name for the pixels, uploading them on the first call, and with mipmaps the
    // smaller levels at the first call for a picture drawn `shrunk`. Needs a current context.
    unsigned bind(bool shrunk = false);
    // Whether the processor still holds the pixels (until the first upload).
    [[nodiscard]] bool holdsPixels() const { return !_pixels.empty(); }
    // Keeps the pixels of every texture that lives only on the card of `context`, which is about
    // to end, and forgets the card's names there.
    static void keepPixelsOf(std::uint64_t context);

  private:
    void upload();

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
    std::string _file;
    // The file's premultiplied pixels on their way, or empty when it could not be decoded.
    std::future<std::vector<std::uint8_t>> _decoding;
    bool _mipmaps;
    bool _mipmapsMade = false;
    unsigned _name = 0;
    std::uint64_t _context = 0;
    std::uint64_t _serial;
};

class Texture {
  public:
    Texture(std::shared_ptr<TextureData> data, Rect region);

    // Smooth pictures (atlases, art) keep mipmaps, so they shrink without shimmer; pictures drawn
    // at their own pixel size (text) need none.
    static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, bool mipmaps = true);
    // None when the file is missing or not a picture.
    static std::shared_ptr<Texture> fromFile(const std::string& path, std::string* error = nullptr);
    // The same, its pixels decoded at once on a thread of their own: for a picture that the
    // first frame draws, so that decoding it overlaps what comes before that frame.
    static std::shared_ptr<Texture> fromFileDecodedAhead(const std::string& path,
                                                         std::string* error = nullptr);
    static std::shared_ptr<Texture> fromColor(int width, int height, Color color);
    // A rectangle of `parent`, in the parent's pixels.
    static std::shared_ptr<Texture> region(const std::shared_ptr<Texture>& parent, Rect pixels);

    // Size in pixels, which are stage units when drawn at scale 1.
    [[nodiscard]] double width() const { return _region.width; }
    [[nodiscard]] double height() const { return _region.height; }
    // Where the texture lies in its pixels, and the same in 0..1 texture coordinates.
    [[nodiscard]] const Rect& pixelRegion() const { return _region; }
    [[nodiscard]] Rect uv() const;
    [[nodiscard]] const std::shared_ptr<TextureData>& data() const { return _data; }

  private:
    static std::shared_ptr<Texture> ofFile(const std::string& path, std::string* error,
                                           bool decodeAhead);

    std::shared_ptr<TextureData> _data;
    Rect _region;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace trivok
