/*
 * Lays text out in a box, draws it into a texture and shows that texture as one quad. The work is
 * cached in three stages: the shaped text (_layout), the broken and placed lines (_laid) and the
 * pixels (_texture). Setters drop just the stages their value affects, and laid() and drawSelf
 * rebuild what is missing on demand. Lines and origins are in the field's units; renderTexture
 * converts them to pixels with the scale drawSelf takes from the matrix.
 */
#include "platform/text/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Renderer.hpp"
#include "platform/text/FontLibrary.hpp"

namespace trivok {

namespace {
// Room around the lines for glyphs that reach past their advance (accents, italics), in ems.
constexpr double OVERHANG = 0.15;
// While the shown scale keeps changing (a tween), the texture is redrawn only past this change.
constexpr double SCALE_SLACK = 0.15;
}  // namespace

// The result of breaking and placing the lines at one font size; lines and origins run in
// parallel, one origin per line.
struct TextField::Laid {
    double size = 0;
    std::vector<TextLayout::Line> lines;
    std::vector<Point> origins;  // pen start of each line's baseline, units
    Rect bounds;
};

TextField::TextField(double width, double height, std::string text, std::string fontName,
                     double fontSize, Color color, bool bold)
    : _text(std::move(text)),
      _fontName(std::move(fontName)),
      _fontSize(fontSize),
      _color(color),
      _bold(bold),
      _boxWidth(width),
      _boxHeight(height) {}

// Defined here because the unique_ptr to Laid needs the complete type to destroy it, and the
// header only declares it.
TextField::~TextField() = default;

void TextField::setText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    changedShape();
}
void TextField::setFontName(std::string name) {
    if (_fontName == name) return;
    _fontName = std::move(name);
    changedShape();
}
void TextField::setBold(bool bold) {
    if (_bold == bold) return;
    _bold = bold;
    changedShape();
}
void TextField::setItalic(bool italic) {
    if (_italic == italic) return;
    _italic = italic;
    changedShape();
}
void TextField::setFontSize(double size) {
    if (_fontSize == size) return;
    _fontSize = size;
    changedLines();
}
void TextField::setColor(Color color) {
    if (_color == color) return;
    _color = color;
    // A white texture is tinted when drawn, so a new colour leaves it valid. A coloured one has
    // the field's colour drawn into the text outside the spans and must be made again.
    if (_textureColored) _texture.reset();
    markDirty();
}
void TextField::setHtml(bool on) {
    if (_html == on) return;
    _html = on;
    changedShape();
}
void TextField::setAlign(HAlign h, VAlign v) {
    if (_hAlign == h && _vAlign == v) return;
    _hAlign = h;
    _vAlign = v;
    changedLines();
}
void TextField::setAutoScale(bool on) {
    if (_autoScale == on) return;
    _autoScale = on;
    changedLines();
}
void TextField::setWordWrap(bool on) {
    if (_wrap == on) return;
    _wrap = on;
    changedLines();
}
void TextField::setSize(double width, double height) {
    if (_boxWidth == width && _boxHeight == height) return;
    _boxWidth = width;
    _boxHeight = height;
    changedLines();
}

// Dropping the shaped text also drops the lines, as they hold glyph indices into it. changedLines
// alone keeps the shaping, which does not depend on size or box.
void TextField::changedShape() {
    _layout.reset();
    changedLines();
}

void TextField::changedLines() {
    _laid.reset();
    _texture.reset();
    markDirty();
}

double TextField::realFontSize() {
    const Laid& l = laid();
    return _autoScale ? l.size : std::numeric_limits<double>::quiet_NaN();
}

Rect TextField::textBounds() {
    return laid().bounds;
}
int TextField::numLines() {
    return int(laid().lines.size());
}

