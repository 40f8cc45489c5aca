#pragma once
// The base of the game screen's panels and plates: a view that builds its children from a table
// of records in layout units (pictures, areas, text boxes and the plates it holds), finds them by
// name, and raises its texts over a lower copy in another colour. Panels never open as dialogs:
// they build in their constructor and are placed and scaled by their owner.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/view/gui/TextFieldEx.hpp"
#include "framework/view/SpriteEx.hpp"
#include "platform/display/Image.hpp"

namespace trivok {

// One child of a panel's entry; `picture` names the atlas picture of an image, `kind` a plate.
struct PanelItem {
    enum class Kind { Image, Text, Plate };
    Kind kind;
    std::string_view name;
    double x, y, width, height;
    std::string_view picture = {};
};

class InGamePanel : public SpriteEx {
  public:
    // Units of the layout per design unit.
    static constexpr double SCALE_FOR_LAYOUT = 2;
    // How far below its text a raised text's copy lies, in layout units.
    static constexpr double BEVEL_OFFSET = 3;
    static constexpr std::string_view BEVEL_SUFFIX = "_bevel";

    [[nodiscard]] virtual std::string jsonName() const = 0;

    [[nodiscard]] std::shared_ptr<TextFieldEx> getUIText(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<Image> getUIImage(const std::string& name) const;
    [[nodiscard]] NodePtr getUIItem(const std::string& name) const;

    // Sets a text and its raised copy.
    void setText(const std::string& name, const std::string& text) const;
    // Sets a text at the field's fixed size, ending it with an ellipsis where it would run out
    // of the box, so a long name shows its start rather than a cut middle.
    void setTextEllipsis(const std::string& name, const std::string& text) const;
    // Shrinks the text's font until `sample` fits its box, then keeps that size: later texts of
    // the same field never change size. The raised copy follows.
    void fitTextOnce(const std::string& name, const std::string& sample) const;

  protected:
    // Builds the records, in order; a plate record asks createPlate for its view.
    void buildItems(std::span<const PanelItem> items);
    virtual std::shared_ptr<SpriteEx> createPlate(const PanelItem& item);
    // A copy of the text `offset` units lower in `color`, put below it and named after it.
    void addBevel(const std::string& name, Color color, double offset = BEVEL_OFFSET);
    // A text box of the bold style, centred, in layout units.
    static std::shared_ptr<TextFieldEx> makeText(double width, double height, Color color,
                                                 double fontSize);
};

}  // namespace trivok
