/*
 * Loads a font file once and opens it in two libraries: HarfBuzz turns text into positioned
 * glyphs, FreeType draws a glyph into a coverage bitmap. Both read the same bytes, held by the
 * Font. Shaping answers in fractions of the em, so its result fits any size, while rendering works
 * at a given pixel size and caches its bitmaps. The glyph numbers that shape returns are the ones
 * render takes.
 */
#include "platform/text/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/storage/StorageFiles.hpp"

namespace trivok {

namespace {
// One FreeType instance shared by all fonts, made at the first use.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// A cache this big holds every glyph of a few screens of text at a few sizes.
constexpr std::size_t CACHE_LIMIT = 4096;

FT_Face face(void* f) {
    return static_cast<FT_Face>(f);
}
hb_font_t* hbFont(void* f) {
    return static_cast<hb_font_t*>(f);
}
}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
    storage::ReadResult read = storage::readShippedFile(path);
    if (read.status != storage::ReadStatus::Ok) {
        if (error) *error = read.error;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font);
    font->_path = path;
    font->_bytes.assign(read.bytes.begin(), read.bytes.end());
    FT_Face ftFace = nullptr;
    // FreeType does not copy the bytes, and neither does the blob below, so _bytes must stay
    // unchanged for as long as the face and the HarfBuzz font exist.
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(font->_bytes.data()),
                           FT_Long(font->_bytes.size()), 0, &ftFace) != 0) {
        if (error) *error = path + " is not a font";
        return nullptr;
    }
    font->_face = ftFace;
    hb_blob_t* blob = hb_blob_create(font->_bytes.data(), unsigned(font->_bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the face,
    // so the local references can go at once.
    hb_blob_destroy(blob);
    font->_unitsPerEm = hb_face_get_upem(hbFace);
    hb_font_t* f = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    // Scale in font units, no hinting: measures are exact and linear in the size.
    hb_font_set_scale(f, int(font->_unitsPerEm), int(font->_unitsPerEm));
    font->_hbFont = f;
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(f, &extents)) {
        const double em = font->_unitsPerEm;
        // Stored per em: an ascender of 1600 in a font of 2000 units gives 0.8, or 16 pixels at
        // size 20.
        font->_ascender = extents.ascender / em;
        font->_descender = extents.descender / em;
        font->_lineGap = extents.line_gap / em;
    }
    return font;
}

// Both handles are released here, before the members, and with them the bytes they read, are
// destroyed. A failed load can drop a font that has neither, hence the checks.
Font::~Font() {
    if (_hbFont) hb_font_destroy(hbFont(_hbFont));
    if (_face) FT_Done_Face(face(_face));
}

std::vector<ShapedGlyph> Font::shape(std::string_view text) const {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
    // Script, direction and language are guessed from the text, which is shaped as a single run.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont(_hbFont), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    const double em = _unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, not a character, and cluster is the byte
        // offset in the UTF-8 text that the glyph came from.
        glyphs[i] = {info[i].codepoint, info[i].cluster, pos[i].x_advance / em,
                     pos[i].x_offset / em, pos[i].y_offset / em};
    }
    hb_buffer_destroy(buffer);
    return glyphs;
}

// The reference points into the cache and lasts until a later call empties it, so use or copy the
// bitmap before rendering more glyphs.
const GlyphBitmap& Font::render(std::uint32_t glyph, double pixelSize, int subpixel) {
    // Size in 64ths of a pixel, rounded: 12.5 gives 800. In the key the glyph takes the upper 32
    // bits, the size the next 30 and the subpixel step the last 2, so size 800 with step 2 makes a
    // lower half of 3202.
    const long size26 = std::lround(pixelSize * 64);
    const std::uint64_t key = std::uint64_t(glyph) << 32 | std::uint64_t(size26 & 0x3FFFFFFF) << 2 |
                              unsigned(subpixel & 3);
    if (const auto it = _cache.find(key); it != _cache.end()) return it->second;
    if (_cache.size() >= CACHE_LIMIT) _cache.clear();

    // The entry is made before drawing, so a glyph that fails to load or render stays cached as an
    // empty bitmap and is not tried again until the cache is emptied.
    GlyphBitmap& out = _cache[key];
    FT_Face f = face(_face);
    if (size26 != _currentSize) {
        // At 72 dpi a point equals a pixel, so the size passes through unchanged.
        FT_Set_Char_Size(f, 0, size26, 72, 72);
        _currentSize = size26;
    }
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return out;
    if (f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Steps are quarter pixels, 16 of 64 units: step 2 moves the outline half a pixel to the
        // right before it is drawn.
        FT_Outline_Translate(&f->glyph->outline, subpixel * 16, 0);
    }
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& b = f->glyph->bitmap;
    out.width = int(b.width);
    out.height = int(b.rows);
    out.left = f->glyph->bitmap_left;
    out.top = f->glyph->bitmap_top;
    out.coverage.resize(std::size_t(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        // FreeType's rows may be padded, so each is found by its pitch and copied into rows
        // exactly width bytes long.
        const unsigned char* src = b.buffer + std::ptrdiff_t(row) * b.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + std::ptrdiff_t(row) * out.width);
    }
    return out;
}

}  // namespace trivok
