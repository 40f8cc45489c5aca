#include "views/gameViews/panels/InGamePlates.hpp"

#include <nlohmann/json.hpp>

#include "framework/shared/GamePallete.hpp"

namespace trivok {

namespace {
// The text's box from the layout grows by these parts of its height, up and down.
constexpr double GROW_UP = 0.4;
constexpr double GROW_DOWN = 0.2;
}  // namespace

void InGameTextPlate::buildPlate(const char* textName, const std::string& sample,
                                 const std::string& placeholder) {
    buildFromLayout();
    const std::string name = textName;
    const auto field = getUIText(name);
    if (!field) return;
    // The record's height, not the box's whole units, keeps the grown box where it was drawn.
    const nlohmann::json* record = layoutRecord(name);
    const double textHeight = record ? record->value("h", field->boxHeight()) : field->boxHeight();
    setText(name, sample);
    field->setColor(GamePallete::BROWN_DARK);
    field->setY(field->y() - GROW_UP * textHeight);
    field->setSize(field->boxWidth(), textHeight * (1 + GROW_UP + GROW_DOWN));
    field->setFontSize(field->fontSize() * 2);
    addBevel(name, GamePallete::BROWN_BEVEL_LIGHT);
    fitTextOnce(name, sample);
    setText(name, placeholder);
}

TimePanelInGame::TimePanelInGame(const ViewParams& /*params*/) {
    setName(JSON_NAME);
    buildPlate("txtTime", "0:00:00", "-:--:--");
}

void TimePanelInGame::setTimeText(const std::optional<std::string>& text) {
    setText("txtTime", text ? *text : std::string(NO_CLOCK));
}

std::string TimePanelInGame::timeText() const {
    return getUIText("txtTime")->text();
}

RatingPanelInGame::RatingPanelInGame(const ViewParams& /*params*/) {
    setName(JSON_NAME);
    buildPlate("txtRating", "69696", "-");
}

void RatingPanelInGame::setRatingText(const std::string& text) {
    setText("txtRating", text);
}

std::string RatingPanelInGame::ratingText() const {
    return getUIText("txtRating")->text();
}

KolyshekInGame::KolyshekInGame(const ViewParams& /*params*/) {
    setName(JSON_NAME);
    buildFromLayout();
}

}  // namespace trivok
