#pragma once
// One font file: shaping with HarfBuzz (unhinted, so measures scale exactly with the size) and
// glyph pictures from FreeType. Measures are in ems: multiply by the font size for units.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trivok {

struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;  // byte offset of its first character in the shaped text
    double advance = 0;         // ems
    double xOffset = 0;
    double yOffset = 0;
};

// A glyph's coverage picture: 0..255 per pixel; `left` and `top` place it from the pen position,
// y upwards.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

class Font {
  public:
    // None when the file is missing, no regular file (never opened in a way that blocks) or not
    // a font, with the reason in `error`.
    static std::shared_ptr<Font> load(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Shapes one line of UTF-8 text (no line breaks in it).
    [[nodiscard]] std::vector<ShapedGlyph> shape(std::string_view text) const;
    // Vertical measures in ems: ascender up, descender down (negative), and the gap between lines.
    [[nodiscard]] double ascender() const { return _ascender; }
    [[nodiscard]] double descender() const { return _descender; }
    [[nodiscard]] double lineGap() const { return _lineGap; }
    [[nodiscard]] double lineHeight() const { return _ascender - _descender + _lineGap; }
    [[nodiscard]] const std::string& path() const { return _path; }

    // The glyph drawn at `pixelSize` pixels to the em, its pen shifted right by `subpixel`
    // quarters of a pixel. Kept in a cache of recent glyphs.
    const GlyphBitmap& render(std::uint32_t glyph, double pixelSize, int subpixel);

  private:
    Font() = default;

    std::string _path;
    std::vector<char> _bytes;  // FreeType and HarfBuzz read the font in place
    void* _face = nullptr;     // FT_Face
    void* _hbFont = nullptr;   // hb_font_t*
    double _ascender = 0.9, _descender = -0.25, _lineGap = 0;
    unsigned _unitsPerEm = 1000;
    long _currentSize = -1;  // 26.6 pixels set on the face
    std::unordered_map<std::uint64_t, GlyphBitmap> _cache;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace trivok
