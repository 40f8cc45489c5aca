#include "views/gameViews/panels/PanelInGameTop.hpp"

#include <cmath>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/debug/Log.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {

constexpr Colour C_WHITE = ChessCodes::COLOR_WHITE;
constexpr Colour C_RED = ChessCodes::COLOR_RED;
constexpr Colour C_BLACK = ChessCodes::COLOR_BLACK;

// Per colour: the suffix of its children's names, its portrait pictures and its default name.
struct ColumnNames {
    Colour colour;
    const char* suffix;
    const char* defaultName;
};
constexpr ColumnNames COLUMNS[] = {
    {C_WHITE, "White", "Player 1"}, {C_RED, "Red", "Player 2"}, {C_BLACK, "Black", "Player 3"}};

const ColumnNames& column(Colour colour) {
    for (const ColumnNames& c : COLUMNS)
        if (c.colour == colour) return c;
    return COLUMNS[0];
}

std::string named(const char* prefix, Colour colour) {
    return std::string(prefix) + column(colour).suffix;
}

// The dimmed portraits multiply over their frame's dark hollow: a mid grey tint keeps their
// shape and darkens them as the hollow would.
constexpr Color DIMMED_TINT = 0x8C8C8C;
constexpr double MARKER_FONT = 50;
constexpr double MARKER_SHADOW_Y = 4;
const std::string NAME_SAMPLE = "WWWWWWW";

}  // namespace

PanelInGameTop::PanelInGameTop(const PanelInGameTopParams& params)
    : playersCount(params.playersCount), rcBounds(params.bound), gameSessionInfo(params.gi) {
    setName(JSON_NAME);
    buildFromLayout();
    if (rcBounds) {
        setScale(rcBounds->width / LAYOUT_WIDTH);
        rcBounds->height = LAYOUT_HEIGHT * scaleY();
    }
    for (const ColumnNames& c : COLUMNS) {
        spTimeByColor[c.colour] = timePlate(c.colour);
        spPortretByColor[c.colour] = getUIItem(named("img_InGameTopPortret", c.colour));
    }
    layOutColumns();
    createPortraits();
    createNowMoving();
    initNames();
    fillPlates();
}

void PanelInGameTop::layOutColumns() {
    const double inner = 0.96 * LAYOUT_WIDTH;
    const double step = playersCount == 3 ? inner / 3 : inner / 2;
    const auto move = [&](const char* prefix, Colour colour, double dx) {
        const NodePtr white = getUIItem(named(prefix, C_WHITE));
        if (const NodePtr item = getUIItem(named(prefix, colour))) item->setX(white->x() + dx);
    };
    const char* prefixes[] = {"img_InGameTopPortret", "txtPlayer", "spRating", "spTime"};
    const auto redName = nameText(C_RED);
    if (playersCount == 3) {
        getUIItem("spKolyshek1")->setX(inner / 3);
        getUIItem("spKolyshek2")->setX(2 * inner / 3);
        for (const char* prefix : prefixes) {
            move(prefix, C_RED, step);
            move(prefix, C_BLACK, 2 * step);
        }
        for (Colour c : {C_WHITE, C_BLACK})
            nameText(c)->setWidth(redName->boxWidth());
        return;
    }
    getUIItem("spKolyshek2")->setVisible(false);
    getUIItem("spKolyshek1")->setX(inner / 2);
    for (const char* prefix : prefixes) {
        getUIItem(named(prefix, C_RED))->setVisible(false);
        move(prefix, C_BLACK, step);
    }
    const double wide = 1.7 * nameText(C_WHITE)->boxWidth();
    for (Colour c : {C_WHITE, C_BLACK})
        nameText(c)->setWidth(wide);
}

bool PanelInGameTop::hasColour(Colour colour) const {
    return gameSessionInfo && gameSessionInfo->getPlayerByColor(colour) != nullptr;
}

void PanelInGameTop::createPortraits() {
    for (Colour c : {C_WHITE, C_BLACK, C_RED}) {
        if (c == C_RED && playersCount != 3) continue;
        const auto seat = gameSessionInfo ? gameSessionInfo->getPlayerByColor(c) : nullptr;
        const bool ai = seat && seat->isAI();
        const std::string picture = named(ai ? "iconAI" : "iconKing", c);
        auto image = AssetLib::getImage(picture);
        image->setPivot(image->width() / 2, image->height() / 2);
        const NodePtr& frame = spPortretByColor[c];
        image->setPosition(frame->x() + frame->width() / 2, frame->y() + frame->height() / 2);
        image->setName(named("imgPortret", c));
        image->setTouchable(false);
        addChild(image);
        spPortretImgByColor[c] = image;
        _portraitNames[c] = picture;
    }
}

