/*
 * Builds small plates in their constructors, each a picture and, on the text plates, one raised
 * text whose font size is settled there. Later setters only replace the words, so a text wider
 * than the sample is not shrunk. The text getters rely on the field the constructor made and do
 * not test for null.
 */
#include "core/view/gameViews/panels/InGamePlates.hpp"

#include <array>

#include "GamePallete.hpp"

namespace trivok {

namespace {
// The text's first box within its plate, before it grows: 0.4 of its height up, 0.2 down.
constexpr double TEXT_INSET = 6;
constexpr double GROW_UP = 0.4;
constexpr double GROW_DOWN = 0.2;
constexpr double PLATE_LIP = 4;
}  // namespace

void InGameTextPlate::buildPlate(std::string_view picture, double width, double height,
                                 const char* textName, const std::string& sample,
                                 const std::string& placeholder) {
    // The grown box sits centred on the plate's face, above its lower lip.
    const double textHeight = height / (1 + GROW_UP + GROW_DOWN) - 2;
    // For the 64-high time plate textHeight is 64 / 1.6 - 2 = 38, the grown box is 60.8 high,
    // grownTop is (60 - 60.8) / 2 = -0.4 and textY is 14.8.
    const double grownTop = (height - PLATE_LIP - textHeight * (1 + GROW_UP + GROW_DOWN)) / 2;
    const double textY = grownTop + textHeight * GROW_UP;
    const std::array items{
        PanelItem{PanelItem::Kind::Image, "img_plate", 0, 0, width, height, picture},
        PanelItem{PanelItem::Kind::Text, textName, TEXT_INSET, textY, width - 2 * TEXT_INSET,
                  textHeight},
    };
    buildItems(items);
    const std::string name = textName;
    setText(name, sample);
    const auto field = getUIText(name);
    field->setColor(GamePallete::BROWN_DARK);
    field->setY(field->y() - GROW_UP * textHeight);
    field->setSize(field->boxWidth(), textHeight * (1 + GROW_UP + GROW_DOWN));
    // Starts too large on purpose, so that fitTextOnce shrinks the text to the grown box: on the
    // time plate the font goes from 38 to 76 first.
    field->setFontSize(field->fontSize() * 2);
    // The copy is made after the resizing, because it takes over the box, and before the fit,
    // which sets its size too.
    addBevel(name, GamePallete::BROWN_BEVEL_LIGHT);
    fitTextOnce(name, sample);
    setText(name, placeholder);
}

TimePanelInGame::TimePanelInGame() {
    setName(std::string(JSON_NAME));
    buildPlate("img_InGameTimePanel", WIDTH, HEIGHT, "txtTime", "0:00:00", "-:--:--");
}

// The constructor's "-:--:--" stays until the first call.
void TimePanelInGame::setTimeText(const std::optional<std::string>& text) {
    setText("txtTime", text ? *text : std::string(NO_CLOCK));
}

std::string TimePanelInGame::timeText() const {
    return getUIText("txtTime")->text();
}

RatingPanelInGame::RatingPanelInGame() {
    setName(std::string(JSON_NAME));
    buildPlate("img_InGameRatingPanel", WIDTH, HEIGHT, "txtRating", "69696", "-");
}

void RatingPanelInGame::setRatingText(const std::string& text) {
    setText("txtRating", text);
}

std::string RatingPanelInGame::ratingText() const {
    return getUIText("txtRating")->text();
}

KolyshekInGame::KolyshekInGame() {
    setName(std::string(JSON_NAME));
    const std::array items{
        PanelItem{PanelItem::Kind::Image, "img_InGameKolyshek", 0, 0, 18, 117,
                  "img_InGameKolyshek"},
    };
    buildItems(items);
}

}  // namespace trivok
