#pragma once
// The look of the wooden and green controls' captions: a text in the "huge" style over its raised
// copy, the same text in a lighter colour a few units lower, at the size the caption's box fitted
// it to.
// The owner holds both fields; these operations keep them in step.

#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"

namespace trivok {

class Node;
class TextFieldEx;

struct RaisedCaption {
    // The size the caption fits its box at; its set size when it chose none.
    [[nodiscard]] static double fittedSize(TextFieldEx& caption);
    // The raised copy of `caption`, which is made and placed already: its box and wrapping, in
    // `color`, `dy` lower, untouchable. Adds the copy and then the caption to `into`.
    static std::shared_ptr<TextFieldEx> addCopy(const std::shared_ptr<TextFieldEx>& caption,
                                                Color color, double dy, Node& into);
    // Shows `text` in both.
    static void setText(TextFieldEx& caption, TextFieldEx& copy, const std::string& text);
    // Takes both off the screen and lets them go; either may be missing.
    static void remove(std::shared_ptr<TextFieldEx>& caption, std::shared_ptr<TextFieldEx>& copy);
};

}  // namespace trivok
