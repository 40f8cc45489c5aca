/*
 * Fills a table from short class names to factories and gives the layout builder in BaseDialogEx
 * what it needs to turn layout text into views. init() stores the screen rectangle, runs
 * registerClasses and then passes on the layout text, the class lookup, the two asset lookups and
 * the rectangle. When a name has to become a view, getClassByShortName finds its factory in the
 * table. The table and the rectangle are function-local statics shared by the static methods, so
 * there is no object to create, but init() has to run before a view is built from the layout.
 */
#include "views/gui/GUIConstructor.hpp"

#include "framework/shared/GConfig.hpp"
#include "model/AssetLib.hpp"
#include "views/gameViews/panels/InGamePlates.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gameViews/panels/PanelInGameTop.hpp"
#include "views/globalMap/PanelMainMenu.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/ButtonText.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogMessageBox.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/gui/dialogs/dialogElements/ToolTipWood.hpp"
#include "views/gui/dialogs/endGame/DialogEndGame.hpp"
#include "views/gui/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/gui/dialogs/inGame/DialogInGameMenu.hpp"
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"
#include "views/gui/dialogs/profile/DialogGameProfile.hpp"
#include "views/gui/dialogs/pvp/DialogPvPWait.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"
#include "views/gui/dialogs/settings/DialogSettings.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/StartGameBucketItem.hpp"
#include "views/gui/dialogs/statistics/DialogLeaderBoards.hpp"
#include "views/gui/dialogs/statistics/DialogStatistics.hpp"
#include "views/gui/dialogs/statistics/StatisticsProgressesBar.hpp"

namespace trivok {

namespace embedded {
// assets/layout/dialogs.json, built into the program.
extern const std::string_view layoutJson;
}  // namespace embedded

namespace {
// An empty rectangle until init() fills it. screenBounds() returns a reference to this same
// object, so a later init() changes what earlier callers see.
Rect& bounds() {
    static Rect rect;
    return rect;
}
}  // namespace

// Created on first use, so it does not depend on the order in which the program's statics are set
// up. The transparent std::less<> lets a string_view be looked up without building a std::string.
std::map<std::string, BaseDialogEx::ViewFactory, std::less<>>& GUIConstructor::registered() {
    static std::map<std::string, BaseDialogEx::ViewFactory, std::less<>> table;
    return table;
}

void GUIConstructor::init() {
    init(embedded::layoutJson);
}

void GUIConstructor::init(std::string_view layoutText) {
    // The configuration pointer is followed without a check, so it must be set before this call.
    const MobileConfigVO& config = *GConfig::config;
    bounds() = Rect{0, 0, config.fullWidth(), config.fullHeight()};
    // Comes before the hand-over, so the lookup passed to BaseDialogEx already knows the names
    // below.
    registerClasses();
    BaseDialogEx::init(
        layoutText, &GUIConstructor::getClassByShortName,
        [](std::string_view name) { return AssetLib::getImageLocale(name); },
        [](std::string_view name) { return AssetLib::getTextureLocale(name); }, bounds());
    // Set last, so no layout view may be made before init() has returned. At a scale of 2, a
    // length of 200 in the layout stands for 100 design units.
    BaseDialogEx::scaleLayout = SCALE_FOR_LAYOUT;
}

const Rect& GUIConstructor::screenBounds() {
    return bounds();
}

// Null for a name that was never registered; the match is exact, including case. The pointer leads
// into a std::map node, so it stays valid when other names are added, and registering the same
// name again replaces the factory behind it.
const BaseDialogEx::ViewFactory* GUIConstructor::getClassByShortName(std::string_view name) {
    const auto& table = registered();
    const auto found = table.find(name);
    return found != table.end() ? &found->second : nullptr;
}

// The order is the map's, by character code and not by alphabet: capitals come before small
// letters, so "ButtonCircleRU" precedes "ButtonCircleRate".
std::vector<std::string> GUIConstructor::registeredNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : registered())
        names.push_back(name);
    return names;
}