void PanelInGameTop::createNowMoving() {
    const double f = spPortretByColor[C_WHITE]->width();
    const double w = std::ceil(f), h = std::ceil(f / 3);
    spNowMoving = std::make_shared<SpriteEx>();
    spNowMoving->setName("spNowMoving");
    spNowMoving->createQuad(0, MARKER_SHADOW_Y, w, h, GamePallete::GREEN_DARK, 1, "qShadow");
    spNowMoving->createQuad(0, 0, w, h, GamePallete::GREEN, 1, "qYellow");
    const std::string label = LanguageManager::get("now_moving");
    auto text = makeText(w, h, GamePallete::FONT_WHITE, MARKER_FONT);
    text->setText(label);
    text->setAutoScale(true);
    text->updateFontSizeFromRealSize();
    text->setAutoScale(false);
    auto shade = makeText(w, h, GamePallete::GREEN_DARK, text->fontSize());
    shade->setText(label);
    shade->setY(1);
    text->setY(-2);
    spNowMoving->addChild(shade);
    spNowMoving->addChild(text);
    spNowMoving->flatten();
    spNowMoving->setVisible(false);
    spNowMoving->setTouchable(false);
    const NodePtr& frame = spPortretByColor[C_WHITE];
    spNowMoving->setPosition(frame->x(), roundHalfUp(frame->y() + 0.8 * frame->height()));
    addChild(spNowMoving);
}

void PanelInGameTop::initNames() {
    for (const ColumnNames& c : COLUMNS) {
        const std::string name = named("txtPlayer", c.colour);
        const auto field = getUIText(name);
        field->setWordWrap(false);
        field->setAlign(HAlign::Left, VAlign::Center);  // level with the plates below
        field->setText(NAME_SAMPLE);
        addBevel(name, GamePallete::DIALOG_LABEL_SHADOW);
        fitTextOnce(name, NAME_SAMPLE);
        if (c.colour != C_RED || playersCount == 3) {
            setText(name, c.defaultName);
        } else if (const auto bevel = getUIText(name + std::string(BEVEL_SUFFIX))) {
            bevel->setVisible(false);  // the red column is not in a game of two
        }
    }
}

void PanelInGameTop::fillPlates() {
    for (Colour c : {C_WHITE, C_RED, C_BLACK}) {
        if (!hasColour(c)) continue;
        const auto seat = gameSessionInfo->getPlayerByColor(c);
        setTextEllipsis(named("txtPlayer", c), seat->pvpName.value_or(""));
        ratingPlate(c)->setRatingText(std::to_string(seat->pvpRating));
        timePlate(c)->setTimeText(seat->timeSecondsRemainsString());
    }
}

void PanelInGameTop::dimPortrait(Image& image, bool dimmed) {
    image.setScale(dimmed ? 1 : MOVER_SCALE);
    image.setColor(dimmed ? DIMMED_TINT : trivok::WHITE);
    image.setAlpha(dimmed ? DIMMED_ALPHA : 1);
}

void PanelInGameTop::setCurrentMovePlayer(Colour colour) {
    Log::info("PanelInGameTop :: setCurrentMovePlayer ", colour);
    if (colour == -1) {
        spNowMoving->setVisible(false);
        return;
    }
    if (const auto it = spPortretByColor.find(colour); it != spPortretByColor.end())
        spNowMoving->setX(it->second->x());
    spNowMoving->setVisible(true);
    for (auto& [c, image] : spPortretImgByColor)
        dimPortrait(*image, true);
    if (const auto it = spPortretImgByColor.find(colour); it != spPortretImgByColor.end())
        dimPortrait(*it->second, false);
}

void PanelInGameTop::updateTime(Colour colour, const std::optional<std::string>& text) {
    if (const auto plate = timePlate(colour)) plate->setTimeText(text);
}

void PanelInGameTop::resetGame() {
    for (auto& [c, image] : spPortretImgByColor)
        image->removeFromParent();
    spPortretImgByColor.clear();
    _portraitNames.clear();
    createPortraits();
    setChildIndex(spNowMoving, numChildren() - 1);
    spNowMoving->setVisible(false);
    fillPlates();
}

std::shared_ptr<TimePanelInGame> PanelInGameTop::timePlate(Colour colour) const {
    return std::dynamic_pointer_cast<TimePanelInGame>(getUIItem(named("spTime", colour)));
}

std::shared_ptr<RatingPanelInGame> PanelInGameTop::ratingPlate(Colour colour) const {
    return std::dynamic_pointer_cast<RatingPanelInGame>(getUIItem(named("spRating", colour)));
}

std::shared_ptr<TextFieldEx> PanelInGameTop::nameText(Colour colour) const {
    return getUIText(named("txtPlayer", colour));
}

std::shared_ptr<Image> PanelInGameTop::portrait(Colour colour) const {
    const auto it = spPortretImgByColor.find(colour);
    return it == spPortretImgByColor.end() ? nullptr : it->second;
}

NodePtr PanelInGameTop::portraitFrame(Colour colour) const {
    return getUIItem(named("img_InGameTopPortret", colour));
}

std::string PanelInGameTop::portraitPicture(Colour colour) const {
    const auto it = _portraitNames.find(colour);
    return it == _portraitNames.end() ? std::string() : it->second;
}

bool PanelInGameTop::isPortraitDimmed(Colour colour) const {
    const auto image = portrait(colour);
    return image && image->color() == DIMMED_TINT;
}

}  // namespace trivok