TextField::Laid& TextField::laid() {
    if (_laid) return *_laid;
    _laid = std::make_unique<Laid>();
    Laid& l = *_laid;
    if (!_layout) {
        FontPtr font = FontLibrary::instance().find(_fontName, _bold, _italic);
        // Without a font the result stays empty, with no lines and no layout, and is kept like any
        // other until a setter drops it. renderTexture therefore checks _layout before using it.
        if (!font) return l;
        // Emptied outside HTML mode, so that spans of an earlier text cannot colour this one.
        _markup = _html ? HtmlText::parse(_text) : HtmlText{};
        _layout = std::make_unique<TextLayout>(std::move(font), _html ? _markup.plain : _text);
    }
    const double innerW = std::max(0.0, _boxWidth - 2 * GUTTER);
    const double innerH = std::max(0.0, _boxHeight - 2 * GUTTER);
    l.size = _autoScale ? _layout->fitSize(_fontSize, innerW, innerH, _wrap) : _fontSize;
    // The layout measures in ems, so the width is divided by the size: a box 100 wide leaves 96
    // inside the gutters, which is 8 ems at size 12.
    l.lines = _layout->lines(innerW / l.size, _wrap);

    const Font& font = _layout->font();
    const double lineStep = font.lineHeight() * l.size;
    const double textH = _layout->height(l.lines.size()) * l.size;
    constexpr double HALF = 0.5;
    // For a box 50 high and text 20 high, the top is 2, 28 or 15 for top, bottom and centre. Text
    // taller than the box gets a negative top when centred.
    const double top = _vAlign == VAlign::Top      ? GUTTER
                       : _vAlign == VAlign::Bottom ? _boxHeight - GUTTER - textH
                                                   : (_boxHeight - textH) * HALF;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const double w = l.lines[i].width * l.size;
        const double left = _hAlign == HAlign::Left    ? GUTTER
                            : _hAlign == HAlign::Right ? _boxWidth - GUTTER - w
                                                       : (_boxWidth - w) * HALF;
        const double lineTop = top + double(i) * lineStep;
        l.origins.push_back({left, lineTop + font.ascender() * l.size});
        // The minimum of 0.01 keeps the rectangle of an empty line from having no width.
        l.bounds = l.bounds.united({left, lineTop, std::max(w, 0.01), lineStep});
    }
    return l;
}

