#pragma once
// Text shaped once and broken into lines at any size: shaping gives every glyph's advance in ems,
// so a measure at another size is a multiplication, and fitting a text into a box needs no
// second shaping.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Font.hpp"

namespace trivok {

class TextLayout {
  public:
    struct Line {
        int paragraph = 0;
        std::size_t first = 0;  // glyph range [first, last) of the paragraph
        std::size_t last = 0;
        double width = 0;  // ems, trailing blanks left out
    };

    // Lines end at "\n"; an empty text has one empty line.
    TextLayout(FontPtr font, std::string_view text);

    // The lines of the text when no line may be wider than `maxWidth` ems; without `wrap` only
    // the text's own line ends break it. A word longer than a line is cut between glyphs.
    [[nodiscard]] std::vector<Line> lines(double maxWidth, bool wrap) const;
    // The largest font size, at most `maxSize`, at which the text fits `width` by `height` units
    // (with `wrap`, without cutting a word); never below 1.
    [[nodiscard]] double fitSize(double maxSize, double width, double height, bool wrap) const;

    [[nodiscard]] const std::vector<ShapedGlyph>& glyphs(int paragraph) const {
        return _paragraphs[std::size_t(paragraph)].glyphs;
    }
    // Where a paragraph begins in the text, in bytes; glyph clusters count from there.
    [[nodiscard]] std::size_t paragraphStart(int paragraph) const {
        return _paragraphs[std::size_t(paragraph)].start;
    }
    [[nodiscard]] const Font& font() const { return *_font; }
    [[nodiscard]] Font& font() { return *_font; }
    // The height of `count` lines, in ems.
    [[nodiscard]] double height(std::size_t count) const;

  private:
    struct Paragraph {
        std::vector<ShapedGlyph> glyphs;
        std::vector<bool> blank;  // per glyph: a space, where a line may break
        std::size_t start = 0;
        double width = 0;
    };
    void breakParagraph(int index, double maxWidth, std::vector<Line>& out, bool& cutWord) const;

    FontPtr _font;
    std::vector<Paragraph> _paragraphs;
};

}  // namespace trivok
