/*
 * Ties the class names that the layout uses as text to the C++ classes behind them, with one
 * GUIConstructor registration for each dialog or dialog part. registerAll() is a flat list of
 * calls that keeps no state of its own, and the includes above bring in the classes it passes as
 * template arguments.
 */
#include "views/dialogs/DialogClasses.hpp"

#include "views/dialogs/DialogMessageBox.hpp"
#include "views/dialogs/dialogElements/SliderGreen.hpp"
#include "views/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/dialogs/dialogElements/ToolTipWood.hpp"
#include "views/dialogs/endGame/DialogEndGame.hpp"
#include "views/dialogs/howToPlay/DialogHowToPlay.hpp"
#include "views/dialogs/inGame/DialogInGameMenu.hpp"
#include "views/dialogs/inGame/DialogTransformPawn.hpp"
#include "views/dialogs/profile/DialogGameProfile.hpp"
#include "views/dialogs/pvp/DialogPvPWait.hpp"
#include "views/dialogs/restore/DialogRestoreGame.hpp"
#include "views/dialogs/settings/DialogSettings.hpp"
#include "views/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/dialogs/startGame/DialogStartGame.hpp"
#include "views/dialogs/startGame/StartGameBucketItem.hpp"
#include "views/dialogs/statistics/DialogLeaderBoards.hpp"
#include "views/dialogs/statistics/DialogStatistics.hpp"
#include "views/dialogs/statistics/StatisticsProgressesBar.hpp"
#include "views/gui/GUIConstructor.hpp"

namespace trivok {

void DialogClasses::registerAll() {
    // The template argument picks the class, and the string is the name it is registered under.
    // The compiler does not compare the two, so after a class is renamed the string still has to
    // match what the layout file says.
    GUIConstructor::registerClass<DialogMessageBox>("DialogMessageBox");
    GUIConstructor::registerClass<DialogInGameMenu>("DialogInGameMenu");
    GUIConstructor::registerClass<DialogTransformPawn>("DialogTransformPawn");
    GUIConstructor::registerClass<DialogEndGame>("DialogEndGame");
    GUIConstructor::registerClass<DialogRestoreGame>("DialogRestoreGame");
    GUIConstructor::registerClass<DialogStartGame>("DialogStartGame");
    // Parts such as this one have their own entry beside the dialogs, since the layout file names
    // them too; a new part needs its include and a line here.
    GUIConstructor::registerClass<StartGameBucketItem>("StartGameBucketItem");
    GUIConstructor::registerClass<ColorRivalPanel>("ColorRivalPanel");
    GUIConstructor::registerClass<SliderGreen>("SliderGreen");
    GUIConstructor::registerClass<ToolTipWood>("ToolTipWood");
    GUIConstructor::registerClass<TextPitWithButton>("TextPitWithButton");
    GUIConstructor::registerClass<DialogStatistics>("DialogStatistics");
    GUIConstructor::registerClass<StatisticsProgressesBar>("StatisticsProgressesBar");
    GUIConstructor::registerClass<DialogLeaderBoards>("DialogLeaderBoards");
    GUIConstructor::registerClass<DialogGameProfile>("DialogGameProfile");
    GUIConstructor::registerClass<DialogSettings>("DialogSettings");
    GUIConstructor::registerClass<DialogHowToPlay>("DialogHowToPlay");
    GUIConstructor::registerClass<DialogPvPWait>("DialogPvPWait");
}

}  // namespace trivok
