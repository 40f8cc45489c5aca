/*
 * Turns tables of records into named child nodes and then works on those children by name alone,
 * keeping no pointers to them. A raised text is two sibling fields, the text itself and a copy
 * whose name adds BEVEL_SUFFIX, and the text setters look up both. The order of calls matters:
 * buildItems creates the fields, addBevel copies a finished field, and fitTextOnce comes last so
 * that the copy takes the fitted size.
 */
#include "core/view/gameViews/panels/InGamePanel.hpp"

#include "GamePallete.hpp"
#include "core/AssetLib.hpp"
#include "framework/debug/Log.hpp"

namespace trivok {

// Null both when no child has the name and when the child is of another type, so callers test the
// result.
std::shared_ptr<TextFieldEx> InGamePanel::getUIText(const std::string& name) const {
    return std::dynamic_pointer_cast<TextFieldEx>(childByName(name));
}

std::shared_ptr<Image> InGamePanel::getUIImage(const std::string& name) const {
    return std::dynamic_pointer_cast<Image>(childByName(name));
}

NodePtr InGamePanel::getUIItem(const std::string& name) const {
    return childByName(name);
}

void InGamePanel::setText(const std::string& name, const std::string& text) const {
    if (const auto field = getUIText(name)) field->setText(text);
    if (const auto bevel = getUIText(name + std::string(BEVEL_SUFFIX))) bevel->setText(text);
}

void InGamePanel::setTextEllipsis(const std::string& name, const std::string& text) const {
    const auto field = getUIText(name);
    if (!field) return;
    const double room = field->boxWidth() - 2 * TextField::GUTTER;
    std::string shown = text;
    field->setText(shown);
    std::string kept = text;
    // Each pass removes at least one byte, so the loop ends. The ellipsis goes onto `shown`, never
    // onto `kept`, so it does not pile up: if "Anna B…" is too wide, the B and the space go and
    // "Anna…" is tried. When nothing is left, the ellipsis stands alone.
    while (!kept.empty() && field->textBounds().width > room) {
        // Drop one whole UTF-8 character: its continuation bytes, then its lead byte.
        while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80)
            kept.pop_back();
        if (!kept.empty()) kept.pop_back();
        while (!kept.empty() && kept.back() == ' ')
            kept.pop_back();
        shown = kept + "\u2026";
        field->setText(shown);
    }
    setText(name, shown);
}

void InGamePanel::fitTextOnce(const std::string& name, const std::string& sample) const {
    const auto field = getUIText(name);
    if (!field) return;
    field->setText(sample);
    field->setAutoScale(true);
    field->updateFontSizeFromRealSize();
    field->setAutoScale(false);
    // The copy takes the field's size instead of fitting itself, so the two stay aligned. Both are
    // left holding the sample, and the caller sets the real text.
    if (const auto bevel = getUIText(name + std::string(BEVEL_SUFFIX))) {
        bevel->setText(sample);
        bevel->setFontSize(field->fontSize());
        bevel->setAutoScale(false);
    }
}

// Virtual calls made during construction reach only the class being constructed, so a panel with
// plates calls this from the constructor of the class that overrides createPlate.
void InGamePanel::buildItems(std::span<const PanelItem> items) {
    for (const PanelItem& item : items) {
        NodePtr node;
        switch (item.kind) {
            case PanelItem::Kind::Image: {
                auto image = AssetLib::getImage(item.picture);
                image->setWidth(item.width);
                image->setHeight(item.height);
                node = image;
                break;
            }
            case PanelItem::Kind::Text:
                // The box height doubles as the starting font size.
                node = makeText(item.width, item.height, GamePallete::FONT_WHITE, item.height);
                break;
            case PanelItem::Kind::Plate:
                node = createPlate(item);
                break;
        }
        if (!node) {
            Log::error("InGamePanel :: no view for ", item.name, " in ", jsonName());
            continue;
        }
        node->setName(std::string(item.name));
        node->setPosition(item.x, item.y);
        addChild(node);
    }
}

std::shared_ptr<SpriteEx> InGamePanel::createPlate(const PanelItem& /*item*/) {
    return nullptr;
}

// Copies the field as it is now; later changes to its box or alignment do not reach the copy.
void InGamePanel::addBevel(const std::string& name, Color color, double offset) {
    const auto field = getUIText(name);
    if (!field) return;
    auto bevel = makeText(field->boxWidth(), field->boxHeight(), color, field->fontSize());
    bevel->setAlign(field->hAlign(), field->vAlign());
    bevel->setWordWrap(field->wordWrap());
    bevel->setAutoScale(field->autoScale());
    bevel->setText(field->text());
    bevel->setName(name + std::string(BEVEL_SUFFIX));
    bevel->setPosition(field->x(), field->y() + offset);
    bevel->setTouchable(false);
    addChildAt(bevel, childIndex(*field));
}

std::shared_ptr<TextFieldEx> InGamePanel::makeText(double width, double height, Color color,
                                                   double fontSize) {
    auto field = std::make_shared<TextFieldEx>(TextFieldEx::STYLE_DEFAULT_BOLD, width, height, "",
                                               std::nullopt, fontSize, color);
    field->setAlign(HAlign::Center, VAlign::Center);
    field->setWordWrap(false);
    field->setTouchable(false);
    return field;
}

}  // namespace trivok
