#pragma once
// A box of text: a font by name, size, colour and bold face, aligned in the box, wrapped at
// blanks unless told not to, and, with auto-scale, shrunk until it fits (the size chosen is
// realFontSize). In HTML mode the text may colour spans and break lines (HtmlText). The text is
// drawn into a texture at the pixel size it shows at, so it stays
// sharp at any scale of the window; it is drawn again only when it or its size changes.

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/display/Node.hpp"
#include "platform/display/Texture.hpp"
#include "platform/text/HtmlText.hpp"
#include "platform/text/TextLayout.hpp"

namespace trivok {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextField : public Node {
  public:
    // Space kept free inside the box on every side, in units.
    static constexpr double GUTTER = 2;

    TextField(double width, double height, std::string text, std::string fontName = "",
              double fontSize = 12, Color color = BLACK, bool bold = false);
    ~TextField() override;

    [[nodiscard]] const std::string& text() const { return _text; }
    void setText(std::string text);
    [[nodiscard]] const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    [[nodiscard]] double fontSize() const { return _fontSize; }
    void setFontSize(double size);
    [[nodiscard]] Color color() const { return _color; }
    void setColor(Color color);
    [[nodiscard]] bool bold() const { return _bold; }
    void setBold(bool bold);
    // Draws with the font's italic face, upright when the font has none.
    [[nodiscard]] bool italic() const { return _italic; }
    void setItalic(bool italic);
    void setAlign(HAlign h, VAlign v);
    [[nodiscard]] HAlign hAlign() const { return _hAlign; }
    [[nodiscard]] VAlign vAlign() const { return _vAlign; }
    [[nodiscard]] bool autoScale() const { return _autoScale; }
    void setAutoScale(bool on);
    [[nodiscard]] bool wordWrap() const { return _wrap; }
    void setWordWrap(bool on);
    [[nodiscard]] bool html() const { return _html; }
    void setHtml(bool on);

    // The box; setting the width or height resizes the box rather than scaling the text.
    void setSize(double width, double height);
    void setWidth(double width) override { setSize(width, _boxHeight); }
    void setHeight(double height) override { setSize(_boxWidth, height); }
    [[nodiscard]] double boxWidth() const { return _boxWidth; }
    [[nodiscard]] double boxHeight() const { return _boxHeight; }

    // The size auto-scale chose, laying the text out if needed; NaN without auto-scale.
    [[nodiscard]] double realFontSize();
    // Where the laid-out text lies in the box, in the field's units.
    [[nodiscard]] Rect textBounds();
    [[nodiscard]] int numLines();

  protected:
    [[nodiscard]] Rect ownBounds() const override { return {0, 0, _boxWidth, _boxHeight}; }
    void drawSelf(Renderer& renderer, const Matrix& toPixels, double alpha) override;

  private:
    struct Laid;
    void changedShape();  // the text, font or face changed: shape again
    void changedLines();  // the box or a mode changed: break the lines again
    Laid& laid();
    void renderTexture(double pixelScale);

    std::string _text;
    std::string _fontName;
    double _fontSize;
    Color _color;
    bool _bold;
    bool _italic = false;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Center;
    bool _autoScale = false;
    bool _wrap = true;
    bool _html = false;
    double _boxWidth;
    double _boxHeight;

    std::unique_ptr<TextLayout> _layout;
    HtmlText _markup;  // the parsed text in HTML mode
    std::unique_ptr<Laid> _laid;
    TexturePtr _texture;
    bool _textureColored = false;  // colours drawn into the texture, not tinted
    Rect _textureRect;             // units of the field that the texture covers
    double _textureScale = 0;
    double _lastScale = 0;
};

}  // namespace trivok