void TextField::renderTexture(double pixelScale) {
    Laid& l = laid();
    _texture.reset();
    _textureScale = pixelScale;
    if (!_layout || l.lines.empty()) return;
    const double margin = OVERHANG * l.size;
    // Widened for overhanging glyphs, then cut to the box, so text never draws outside it and the
    // texture is no larger than the box needs.
    const Rect area = Rect{l.bounds.x - margin, l.bounds.y - margin, l.bounds.width + 2 * margin,
                           l.bounds.height + 2 * margin}
                          .intersection(ownBounds());
    if (area.empty()) return;
    const int w = int(std::ceil(area.width * pixelScale)),
              h = int(std::ceil(area.height * pixelScale));
    // Coloured spans are drawn in their colours; otherwise the texture is white coverage that
    // the field's colour tints.
    _textureColored = !_markup.spans.empty();
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    Font& font = _layout->font();
    const double pixelSize = l.size * pixelScale;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        const TextLayout::Line& line = l.lines[i];
        const auto& glyphs = _layout->glyphs(line.paragraph);
        double penX = (l.origins[i].x - area.x) * pixelScale;
        // The baseline is rounded to a whole pixel once per line, so its glyphs stand level;
        // sideways, glyphs keep quarter pixel positions.
        const int baseline = int(std::floor((l.origins[i].y - area.y) * pixelScale + 0.5));
        // Clusters count from the start of their paragraph, while spans count from the start of
        // the whole text, hence the sum passed to colorAt.
        const std::size_t paragraphStart = _layout->paragraphStart(line.paragraph);
        for (std::size_t g = line.first; g < line.last; ++g) {
            const ShapedGlyph& sg = glyphs[g];
            const Color ink =
                _textureColored ? _markup.colorAt(paragraphStart + sg.cluster, _color) : WHITE;
            // A pen at 10.6 gives pixel 10 and quarter 2. floor also holds left of zero: -0.3
            // gives pixel -1 and quarter 2. The mask turns a 4, possible when the difference
            // rounds up to 1, into 0.
            const double gx = penX + sg.xOffset * pixelSize;
            const double whole = std::floor(gx);
            const int quarter = int((gx - whole) * 4) & 3;
            const GlyphBitmap& bm = font.render(sg.glyph, pixelSize, quarter);
            const int x0 = int(whole) + bm.left;
            // Glyph measures run upwards and texture rows downwards, so both are subtracted: with
            // the baseline at row 20 and a top of 9, the picture starts at row 11.
            const int y0 = baseline - int(std::floor(sg.yOffset * pixelSize + 0.5)) - bm.top;
            for (int row = 0; row < bm.height; ++row) {
                const int y = y0 + row;
                if (y < 0 || y >= h) continue;
                for (int col = 0; col < bm.width; ++col) {
                    const int x = x0 + col;
                    if (x < 0 || x >= w) continue;
                    const unsigned c = bm.coverage[std::size_t(row) * bm.width + col];
                    std::uint8_t* dst = &rgba[(std::size_t(y) * w + x) * 4];
                    // Coverage adds up: glyphs that touch share their edge pixels.
                    const unsigned channels[4] = {unsigned(ink.red()), unsigned(ink.green()),
                                                  unsigned(ink.blue()), 255};
                    // Colour is multiplied by coverage along with alpha: a channel of 128 at
                    // coverage 128 adds 64, and alpha adds 128. The sum is capped at 255, since a
                    // byte would wrap around.
                    for (int k = 0; k < 4; ++k) {
                        dst[k] =
                            std::uint8_t(std::min(255u, dst[k] + (channels[k] * c + 127) / 255));
                    }
                }
            }
            penX += sg.advance * pixelSize;
        }
    }
    auto data = std::make_shared<TextureData>(w, h, std::move(rgba), false);
    _texture = std::make_shared<Texture>(std::move(data), Rect{0, 0, double(w), double(h)});
    // Uses the rounded-up pixel counts, not the area's own size, so that one texel stays one
    // pixel: 10.3 units at scale 2 take 21 pixels, which cover 10.5 units.
    _textureRect = {area.x, area.y, w / pixelScale, h / pixelScale};
}

void TextField::drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) {
    // The root of the determinant's size is the mean scale, unchanged by rotation: factors 4 and 1
    // give 2.
    const double scale = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
    if (scale <= 0) return;
    const bool stable = scale == _lastScale;
    _lastScale = scale;
    const double change = _textureScale > 0 ? std::abs(scale / _textureScale - 1) : 1;
    // With a texture made at 1.0, a first frame at 1.1 is within the slack, so the old pixels are
    // stretched and another frame is asked for. If that frame is at 1.1 again the scale is stable
    // and the text is redrawn. A jump to 1.2 redraws at once.
    if (!_texture || (change > 1e-6 && (stable || change > SCALE_SLACK))) {
        renderTexture(scale);
    } else if (change > 1e-6) {
        markDirty();  // one more frame once the scale settles, to draw the text sharp
    }
    if (!_texture) return;
    Rect local = _textureRect;
    if (toPixels.axisAligned() && toPixels.a > 0 && toPixels.d > 0) {
        // Glyph pixels land on screen pixels: no resampling blur.
        const Point p = toPixels.apply({local.x, local.y});
        // Moves the quad by less than a pixel, converted back to units: a corner at pixel 10.3
        // with scale 2 shifts by -0.15.
        local.x += (std::floor(p.x + 0.5) - p.x) / toPixels.a;
        local.y += (std::floor(p.y + 0.5) - p.y) / toPixels.d;
    }
    renderer.drawQuad(_texture->data().get(), local, _texture->uv(), toPixels,
                      _textureColored ? WHITE : _color, alpha, FEATHER_NONE);
}

}  // namespace trivok
