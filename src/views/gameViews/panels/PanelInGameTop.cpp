/*
 * Builds one column per player from a named layout and keeps it in step with the seats of the game
 * session. Children are found by a prefix plus the colour's suffix; portraits, picture names and
 * crosses sit in maps by colour. The constructor places the columns first, since portraits, marker
 * and name sizes are measured from them. Later, setCurrentMovePlayer dims or brightens the
 * portraits and showSeatsOut runs after it, as both write the same scale, tint and alpha.
 */
#include "views/gameViews/panels/PanelInGameTop.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "platform/display/ColorMatrix.hpp"
#include "platform/display/Image.hpp"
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

// A colour outside the table, such as -1, gets white's row, so a name built from it is that of
// white's child.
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
// A seat that is out: a grey, faint portrait under a cross of two red bars with a shadow.
constexpr double OUT_ALPHA = 0.45;
constexpr Color OUT_CROSS = 0xC0391F;
constexpr Color OUT_CROSS_SHADOW = 0x5A1E10;
constexpr double OUT_ARM = 0.78, OUT_THICKNESS = 0.1, OUT_SHADOW_Y = 4;
constexpr double MARKER_FONT = 50;
constexpr double MARKER_SHADOW_Y = 4;
const std::string NAME_SAMPLE = "WWWWWWW";

}  // namespace

PanelInGameTop::PanelInGameTop(const PanelInGameTopParams& params)
    : playersCount(params.playersCount), rcBounds(params.bound), gameSessionInfo(params.gi) {
    setName(JSON_NAME);
    buildFromLayout();
    // With a bound 620 wide the scale is 0.5 and the height written back is 107; without one the
    // panel keeps its layout size.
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

// White stays where the layout puts it, and the other columns stand at white's x plus a step. The
// usable width is 0.96 * 1240 = 1190.4, so the step is 396.8 for three players and 595.2 for two,
// where black takes the second column.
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
    // Read once before the loop, which widens white's own box; the factor 1.7 uses the room that
    // the red column leaves.
    const double wide = 1.7 * nameText(C_WHITE)->boxWidth();
    for (Colour c : {C_WHITE, C_BLACK})
        nameText(c)->setWidth(wide);
}

bool PanelInGameTop::hasColour(Colour colour) const {
    return gameSessionInfo && gameSessionInfo->getPlayerByColor(colour) != nullptr;
}

// The new images go on top of the children already there, so running this again means raising the
// marker afterwards, as resetGame does. A colour without a seat gets the king's picture, as a
// person does.
void PanelInGameTop::createPortraits() {
    for (Colour c : {C_WHITE, C_BLACK, C_RED}) {
        if (c == C_RED && playersCount != 3) continue;
        const auto seat = gameSessionInfo ? gameSessionInfo->getPlayerByColor(c) : nullptr;
        const bool ai = seat && seat->isAI();
        const std::string picture = named(ai ? "iconAI" : "iconKing", c);
        auto image = AssetLib::getImage(picture);
        // With the pivot in the middle and the position at the frame's centre, the mover's scale
        // of 1.2 grows the portrait evenly on all sides.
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
    // The label is fitted to the box once and the size it got is kept with scaling off. The shade
    // is then made with that same size, so the two lines match but for their small y offsets.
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
    // The marker starts at 0.8 of the frame's height and so covers its lower edge. This y is set
    // once, from white's frame; setCurrentMovePlayer changes only x, so the frames must stand in
    // one row.
    spNowMoving->setPosition(frame->x(), roundHalfUp(frame->y() + 0.8 * frame->height()));
    addChild(spNowMoving);
}

// The font size is fitted to a sample of seven wide letters, in the box width that layOutColumns
// has set, before the default name replaces it, so the size does not depend on the name. The bevel
// is a separate field, made for red too, and needs its own hiding.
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
        // A computer's name ("Компьютер Красные") that the narrow plate would cut shows as
        // "Компьютер": the portrait's frame already tells its colour.
        setTextEllipsis(named("txtPlayer", c), seat->pvpName.value_or(""),
                        seat->isAI() ? LanguageManager::get("side_computer") : std::string());
        ratingPlate(c)->setRatingText(std::to_string(seat->pvpRating));
        timePlate(c)->setTimeText(seat->timeSecondsRemainsString());
    }
}