// A class can be named in the layout only if it has a line here. It must be creatable from
// ViewParams through SpriteEx::create and have a static JSON_NAME that accepts the name. A derived
// class needs a JSON_NAME of its own: with an inherited one, its registration would overwrite the
// base's. Running this twice is harmless, as each line writes the same entry again.
void GUIConstructor::registerClasses() {
    // The string is what the layout has to spell, and the compiler does not compare it with the
    // type. After a class is renamed, the layout still finds it under the old string until the
    // string is changed too.
    registerClass<ButtonText>("ButtonText");
    registerClass<ButtonTextGreen>("ButtonTextGreen");
    registerClass<ButtonCircleGooglePlus>("ButtonCircleGooglePlus");
    registerClass<ButtonCircleLeaderBoard>("ButtonCircleLeaderBoard");
    registerClass<ButtonCircleRate>("ButtonCircleRate");
    registerClass<ButtonCircleRU>("ButtonCircleRU");
    registerClass<ButtonCircleEN>("ButtonCircleEN");
    registerClass<ButtonCircleSettings>("ButtonCircleSettings");
    registerClass<PanelInGameTop>("PanelInGameTop");
    registerClass<PanelInGameBottom>("PanelInGameBottom");
    registerClass<KolyshekInGame>("KolyshekInGame");
    registerClass<TimePanelInGame>("TimePanelInGame");
    registerClass<RatingPanelInGame>("RatingPanelInGame");
    registerClass<PanelMainRating>("PanelMainRating");
    registerClass<PanelMainMenu>("PanelMainMenu");
    registerClass<ButtonCircleExit>("ButtonCircleExit");
    registerClass<ButtonCircleRotateBoard>("ButtonCircleRotateBoard");
    registerClass<ButtonCircleSwapFiguresOn>("ButtonCircleSwapFiguresOn");
    registerClass<ButtonCircleSwapFiguresOff>("ButtonCircleSwapFiguresOff");
    registerClass<ButtonCircleUndoMove>("ButtonCircleUndoMove");
    registerClass<ButtonCircleHint>("ButtonCircleHint");
    // Dialogs share one table with buttons and panels, so a name must be unique among all of them;
    // a second class under a used name would replace the first.
    registerClass<DialogMessageBox>("DialogMessageBox");
    registerClass<DialogInGameMenu>("DialogInGameMenu");
    registerClass<DialogTransformPawn>("DialogTransformPawn");
    registerClass<DialogEndGame>("DialogEndGame");
    registerClass<DialogRestoreGame>("DialogRestoreGame");
    registerClass<ButtonCircleDialogClose>("ButtonCircleDialogClose");
    registerClass<ButtonCircleDialogBack>("ButtonCircleDialogBack");
    registerClass<ButtonCircleDialogOK>("ButtonCircleDialogOK");
    registerClass<ButtonCircleTinyClose>("ButtonCircleTinyClose");
    registerClass<ButtonCircleRightArrow>("ButtonCircleRightArrow");
    registerClass<ButtonCircleLeftArrow>("ButtonCircleLeftArrow");
    registerClass<ButtonCircleDialogReplay>("ButtonCircleDialogReplay");
    registerClass<ButtonCircleDialogHome>("ButtonCircleDialogHome");
    registerClass<ButtonCircleDialogHomeRed>("ButtonCircleDialogHomeRed");
    registerClass<ButtonCircleDialogHowPlay>("ButtonCircleDialogHowPlay");
    registerClass<ButtonCircleDialogNext>("ButtonCircleDialogNext");
    registerClass<DialogStartGame>("DialogStartGame");
    registerClass<StartGameBucketItem>("StartGameBucketItem");
    registerClass<ColorRivalPanel>("ColorRivalPanel");
    registerClass<GreenRadioButton>("GreenRadioButton");
    registerClass<CheckBoxClassical>("CheckBoxClassical");
    registerClass<CheckBoxWood>("CheckBoxWood");
    registerClass<CheckBoxWoodNarrow>("CheckBoxWoodNarrow");
    registerClass<CheckBoxWoodWide>("CheckBoxWoodWide");
    registerClass<CheckBoxOnOff>("CheckBoxOnOff");
    registerClass<SliderGreen>("SliderGreen");
    registerClass<ToolTipWood>("ToolTipWood");
    registerClass<TextPitWithButton>("TextPitWithButton");
    registerClass<DialogStatistics>("DialogStatistics");
    registerClass<StatisticsProgressesBar>("StatisticsProgressesBar");
    registerClass<DialogLeaderBoards>("DialogLeaderBoards");
    registerClass<DialogGameProfile>("DialogGameProfile");
    registerClass<DialogSettings>("DialogSettings");
    registerClass<DialogHowToPlay>("DialogHowToPlay");
    registerClass<DialogPvPWait>("DialogPvPWait");
}

}  // namespace trivok
