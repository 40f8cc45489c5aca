#include "views/gui/GUIConstructor.hpp"

#include "framework/shared/GConfig.hpp"
#include "model/AssetLib.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/ButtonText.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"

namespace trivok {

namespace embedded {
// assets/layout/dialogs.json, built into the program.
extern const std::string_view layoutJson;
}  // namespace embedded

namespace {
Rect& bounds() {
    static Rect rect;
    return rect;
}
}  // namespace

std::map<std::string, BaseDialogEx::ViewFactory, std::less<>>& GUIConstructor::registered() {
    static std::map<std::string, BaseDialogEx::ViewFactory, std::less<>> table;
    return table;
}

void GUIConstructor::init() {
    init(embedded::layoutJson);
}

void GUIConstructor::init(std::string_view layoutText) {
    const MobileConfigVO& config = *GConfig::config;
    bounds() = Rect{0, 0, config.fullWidth(), config.fullHeight()};
    registerClasses();
    BaseDialogEx::init(
        layoutText, &GUIConstructor::getClassByShortName,
        [](std::string_view name) { return AssetLib::getImageLocale(name); },
        [](std::string_view name) { return AssetLib::getTextureLocale(name); }, bounds());
    BaseDialogEx::scaleLayout = SCALE_FOR_LAYOUT;
}

const Rect& GUIConstructor::screenBounds() {
    return bounds();
}

const BaseDialogEx::ViewFactory* GUIConstructor::getClassByShortName(std::string_view name) {
    const auto& table = registered();
    const auto found = table.find(name);
    return found != table.end() ? &found->second : nullptr;
}

std::vector<std::string> GUIConstructor::registeredNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : registered())
        names.push_back(name);
    return names;
}

void GUIConstructor::registerClasses() {
    registerClass<ButtonText>("ButtonText");
    registerClass<ButtonTextGreen>("ButtonTextGreen");
    registerClass<ButtonCircleGooglePlus>("ButtonCircleGooglePlus");
    registerClass<ButtonCircleLeaderBoard>("ButtonCircleLeaderBoard");
    registerClass<ButtonCircleRate>("ButtonCircleRate");
    registerClass<ButtonCircleRU>("ButtonCircleRU");
    registerClass<ButtonCircleEN>("ButtonCircleEN");
    registerClass<ButtonCircleSettings>("ButtonCircleSettings");
    registerClass<ButtonCircleExit>("ButtonCircleExit");
    registerClass<ButtonCircleRotateBoard>("ButtonCircleRotateBoard");
    registerClass<ButtonCircleSwapFiguresOn>("ButtonCircleSwapFiguresOn");
    registerClass<ButtonCircleSwapFiguresOff>("ButtonCircleSwapFiguresOff");
    registerClass<ButtonCircleUndoMove>("ButtonCircleUndoMove");
    registerClass<ButtonCircleHint>("ButtonCircleHint");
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
    registerClass<GreenRadioButton>("GreenRadioButton");
    registerClass<CheckBoxClassical>("CheckBoxClassical");
    registerClass<CheckBoxWood>("CheckBoxWood");
    registerClass<CheckBoxWoodNarrow>("CheckBoxWoodNarrow");
    registerClass<CheckBoxWoodWide>("CheckBoxWoodWide");
    registerClass<CheckBoxOnOff>("CheckBoxOnOff");
}

}  // namespace trivok
