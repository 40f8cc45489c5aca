/*
 * Turns the records of a layout entry into named children and later changes their texts by those
 * names. Lookups cast to the wanted type, so a name that is missing or belongs to another kind of
 * view gives null, and the text methods then leave that part alone. A raised text is two fields,
 * the second found by the suffix, and a method that changes a text or its size has to treat both.
 * The usual order is buildFromLayout, addBevel, fitTextOnce, then setText or setTextEllipsis.
 */
#include "views/gameViews/panels/InGamePanel.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "framework/view/BaseDialogEx.hpp"
#include "framework/view/LayoutRecord.hpp"
#include "model/AssetLib.hpp"

namespace trivok {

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

void InGamePanel::setTextEllipsis(const std::string& name, const std::string& given,
                                  const std::string& shorter) const {
    const auto field = getUIText(name);
    if (!field) return;
    const double room = field->boxWidth() - 2 * TextField::GUTTER;
    const auto fixed = _fixedSizes.find(name);
    // Starting from the size kept by fitTextOnce undoes the shrinking for an earlier long text, so
    // a short one after it is full size again.
    const double size = fixed != _fixedSizes.end() ? fixed->second : field->fontSize();
    field->setFontSize(size);
    std::string text = given;
    field->setText(text);
    // With room for 100, a text 120 wide would need 90 at the least scale and stays; one 160 wide
    // would need 120, so the shorter text replaces it.
    if (!shorter.empty() && field->textBounds().width * NAME_LEAST_SCALE > room) {
        text = shorter;
        field->setText(text);
    }
    std::string shown = text;
    // Widths scale with the size, so one step finds the size that fits, within its floor.
    const double width = field->textBounds().width;
    // At 120 wide in a room of 100 the scale is 0.83 and the text fits; at 160 it stops at 0.75,
    // leaving 120, and the loop below cuts characters.
    const double scale = width > room ? std::max(NAME_LEAST_SCALE, room / width) : 1.0;
    field->setFontSize(size * scale);
    if (const auto bevel = getUIText(name + std::string(BEVEL_SUFFIX)))
        bevel->setFontSize(size * scale);
    // `kept` does not hold the added ellipsis, so each pass removes a character of the text
    // itself; the loop ends at the latest when nothing is left.
    std::string kept = text;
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

// The size is read back while auto-scaling is on and then frozen by turning it off. The sample
// stays in the field, so set the real text afterwards.
void InGamePanel::fitTextOnce(const std::string& name, const std::string& sample) const {
    const auto field = getUIText(name);
    if (!field) return;
    field->setText(sample);
    field->setAutoScale(true);
    field->updateFontSizeFromRealSize();
    field->setAutoScale(false);
    _fixedSizes[name] = field->fontSize();
    if (const auto bevel = getUIText(name + std::string(BEVEL_SUFFIX))) {
        bevel->setText(sample);
        bevel->setFontSize(field->fontSize());
        bevel->setAutoScale(false);
    }
}

// jsonName() is virtual, so call this no earlier than the constructor of the class that overrides
// it. Children are added in record order, which makes later records draw over earlier ones.
void InGamePanel::buildFromLayout() {
    const std::string entryName = jsonName();
    const nlohmann::json& entry = BaseDialogEx::layoutEntry(entryName, name());
    for (const nlohmann::json& record : BaseDialogEx::frameRecords(entry)) {
        if (!record.is_object()) continue;
        const LayoutRecord layout(record);
        const std::string kind = layout.text("class");
        const std::string childName = layout.text("name");
        const double sx = layout.number("sx", 1), sy = layout.number("sy", 1);
        NodePtr node;
        if (const std::string picture = layout.picture(); !picture.empty()) {
            auto image = BaseDialogEx::getImageByName(picture);
            image->setWidth(layout.number("w"));
            image->setHeight(layout.number("h"));
            node = image;
        } else if (kind == BaseDialogEx::CLASS_CONTAINER) {
            auto area = std::make_shared<SpriteEx>();
            area->containerBounds = Rect{0, 0, layout.number("w"), layout.number("h")};
            node = area;
        } else if (kind == BaseDialogEx::CLASS_TEXT) {
            // The box is the record's size divided by its scale, so h 60 with sy 2 gives 30; a
            // scale of 0 counts as 1 to avoid dividing by zero.
            const double h = layout.number("h") / (sy != 0 ? sy : 1);
            auto field = makeText(layout.number("w") / (sx != 0 ? sx : 1), h,
                                  Color(std::uint32_t(layout.number(
                                      "f_color", double(GamePallete::FONT_WHITE.rgb())))),
                                  layout.number("f_size", h));
            if (const std::string font = layout.text("font"); !font.empty())
                field->setFontName(font);
            field->setBold(layout.text("f_bold") != "0");
            field->setItalic(layout.text("f_italic") == "1");
            node = field;
        } else if (const auto* make = BaseDialogEx::getClassByShortName(kind)) {
            ViewParams params;
            params.json = std::make_shared<const nlohmann::json>(record);
            if (auto view = (*make)(params)) {
                view->setScaleX(sx);
                view->setScaleY(sy);
                node = view;
            }
        }
        // An unknown class or a factory that returned null still yields a child of that name, so
        // the order of the others is kept.
        if (!node) {
            Log::error("InGamePanel :: no view for ", childName, " in ", entryName);
            node = std::make_shared<MissingItem>(record);
        } else {
            node->setPosition(layout.number("x"), layout.number("y"));
        }
        node->setName(childName);
        addChild(node);
    }
}

// A missing entry gives null here rather than an exception; of several records with one name the
// first is returned.
const nlohmann::json* InGamePanel::layoutRecord(std::string_view childName) const {
    const nlohmann::json& library = BaseDialogEx::jsonLibrary();
    const auto entry = library.find(jsonName());
    if (entry == library.end() || !entry->is_object()) return nullptr;
    for (const nlohmann::json& record : BaseDialogEx::frameRecords(*entry))
        if (record.is_object() && LayoutRecord(record).text("name") == childName) return &record;
    return nullptr;
}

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
    // Taking the field's own index pushes the field one place up, so the copy is drawn beneath it.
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
