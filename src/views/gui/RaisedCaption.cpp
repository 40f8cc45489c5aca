/*
 * Keeps a caption and its raised copy alike in text, size and place; the copy always takes its
 * size from the caption through fittedSize.
 */
#include "views/gui/RaisedCaption.hpp"

#include <cmath>

#include "views/gui/TextFieldEx.hpp"

namespace trivok {

// A NaN real size means that the field has chosen none.
double RaisedCaption::fittedSize(TextFieldEx& caption) {
    const double chosen = caption.realFontSize();
    return std::isnan(chosen) ? caption.fontSize() : chosen;
}

std::shared_ptr<TextFieldEx> RaisedCaption::addCopy(const std::shared_ptr<TextFieldEx>& caption,
                                                    Color color, double dy, Node& into) {
    auto copy = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_HUGE, caption->boxWidth(),
                                              caption->boxHeight(), caption->text(), std::nullopt,
                                              fittedSize(*caption), color);
    copy->setWordWrap(caption->wordWrap());
    copy->setTouchable(false);
    copy->setName(caption->name() + "_bevel");
    copy->setPosition(caption->x(), caption->y() + dy);
    // The copy goes in first, so the caption is drawn over it.
    into.addChild(copy);
    into.addChild(caption);
    return copy;
}

void RaisedCaption::setText(TextFieldEx& caption, TextFieldEx& copy, const std::string& text) {
    // The caption changes first, because the copy's size is measured on the new text.
    caption.setText(text);
    copy.setFontSize(fittedSize(caption));
    copy.setText(text);
}

void RaisedCaption::remove(std::shared_ptr<TextFieldEx>& caption,
                           std::shared_ptr<TextFieldEx>& copy) {
    // Pointers to the owner's own fields, so reset() clears them there.
    for (auto* field : {&caption, &copy}) {
        if (*field) (*field)->removeFromParent();
        field->reset();
    }
}

}  // namespace trivok
