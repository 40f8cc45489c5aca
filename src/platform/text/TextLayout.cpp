/*
 * Shapes each paragraph of a text once, keeping glyph advances in ems, and answers later questions
 * about lines and sizes from those stored widths. The constructor fills the paragraphs; lines()
 * and a wrapping fitSize() both go through breakParagraph, so a size is judged by the same breaks
 * that lines() gives for that width.
 */
#include "platform/text/TextLayout.hpp"

#include <algorithm>

namespace trivok {

TextLayout::TextLayout(FontPtr font, std::string_view text) : _font(std::move(font)) {
    std::size_t start = 0;
    while (true) {
        // Without a further line end, find gives npos, which is cut to the size here. A text "a\n"
        // makes two paragraphs, the second one empty.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Paragraph p;
        p.start = start;
        p.glyphs = _font->shape(line);
        for (const ShapedGlyph& g : p.glyphs) {
            const char c = g.cluster < line.size() ? line[g.cluster] : ' ';
            p.blank.push_back(c == ' ' || c == '\t');
            p.width += g.advance;
        }
        _paragraphs.push_back(std::move(p));
        if (end >= text.size()) break;
        start = end + 1;
    }
}

double TextLayout::height(std::size_t count) const {
    if (count == 0) return 0;
    return double(count) * _font->lineHeight() - _font->lineGap();
}

std::vector<TextLayout::Line> TextLayout::lines(double maxWidth, bool wrap) const {
    std::vector<Line> out;
    bool cut = false;
    for (int i = 0; i < int(_paragraphs.size()); ++i) {
        if (wrap) {
            breakParagraph(i, maxWidth, out, cut);
        } else {
            const Paragraph& p = _paragraphs[std::size_t(i)];
            breakParagraph(i, p.width + 1, out, cut);
        }
    }
    return out;
}

// Greedy: a line takes whole words while they fit; it ends at the last blank before the first
// word that does not.
void TextLayout::breakParagraph(int index, double maxWidth, std::vector<Line>& out,
                                bool& cutWord) const {
    const Paragraph& p = _paragraphs[std::size_t(index)];
    const std::size_t n = p.glyphs.size();
    std::size_t first = 0;
    while (true) {
        double width = 0, inkWidth = 0;
        std::size_t i = first, breakAt = n, lastInk = first;
        for (; i < n; ++i) {
            const double next = width + p.glyphs[i].advance;
            // Blanks may run past the limit, since they are left out at a line's end. The test i >
            // first keeps at least one glyph on a line, so a glyph wider than the limit cannot
            // stall the loop.
            if (!p.blank[i] && next > maxWidth && i > first) break;
            width = next;
            if (p.blank[i]) {
                breakAt = i;
            } else {
                inkWidth = width;
                lastInk = i + 1;
            }
        }
        if (i >= n) {
            out.push_back({index, first, n, inkWidth});
            return;
        }
        std::size_t end = lastInk, resume = i;
        // With advances of 1 and a limit of 4, "aa bb" stops at the last b with breakAt 2: the
        // line is [0, 2), 2 ems wide, and the next one starts at glyph 3.
        if (breakAt < n && breakAt > first) {
            // End before the blank run that precedes the word that did not fit.
            end = breakAt;
            while (end > first && p.blank[end - 1])
                --end;
            resume = breakAt + 1;
        } else {
            cutWord = true;
        }
        // Summed again, because inkWidth may already count the start of the word that did not fit.
        double w = 0;
        for (std::size_t k = first; k < end; ++k)
            w += p.glyphs[k].advance;
        out.push_back({index, first, end, w});
        first = resume;
        while (first < n && p.blank[first])
            ++first;
        if (first >= n) return;
    }
}

double TextLayout::fitSize(double maxSize, double width, double height, bool wrap) const {
    if (maxSize <= 1 || width <= 0 || height <= 0) return 1;
    if (!wrap) {
        double widest = 0;
        for (const Paragraph& p : _paragraphs)
            widest = std::max(widest, p.width);
        double size = maxSize;
        // A widest paragraph of 10 ems in a box 300 wide allows a size of at most 30.
        if (widest > 0) size = std::min(size, width / widest);
        size = std::min(size, height / this->height(_paragraphs.size()));
        return std::max(1.0, size);
    }
    const auto fits = [&](double size) {
        bool cut = false;
        std::vector<Line> out;
        for (int i = 0; i < int(_paragraphs.size()); ++i)
            breakParagraph(i, width / size, out, cut);
        return !cut && this->height(out.size()) * size <= height;
    };
    if (fits(maxSize)) return maxSize;
    // Halves the range 14 times: from 72 the gap shrinks to 71/16384, under 0.005. low is the last
    // size that fitted, or 1 if none of those tried did.
    double low = 1, high = maxSize;
    for (int step = 0; step < 14; ++step) {
        const double mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return low;
}

}  // namespace trivok
