#pragma once
// The little HTML that text fields understand: colour spans (<font color="#RRGGBB">), line
// breaks (<br>, and </p> between paragraphs) and the common entities. Other tags are dropped and
// their text kept.

#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace trivok {

struct HtmlText {
    struct Span {
        std::size_t start = 0;  // byte range [start, end) of `plain`
        std::size_t end = 0;
        Color color;
        bool operator==(const Span&) const = default;
    };
    std::string plain;
    std::vector<Span> spans;

    static HtmlText parse(std::string_view html);
    // The colour of the text at byte `offset`, or `fallback` outside every span.
    [[nodiscard]] Color colorAt(std::size_t offset, Color fallback) const;
};

}  // namespace trivok
