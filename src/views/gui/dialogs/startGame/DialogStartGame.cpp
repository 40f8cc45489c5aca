/*
 * Runs the new-game dialog as two screens in one view: screen 0 picks the game and mode, screen 1
 * the sides, random colours, computer strength and time. initGraphics wires the controls, saves
 * the layout places and opens screen 0. switchToScreen shows one set of items and, for screen 1,
 * rebuilds its layout and reloads the stored settings. The controls write into the shared _setup,
 * which keeps the values for the next visit. A local game starts from animateHide after OK has
 * closed the dialog, while an online game is handed to the onlineStart hook.
 */
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"

#include <algorithm>
#include <cmath>

#include "framework/core/SystemManager.hpp"
#include "framework/mvc/BaseGameModel.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/Log.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/gui/dialogs/startGame/StartGameBucketItem.hpp"

namespace trivok {

namespace {
using C = ColorRivalChoice;

constexpr const char* SCREEN0_HEADINGS[] = {"txtLabelChooseGame", "txtLabelChooseMode"};
constexpr const char* SCREEN1_HEADINGS[] = {"txtLabelChooseColors", "txtLabelChooseSettings"};
// The beveled fields, the same seven that initGraphics fits. switchToScreen goes through them to
// put each bevel back under its text, so a new beveled label has to be added in both places.
constexpr const char* LABELS[] = {"txtLabelChooseGame",   "txtLabelChooseMode",
                                  "txtLabelChooseColors", "txtLabelChooseSettings",
                                  "txtLabelRandomColors", "txtLabelAIDifficulty",
                                  "txtLabelTimeControl"};
// Indexed like rivals and _setup.choices: 0 is white, 1 is red, 2 is black. The code relies on red
// being 1 when it leaves that side out of chess for two.
constexpr const char* RIVALS[] = {"spRivalWhite", "spRivalRed", "spRivalBlack"};
// What each side chooser shows: the colour's name and its king.
constexpr const char* COLOR_TOKENS[] = {"color_white", "color_red", "color_black"};
constexpr const char* KING_ICONS[] = {"iconKingWhite", "iconKingRed", "iconKingBlack"};

// The items of screen 1 whose layout places are kept, since the online column moves them.
const std::vector<std::string>& screen1Items() {
    // One list serves both positionSave and positionResote. An item that screen 1 moves has to be
    // named here, or it would start the next visit from its moved place.
    static const std::vector<std::string> items = {"txtLabelChooseColors",
                                                   "txtLabelChooseSettings",
                                                   "spRivalWhite",
                                                   "spRivalRed",
                                                   "spRivalBlack",
                                                   "txtLabelRandomColors",
                                                   "chkRandomColors",
                                                   "txtLabelAIDifficulty",
                                                   "sliderAI",
                                                   "txtLabelTimeControl",
                                                   "chkTime0",
                                                   "chkTime1",
                                                   "chkTime2",
                                                   "chkTime3",
                                                   "spContainerRooms",
                                                   "spRoomJoinNumber"};
    return items;
}

// The room list keeps this share of its layout height, so a list 400 high becomes 340 and the
// column below it starts 60 higher.
constexpr double ROOMS_HEIGHT_SHARE = 0.85;
// The share of its own height by which a round button is lowered: a button 100 high goes down by
// 40.
constexpr double BUTTONS_DROP = 0.4;
}  // namespace

DialogStartGame::DialogStartGame(ViewParams params) : BaseChessDialog(std::move(params)) {}

void DialogStartGame::openFromMenu() {
    DialogsManager::instance()->showDialog(DialogClass::of<DialogStartGame>(), {}, false, true,
                                           Callback<>::unowned([] { LockScreen::lock(); }),
                                           Callback<>::unowned([] { LockScreen::unlock(); }));
}

std::shared_ptr<TextField> DialogStartGame::heading(const char* name) const {
    return getUIText(name);
}

void DialogStartGame::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_play_title"));
    initCloseButton();
    const std::pair<const char*, const char*> texts[] = {
        {"txtLabelChooseGame", "dlg_play_choose_game"},
        {"txtLabelChooseMode", "dlg_play_choose_mode"},
        {"txtLabelChooseColors", "dlg_play_choose_colors"},
        {"txtLabelChooseSettings", "dlg_play_choose_settings"},
        {"txtLabelRandomColors", "dlg_play_random_color"},
        {"txtLabelAIDifficulty", "dlg_play_ai_difficult"},
        {"txtLabelTimeControl", "dlg_play_time_controll"}};
    for (const auto& [name, key] : texts) {
        const auto field = heading(name);
        if (!field) continue;
        field->setWordWrap(false);
        // Fitted on the longer of the texts a heading may show, so a switch keeps its size.
        const std::string text = LANG(key);
        std::string sample = text;
        // These two headings get another text when the mode is online (see switchToScreen), so the
        // room text is measured as well. The longer one is found by size(), which counts bytes.
        if (std::string_view(name) == "txtLabelChooseColors") {
            const std::string room = LANG("dlg_play_choose_room");
            if (room.size() > sample.size()) sample = room;
        } else if (std::string_view(name) == "txtLabelChooseSettings") {
            const std::string room = LANG("dlg_play_config_room");
            if (room.size() > sample.size()) sample = room;
        }
        textFieldFixSize(*field, sample, text);
        textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    for (const char* name : SCREEN1_HEADINGS)
        if (const auto field = heading(name)) field->setTouchable(false);
    // The order matters. Tiles and side choosers must exist before switchToScreen, which uses them
    // without a null check, and the places must be saved before screen 1 moves anything.
    initTiles();
    initRivals();
    initSettings();
    positionSave(screen1Items());
    switchToScreen(0);
    // The pointer form of any_cast gives null when the data is empty or holds another type, and
    // then the dialog simply stays on screen 0.
    if (const auto* given = std::any_cast<Params>(&params.data); given && given->gotoPvP) {
        _setup.currentMode = MODE_MULTIPAYER;
        if (given->gi) _setup.currentGame = given->gi->gameIndex == GAME_TRIVOK ? 1 : 0;
        (_setup.currentGame == GAME_TRIVOK ? spGameTrivok : spGameChess2)
            ->radioButton->setSelected(true);
        spModeMulty->radioButton->setSelected(true);
        // Works as if the player had pressed OK on screen 0: _screen is already 0 here, so the
        // game and mode are stored and screen 1 opens. The mode has to be set before this call,
        // because switchToScreen lays the screen out by it.
        onOK();
    }
}

void DialogStartGame::initTiles() {
    spGameChess2 = std::dynamic_pointer_cast<StartGameBucketItem>(getUIItem("spGameChess2"));
    spGameTrivok = std::dynamic_pointer_cast<StartGameBucketItem>(getUIItem("spGameTrivok"));
    spModeSingle = std::dynamic_pointer_cast<StartGameBucketItem>(getUIItem("spModeSingle"));
    spModeMulty = std::dynamic_pointer_cast<StartGameBucketItem>(getUIItem("spModeMulty"));
    // A missing tile stops the dialog here, which is what lets the later code use the four tiles
    // without testing them.
    if (!spGameChess2 || !spGameTrivok || !spModeSingle || !spModeMulty) {
        throw std::runtime_error("DialogStartGame: a choice tile is missing from the layout");
    }
    spGameChess2->init(LANG("dlg_play_chess2_1"), LANG("dlg_play_chess2_2"), "img_IconGameChess2");
    spGameTrivok->init(LANG("dlg_play_trivok_1"), LANG("dlg_play_trivok_2"), "img_IconGameTrivok");
    spGameTrivok->setIsNew(true);
    spModeSingle->init(LANG("dlg_play_sinlge_1"), LANG("dlg_play_sinlge_2"), "img_IconModeSingle");
    spModeMulty->init(LANG("dlg_play_multi_1"), LANG("dlg_play_multi_2"), "img_IconModeMulti");
    // The link is made in both directions within each pair, while games and modes stay two
    // separate groups.
    spGameChess2->radioButton->addGroupItem(spGameTrivok->radioButton);
    spGameTrivok->radioButton->addGroupItem(spGameChess2->radioButton);
    spModeSingle->radioButton->addGroupItem(spModeMulty->radioButton);
    spModeMulty->radioButton->addGroupItem(spModeSingle->radioButton);
    const auto self = std::static_pointer_cast<DialogStartGame>(shared_from_this());
    // The lambda borrows self by reference only because it is called within this method. The
    // stored callback keeps a raw pointer into _setup, which is part of the dialog and so lives as
    // long as the dialog that the callback is bound to.
    const auto pick = [&self](StartGameBucketItem& tile, int* target, int value) {
        tile.onClickedCallback = Callback<>(self, [target, value](DialogStartGame&) {
            *target = value;  // stored only at OK
        });
    };
    pick(*spGameChess2, &_setup.currentGame, GAME_CHESS2);
    pick(*spGameTrivok, &_setup.currentGame, GAME_TRIVOK);
    pick(*spModeSingle, &_setup.currentMode, MODE_SINGLE);
    pick(*spModeMulty, &_setup.currentMode, MODE_MULTIPAYER);
    // Read before the tiles are selected, since the selection follows these values. A stored game
    // other than GAME_TRIVOK lights the chess tile, and a mode other than MODE_MULTIPAYER the
    // single one.
    _setup.currentGame = StartGameSetup::settingGameType();
    _setup.currentMode = StartGameSetup::settingGameMode();
    (_setup.currentGame == GAME_TRIVOK ? spGameTrivok : spGameChess2)
        ->radioButton->setSelected(true);
    (_setup.currentMode == MODE_MULTIPAYER ? spModeMulty : spModeSingle)
        ->radioButton->setSelected(true);
    refreshTiles();
}

void DialogStartGame::refreshTiles() {
    for (const auto& tile : {spGameChess2, spGameTrivok, spModeSingle, spModeMulty})
        if (tile) tile->updateStateByRadioSelected();
}

void DialogStartGame::initRivals() {
    // Held weakly because the dialog owns the panels and they keep this handler: a strong pointer
    // would close a circle and neither side would be freed.
    const auto self = std::weak_ptr<DialogStartGame>(
        std::static_pointer_cast<DialogStartGame>(shared_from_this()));
    for (int i = 0; i < 3; ++i) {
        rivals[i] = std::dynamic_pointer_cast<ColorRivalPanel>(getUIItem(RIVALS[i]));
        if (!rivals[i]) throw std::runtime_error("DialogStartGame: a side chooser is missing");
        // Panel and setup share the same choice object, so what the player picks in the panel is
        // already in _setup when the handler saves it.
        rivals[i]->init(_setup.choices[i], COLOR_TOKENS[i], KING_ICONS[i],
                        [self](ColorRivalPanel&) {
                            if (const auto dialog = self.lock()) {
                                dialog->_setup.settingPlayersSave();
                                // A change of side can add or remove the last computer player, so
                                // the strength slider is checked again. With a room chosen it
                                // stays off whatever the sides are.
                                dialog->updateStrengthEnabled(!dialog->chosenRoom);
                            }
                        });
    }
    // Black takes red's place in chess for two and needs that panel to find it. The link is weak,
    // so it does not keep red alive.
    rivals[2]->redPanel = rivals[1];
}

void DialogStartGame::initSettings() {
    const auto self = std::static_pointer_cast<DialogStartGame>(shared_from_this());
    chkRandomColors = std::dynamic_pointer_cast<CheckBoxClassical>(getUIItem("chkRandomColors"));
    if (chkRandomColors) {
        chkRandomColors->onChangedCallback =
            Callback<>(self, &DialogStartGame::onRandomColorsChanged);
        chkRandomColors->setRelatedLabel(heading("txtLabelRandomColors"));
    }
    sliderAI = std::dynamic_pointer_cast<SliderGreen>(getUIItem("sliderAI"));
    if (sliderAI) {
        sliderAI->toolTipContainer = spBody;
        sliderAI->onChangedCallback = Callback<>(self, &DialogStartGame::onSliderChanged);
    }
    for (int n = 0; n < StartGameSetup::TIME_CONTROLS; ++n) {
        chkTime[n] =
            std::dynamic_pointer_cast<CheckBoxWoodNarrow>(getUIItem("chkTime" + std::to_string(n)));
        if (!chkTime[n]) continue;
        chkTime[n]->setText(LANG("dlg_play_sett_time" + std::to_string(n)));
        chkTime[n]->onChangedCallback =
            Callback<>(self, [n](DialogStartGame& dialog) { dialog.onTimeSelected(n); });
    }
    // Every box is linked to each of the others, in both directions, so that choosing one time
    // control can clear the rest. Boxes absent from the layout are passed over.
    for (int n = 0; n < StartGameSetup::TIME_CONTROLS; ++n)
        for (int m = 0; m < StartGameSetup::TIME_CONTROLS; ++m)
            if (n != m && chkTime[n] && chkTime[m]) chkTime[n]->addGroupItem(chkTime[m]);
    spContainerRooms = getUIContainer("spContainerRooms");
    // Shortened once, during setup. layoutOnlineColumn later takes the bottom of the list from
    // this height, so the change has to come before screen 1 is first shown.
    if (spContainerRooms && spContainerRooms->containerBounds)
        spContainerRooms->containerBounds->height *= ROOMS_HEIGHT_SHARE;
    spRoomJoinNumber = std::dynamic_pointer_cast<TextPitWithButton>(getUIItem("spRoomJoinNumber"));
    if (spRoomJoinNumber) {
        spRoomJoinNumber->setRoom(nullptr);
        if (spRoomJoinNumber->cmdCancel)
            spRoomJoinNumber->cmdCancel->onClickedCallback =
                Callback<>(self, [](DialogStartGame& dialog) {
                    // The flag is cleared before the hook runs, so the hook already sees a setup
                    // without a room, and switchToScreen will not report the same room as dropped
                    // a second time.
                    dialog._setup.roomChosen = false;
                    if (onlineRoomDropped) onlineRoomDropped(dialog);
                    if (dialog.spRoomJoinNumber) dialog.spRoomJoinNumber->setRoom(nullptr);
                });
    }
    cmdOK = std::dynamic_pointer_cast<ButtonCircleDialogOK>(getUIItem("cmdOK"));
    cmdBack = std::dynamic_pointer_cast<ButtonCircleDialogBack>(getUIItem("cmdBack"));
    // Casting a null pointer gives null again, so a button missing from the layout reaches the
    // test in the loop and is skipped.
    for (const std::shared_ptr<BaseDialogButtonEx>& button :
         {std::static_pointer_cast<BaseDialogButtonEx>(cmdOK),
          std::static_pointer_cast<BaseDialogButtonEx>(cmdBack)}) {
        if (button) button->setY(button->y() + button->height() * BUTTONS_DROP);
    }
    if (cmdOK) cmdOK->onClickedCallback = Callback<>(self, &DialogStartGame::onOK);
    if (cmdBack) cmdBack->onClickedCallback = Callback<>(self, &DialogStartGame::onBack);
    _dotCurrent = getUIImage("img_Pagination_1");
    _dotOther = getUIImage("img_Pagination_0");
    // The two layout places are remembered because the dots trade them on each change of page. If
    // either dot is missing, neither is moved.
    if (_dotCurrent && _dotOther) {
        _dotCurrentAt = {_dotCurrent->x(), _dotCurrent->y()};
        _dotOtherAt = {_dotOther->x(), _dotOther->y()};
    }
}

// Shows one screen's items and hides the other's. The room list and the room plate need the online
// mode as well, so _setup.currentMode must be final before the call.
void DialogStartGame::setScreen1Visible(bool on) {
    for (const char* name : SCREEN0_HEADINGS)
        if (const auto field = heading(name))
            textFieldSetProperty(*field, TextProperty::Visible, on ? 0 : 1);
    for (const auto& tile : {spGameChess2, spGameTrivok, spModeSingle, spModeMulty})
        tile->setVisible(!on);
    for (const char* name : {"txtLabelChooseColors", "txtLabelChooseSettings",
                             "txtLabelRandomColors", "txtLabelAIDifficulty", "txtLabelTimeControl"})
        if (const auto field = heading(name))
            textFieldSetProperty(*field, TextProperty::Visible, on ? 1 : 0);
    for (const auto& rival : rivals)
        rival->setVisible(on);
    if (chkRandomColors) chkRandomColors->setVisible(on);
    if (sliderAI) sliderAI->setVisible(on);
    for (const auto& box : chkTime)
        if (box) box->setVisible(on);
    const bool online = on && _setup.currentMode == MODE_MULTIPAYER;
    if (spContainerRooms) spContainerRooms->setVisible(online);
    if (spRoomJoinNumber) spRoomJoinNumber->setVisible(online);
}

void DialogStartGame::switchToScreen(int screen) {
    // Any change of screen gives up the chosen room, going back as well as forward. The hook is
    // told only if a room was really chosen.
    if (_setup.roomChosen) {
        _setup.roomChosen = false;
        if (onlineRoomDropped) onlineRoomDropped(*this);
    }
    _screen = screen;
    if (_dotCurrent && _dotOther) {
        // The current page's dot is green; on screen 1 the two swap places.
        const Point current = screen == 0 ? _dotCurrentAt : _dotOtherAt;
        const Point other = screen == 0 ? _dotOtherAt : _dotCurrentAt;
        _dotCurrent->setPosition(current.x, current.y);
        _dotOther->setPosition(other.x, other.y);
    }
    if (cmdBack) cmdBack->setVisible(screen == 1);
    setScreen1Visible(screen == 1);
    // Screen 0 needs no more than visibility and dots; its tiles keep their state from before.
    // Everything below belongs to screen 1 and runs on each entry.
    if (screen != 1) return;

    // Starts from the layout places again, as an earlier visit may have moved the items. Without
    // this the shift at the end would add up: with rows of 60, the random colours would climb
    // another 60 on every visit to chess for two.
    positionResote(screen1Items());
    // Home heights come from the restored places, so this has to follow the restore. The online
    // column then overwrites them, and update() below moves the panels to whichever heights were
    // set last.
    for (const auto& rival : rivals)
        rival->setYdefault(rival->y());
    // The saved items are the fields and not their bevels, so each field's own height is written
    // back together with the bevel's, BEVEL_DY below it.
    for (const char* name : LABELS)
        if (const auto field = heading(name))
            textFieldSetProperty(*field, TextProperty::Y, field->y(), field->y() + BEVEL_DY);
    const bool online = _setup.currentMode == MODE_MULTIPAYER;
    if (const auto colors = heading("txtLabelChooseColors"))
        textFieldSetText(*colors, LANG(online ? "dlg_play_choose_room" : "dlg_play_choose_colors"));
    if (const auto settings = heading("txtLabelChooseSettings"))
        textFieldSetText(*settings,
                         LANG(online ? "dlg_play_config_room" : "dlg_play_choose_settings"));
    if (online) layoutOnlineColumn();
    for (const auto& rival : rivals)
        rival->update(_setup.currentGame, _setup.currentMode);
    // Loaded after update() has set the options for this game and mode, and shown by refresh(),
    // since loading changes the choices and not the panels.
    _setup.settingPlayersLoad();
    for (const auto& rival : rivals)
        rival->refresh();
    _setup.settingSettingsLoad();
    // Setting the controls can run onTimeSelected and onSliderChanged, which save. The flag marks
    // these changes as coming from loading, so that half-loaded values are not stored over the
    // good ones.
    _setup.flagIgnoreSaveSettings = true;
    // currentTime is used directly as an index, so the loaded value has to lie from 0 to
    // TIME_CONTROLS - 1.
    if (chkTime[_setup.currentTime]) chkTime[_setup.currentTime]->setSelected(true);
    // Kept aside because onSliderChanged copies the slider's value into _setup.aiValue. The loaded
    // number is put back afterwards, even if the slider reports a slightly different one.
    const double strength = _setup.aiValue;
    if (sliderAI) sliderAI->setValue(strength);
    _setup.aiValue = strength;
    _setup.flagIgnoreSaveSettings = false;
    if (chkRandomColors) chkRandomColors->setSelected(_setup.settingRandomColors() == 1);
    // Called directly so that the panels and the label colour are brought up to date even when the
    // checkbox already had this state and had nothing to report.
    onRandomColorsChanged();
    updateStrengthEnabled();
    if (!online && _setup.currentGame == GAME_CHESS2) {
        // Red's row is empty in chess for two: the random colours come up by one row.
        const double row = rivals[2]->homeY() - rivals[1]->homeY();
        // Homes are compared because black itself may already stand in red's place. With homes at
        // 240 and 300 the row is 60, and a label at 360 moves to 300.
        if (const auto label = heading("txtLabelRandomColors"))
            textFieldSetProperty(*label, TextProperty::Y, label->y() - row,
                                 label->y() - row + BEVEL_DY);
        if (chkRandomColors) chkRandomColors->setY(chkRandomColors->y() - row);
    }
}

// The online column, top to bottom: the room list, the room heading with the room's plate beside
// it, the side choosers without gaps, random colours, strength and time.
void DialogStartGame::layoutOnlineColumn() {
    const auto roomsHeading = heading("txtLabelChooseSettings");
    // Without the list, its bounds or the heading there is nothing to build the column on: the
    // items keep their normal places and the rooms are not requested.
    if (!spContainerRooms || !roomsHeading || !spContainerRooms->containerBounds) return;
    const auto moveText = [this](const char* name, double y) {
        if (const auto field = heading(name))
            textFieldSetProperty(*field, TextProperty::Y, y, y + BEVEL_DY);
    };
    const double listBottom = spContainerRooms->y() + spContainerRooms->containerBounds->height;
    moveText("txtLabelChooseSettings", listBottom);
    // The plate is placed from the heading's text width and height, so the heading must already
    // have its online text and its new place.
    if (spRoomJoinNumber) {
        spRoomJoinNumber->setPosition(roomsHeading->x() + roomsHeading->textBounds().right() + 50,
                                      roomsHeading->y() + 15);
    }
    // A running height for the next row. With the heading at 440 and 40 high, and rows of 60, the
    // sides of the three-colour game get homes 480, 540 and 600, and y ends at 660.
    double y = roomsHeading->y() + roomsHeading->boxHeight();
    for (const auto& rival : rivals) {
        rival->setYdefault(y);
        // Hidden red gets a home but takes no height, so black receives the same one: 480, 540,
        // 540, with y ending at 600. This only records the homes; update() moves the panels later.
        const bool shown = !(rival == rivals[1] && _setup.currentGame == GAME_CHESS2);
        if (shown) y += rival->bounds(spBody.get()).height;
    }
    // The slider's distance from its label is measured before either moves, so that the pair keeps
    // its layout offset in the new place. The time boxes are treated the same way.
    const double keepSlider = sliderAI && heading("txtLabelAIDifficulty")
                                  ? sliderAI->y() - heading("txtLabelAIDifficulty")->y()
                                  : 0;
    const double keepTime = chkTime[0] && heading("txtLabelTimeControl")
                                ? chkTime[0]->y() - heading("txtLabelTimeControl")->y()
                                : 0;
    // From y = 660 the random colours label goes to 675, its checkbox to 705 and the strength
    // label to 755.
    moveText("txtLabelRandomColors", y + 15);
    const double boxTop = y + 15 + 30;
    if (chkRandomColors) chkRandomColors->setY(boxTop);
    moveText("txtLabelAIDifficulty", boxTop + 50);
    if (sliderAI) sliderAI->setY(boxTop + 50 + keepSlider);
    // The time heading stands 20 below the strength's label, or below the slider when the
    // slider lies under that label rather than beside it.
    const auto strength = heading("txtLabelAIDifficulty");
    double strengthBottom = boxTop + 50 + (strength ? strength->boxHeight() : 0);
    // Read only after the slider has been moved above, otherwise its old place would count. With a
    // label ending at 785 and a slider ending at 790, the time heading goes to 810.
    if (sliderAI)
        strengthBottom = std::max(strengthBottom, sliderAI->bounds(spBody.get()).bottom());
    const double timeTop = strengthBottom + 20;
    moveText("txtLabelTimeControl", timeTop);
    for (const auto& box : chkTime)
        if (box) box->setY(timeTop + keepTime);
    if (spRoomJoinNumber) spRoomJoinNumber->setRoom(nullptr);
    // Comes last, when the column is in place and the plate is empty, so the hook fills a finished
    // layout with the rooms of the current game.
    if (onlineRoomsRefresh) onlineRoomsRefresh(*this, _setup.currentGame);
}

bool DialogStartGame::hasComputerSeat() const {
    for (const auto& rival : rivals) {
        // Red's choice may still say computer while its panel is hidden in chess for two; counting
        // it would enable the strength for a player who does not take part.
        if (!rival || (rival == rivals[1] && _setup.currentGame == GAME_CHESS2)) continue;
        if (rival->selected() == PLAYER_AI) return true;
    }
    return false;
}

void DialogStartGame::updateStrengthEnabled(bool choosersOn) {
    // Two conditions must hold: the caller allows the choosers, and a computer really plays. The
    // label is dimmed together with the slider.
    const bool on = choosersOn && hasComputerSeat();
    if (sliderAI) sliderAI->setEnabled(on);
    if (const auto label = heading("txtLabelAIDifficulty"))
        label->setColor(on ? GamePallete::FONT_WHITE : GamePallete::FONT_WHITE_DISABLED);
}

void DialogStartGame::onRandomColorsChanged() {
    // A layout without the checkbox counts as random colours off.
    const bool on = chkRandomColors && chkRandomColors->selected();
    for (const auto& rival : rivals)
        rival->setIsRandomColors(on);
    if (const auto label = heading("txtLabelRandomColors"))
        label->setColor(on ? GamePallete::FONT_YELLOW : GamePallete::FONT_WHITE_DISABLED);
    _setup.randomColors = on;
    _setup.setSettingRandomColors(on ? 1 : 0);
}

void DialogStartGame::onTimeSelected(int time) {
    _setup.currentTime = time;
    _setup.settingSettingsSave();
}

void DialogStartGame::onSliderChanged() {
    if (sliderAI) _setup.aiValue = sliderAI->value();
    _setup.settingSettingsSave();
}

void DialogStartGame::onOK() {
    // On screen 0, OK only confirms: the tiles have written to _setup alone until now, and here
    // the game and mode are stored. The game itself starts from screen 1.
    if (_screen == 0) {
        StartGameSetup::setSettingGameType(_setup.currentGame);
        StartGameSetup::setSettingGameMode(_setup.currentMode);
        switchToScreen(1);
        return;
    }
    _setup.settingPlayersSave();
    _setup.settingSettingsSave();
    if (_setup.currentMode == MODE_SINGLE) {
        // Set before close(), because animateHide reads it to tell a start from a plain closing.
        // The online branch leaves the dialog open and lets the hook decide what follows.
        _startOnClose = true;
        close();
        return;
    }
    if (onlineStart) {
        onlineStart(*this);
    } else {
        Log::info("DialogStartGame :: onOK :: no online start is installed");
    }
}

void DialogStartGame::onBack() {
    switchToScreen(0);
}

void DialogStartGame::nativeClose() {
    // A second request during closing is ignored. On screen 1 the request only goes back one page,
    // so it takes another from screen 0 to close the dialog.
    if (isClosing) return;
    if (_screen == 1) {
        onBack();
        return;
    }
    onCloseDialogButtonClicked();
}

void DialogStartGame::onCloseDialogButtonClicked() {
    // Makes sure that closing by the button never starts a game.
    _startOnClose = false;
    close();
}

// The flag is read and cleared in one step, so a repeated call cannot start the game twice. The
// start comes before the base animation.
void DialogStartGame::animateHide() {
    // The game starts while the dialog flies out.
    if (std::exchange(_startOnClose, false)) startAtThisDevice();
    BaseChessDialog::animateHide();
}

void DialogStartGame::startAtThisDevice() {
    const auto& system = SystemManager::instance();
    const auto model = system ? system->gameModel() : nullptr;
    // With no system or no game model, the game is started with a default owner.
    const StartGameSetup::Owner owner =
        model ? StartGameSetup::ownerOf(*model) : StartGameSetup::Owner{};
    _setup.startAtThisDevice(owner);
}

void DialogStartGame::onAnimateShowCompleted() {
    refreshTiles();
    BaseChessDialog::onAnimateShowCompleted();
}

void DialogStartGame::destroy() {
    // The panels go before the base class tears down the view. The null test matters if setup
    // stopped early, when some of them were never assigned.
    for (const auto& rival : rivals)
        if (rival) rival->destroy();
    BaseChessDialog::destroy();
}

}  // namespace trivok
