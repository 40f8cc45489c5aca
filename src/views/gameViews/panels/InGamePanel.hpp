#pragma once
// The base of the game screen's panels and plates: a view that builds its children from its own
// entry of the layout file, in layout units (pictures, areas, text boxes and the plates it holds),
// finds them by name, and raises its texts over a lower copy in another colour. Panels never open
// as dialogs: they build in their constructor and are placed and scaled by their owner.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/view/SpriteEx.hpp"
#include "framework/view/ViewParams.hpp"
#include "platform/display/Image.hpp"
#include "views/gui/TextFieldEx.hpp"

namespace trivok {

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
    // Sets a text at the field's fixed size. One that would run out of the box shrinks, down to
    // NAME_LEAST_SCALE of that size, and past that ends with an ellipsis, so a long name shows
    // its start rather than a cut middle. A `shorter` text of the same sense, when given, stands
    // in for one that would need the ellipsis.
    void setTextEllipsis(const std::string& name, const std::string& text,
                         const std::string& shorter = {}) const;
    static constexpr double NAME_LEAST_SCALE = 0.75;
    // Shrinks the text's font until `sample` fits its box, then keeps that size: later texts of
    // the same field never change size. The raised copy follows.
    void fitTextOnce(const std::string& name, const std::string& sample) const;

  protected:
    // Builds the first frame of the entry named by jsonName(), in order: pictures, empty areas,
    // text boxes in the bold style, and the registered plates, which build from their own
    // entries. A view whose entry is missing cannot be built and throws.
    void buildFromLayout();
    // The record of the child `name` in the view's entry, or null.
    [[nodiscard]] const nlohmann::json* layoutRecord(std::string_view name) const;
    // A copy of the text `offset` units lower in `color`, put below it and named after it.
    void addBevel(const std::string& name, Color color, double offset = BEVEL_OFFSET);
    // A text box of the bold style, centred, in layout units.
    static std::shared_ptr<TextFieldEx> makeText(double width, double height, Color color,
                                                 double fontSize);

  private:
    // The size fitTextOnce fixed for each field, which setTextEllipsis starts from every time.
    mutable std::map<std::string, double, std::less<>> _fixedSizes;
};

}  // namespace trivok
