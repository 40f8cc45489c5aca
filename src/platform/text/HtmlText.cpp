/*
 * Turns a small subset of HTML into plain text plus colour spans in one pass from left to right.
 * parse sends each piece of output through its put lambda, which appends the text and extends or
 * opens a span, so span offsets always refer to bytes of the decoded text and not of the markup.
 * Entities are decoded before they reach put, and a stack of colours follows the nesting of font
 * tags. colorAt later looks a byte offset up in the finished spans.
 */
#include "platform/text/HtmlText.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace trivok {

namespace {
struct Entity {
    std::string_view name;
    std::string_view text;
};
constexpr std::array<Entity, 6> ENTITIES = {
    {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}}};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Encodes one code point in one to four bytes: 0xE9 becomes C3 A9, the top bits 3 going into the
// lead byte and the low six, 0x29, into the second. Codes from 0x110000 up append nothing.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6), out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12), out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += char(0xF0 | code >> 18), out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F)), out += char(0x80 | (code & 0x3F));
    }
}

// The colour of a font tag's color attribute: "#RRGGBB", quoted or not.
std::optional<Color> fontColor(std::string_view tag) {
    const std::string low = lower(tag);
    const std::size_t at = low.find("color");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t hash = low.find('#', at);
    // The 7 is the '#' and its six digits. The end check further down refuses a value such as
    // #12G456, where parsing stops early.
    if (hash == std::string::npos || hash + 7 > low.size()) return std::nullopt;
    unsigned value = 0;
    const char* begin = low.data() + hash + 1;
    const auto [end, error] = std::from_chars(begin, begin + 6, value, 16);
    if (error != std::errc() || end != begin + 6) return std::nullopt;
    return Color(value);
}

// Reads one entity at `html[i]` ('&'); answers the bytes it used, 0 when it is no entity.
std::size_t entity(std::string_view html, std::size_t i, std::string& out) {
    const std::size_t semi = html.find(';', i);
    // Looks no further than ten bytes ahead, so a plain '&' in a sentence is not paired with a
    // distant semicolon. On 0 the caller emits the '&' itself as text.
    if (semi == std::string_view::npos || semi - i > 10) return 0;
    const std::string_view name = html.substr(i + 1, semi - i - 1);
    if (name.size() > 1 && name[0] == '#') {
        unsigned code = 0;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // The whole of the digits must parse: "&#xE9;" gives 0xE9 and uses 6 bytes, while "&#x;"
        // and "&#12a;" are no entities.
        if (error != std::errc() || end != digits.data() + digits.size()) return 0;
        appendUtf8(out, code);
        return semi - i + 1;
    }
    for (const Entity& e : ENTITIES) {
        if (e.name == name) {
            out += e.text;
            return semi - i + 1;
        }
    }
    return 0;
}
}  // namespace

HtmlText HtmlText::parse(std::string_view html) {
    HtmlText out;
    std::vector<std::optional<Color>> colors;  // one entry per open font tag
    const auto put = [&out, &colors](std::string_view text) {
        const std::size_t start = out.plain.size();
        out.plain += text;
        if (colors.empty() || !colors.back()) return;
        const Color color = *colors.back();
        // Plain text arrives one byte at a time, so without this merging each coloured byte would
        // get a span of its own.
        if (!out.spans.empty() && out.spans.back().end == start &&
            out.spans.back().color == color) {
            out.spans.back().end = out.plain.size();
        } else {
            out.spans.push_back({start, out.plain.size(), color});
        }
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '&') {
            std::string decoded;
            if (const std::size_t used = entity(html, i, decoded)) {
                put(decoded);
                i += used;
                continue;
            }
        }
        const std::size_t close = html[i] == '<' ? html.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {  // plain text, or a lone '<'
            put(html.substr(i, 1));
            ++i;
            continue;
        }
        const std::string_view tag = html.substr(i + 1, close - i - 1);
        i = close + 1;
        // Skips a leading slash in the search for the name's end, so "/p" stays whole while "br/"
        // is cut to "br".
        const std::size_t nameStart = !tag.empty() && tag[0] == '/' ? 1 : 0;
        const std::string name = lower(tag.substr(0, tag.find_first_of(" \t/", nameStart)));
        // i is already past the tag here, so a closing </p> at the very end adds no empty last
        // line.
        if (name == "br" || (name == "/p" && i < html.size())) {
            put("\n");
        } else if (name == "font") {
            const std::optional<Color> color = fontColor(tag);
            // A font tag without a usable colour repeats the enclosing one. It must still push an
            // entry, or its closing tag would pop the colour of the outer tag.
            colors.push_back(color ? color : colors.empty() ? std::nullopt : colors.back());
        } else if (name == "/font" && !colors.empty()) {
            colors.pop_back();
        }
    }
    return out;
}

Color HtmlText::colorAt(std::size_t offset, Color fallback) const {
    // Spans are made in text order and never overlap, so the first match is the only one.
    for (const Span& s : spans) {
        if (offset >= s.start && offset < s.end) return s.color;
    }
    return fallback;
}

}  // namespace trivok