// Scale, tint and alpha are set in both cases, so a call undoes what the portrait had before,
// apart from the grey filter, which showSeatsOut puts on and takes off.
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
    // Has to come last: for a seat that is out, the dimming above has just replaced its faint
    // look, for example alpha 0.45 by 0.5 and the white tint by the grey one.
    showSeatsOut();
}

void PanelInGameTop::showSeatsOut() {
    for (auto& [c, image] : spPortretImgByColor) {
        const auto seat = gameSessionInfo ? gameSessionInfo->getPlayerByColor(c) : nullptr;
        const bool out = seat && !seat->isPlayerAlive;
        // Read before the cross is hidden below, as the cross's visibility is the only record here
        // that the filter is on.
        const bool wasOut = isShownOut(c);
        if (const auto plate = timePlate(c)) plate->setVisible(!out);
        const std::string name = named("txtPlayer", c);
        for (const auto& field : {getUIText(name), getUIText(name + std::string(BEVEL_SUFFIX))})
            if (field) field->setAlpha(out ? OUT_ALPHA : 1.0);
        if (!out) {
            if (wasOut) image->setFilter(std::nullopt);
            if (const auto it = _outCrosses.find(c); it != _outCrosses.end())
                it->second->setVisible(false);
            continue;
        }
        image->setScale(1);
        // The dimming tint would darken the portrait further, so it goes back to white;
        // isPortraitDimmed is therefore false for a seat that is out.
        image->setColor(trivok::WHITE);
        image->setAlpha(OUT_ALPHA);
        image->setFilter(ColorMatrix::saturation(-1));
        // A reference into the map: the assignment below stores the new cross, so no entry stays
        // null, which isShownOut and resetGame count on.
        auto& cross = _outCrosses[c];
        if (!cross) {
            const NodePtr& frame = spPortretByColor[c];
            const double f = std::min(frame->width(), frame->height());
            // A bar turned by 45 degrees spans its length divided by the square root of 2 each
            // way. For f = 200 the arm is about 220.6 and covers 156 across and down, 0.78 of the
            // frame.
            const double arm = OUT_ARM * f * std::numbers::sqrt2, thick = OUT_THICKNESS * f;
            cross = std::make_shared<SpriteEx>();
            cross->setName(named("spOut", c));
            for (const auto& [colour, dy] :
                 {std::pair{OUT_CROSS_SHADOW, OUT_SHADOW_Y}, std::pair{OUT_CROSS, 0.0}}) {
                for (const double turn : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
                    auto bar = std::make_shared<Quad>(arm, thick, colour);
                    bar->setPivot(arm / 2, thick / 2);
                    bar->setRotation(turn);
                    bar->setY(dy);
                    cross->addChild(bar);
                }
            }
            cross->setPosition(frame->x() + frame->width() / 2, frame->y() + frame->height() / 2);
            cross->setTouchable(false);
            addChild(cross);
        }
        cross->setVisible(true);
        setChildIndex(cross, numChildren() - 1);
    }
}

bool PanelInGameTop::isShownOut(Colour colour) const {
    const auto it = _outCrosses.find(colour);
    // A seat back in the game leaves its cross in the map, hidden, so an entry alone does not mean
    // out.
    return it != _outCrosses.end() && it->second->visible();
}

void PanelInGameTop::updateTime(Colour colour, const std::optional<std::string>& text) {
    if (const auto plate = timePlate(colour)) plate->setTimeText(text);
}

// Portraits and crosses leave the panel before the maps are cleared, as the panel holds them as
// children too. The columns are not laid out again, so the number of players has to stay the same.
void PanelInGameTop::resetGame() {
    for (auto& [c, image] : spPortretImgByColor)
        image->removeFromParent();
    spPortretImgByColor.clear();
    _portraitNames.clear();
    for (auto& [c, cross] : _outCrosses)
        cross->removeFromParent();
    _outCrosses.clear();
    createPortraits();
    setChildIndex(spNowMoving, numChildren() - 1);
    spNowMoving->setVisible(false);
    fillPlates();
    showSeatsOut();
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
