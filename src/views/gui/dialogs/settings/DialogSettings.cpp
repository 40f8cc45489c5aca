/*
 * Edits the settings on copies and writes them to gameSettingsController on OK. initGraphics wires
 * the controls and ends with loadValues, which fills the switches and the two preview indices. The
 * arrows change only those indices and redraw the previews. onOK stores the plain values at once,
 * while a changed piece set goes through an asynchronous pack load. All the saving routes end in
 * finishFigures, which stores the set index, writes the file and closes the dialog.
 */
#include "views/gui/dialogs/settings/DialogSettings.hpp"

#include <cctype>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "model/AssetLib.hpp"
#include "model/GameSettingsController.hpp"
#include "platform/display/Image.hpp"
#include "platform/text/TextField.hpp"
#include "views/gameViews/gameItems/FigureImage.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"

namespace trivok {

namespace {
// The position in this list is the stored inactive state: the second box stands for state 1.
constexpr std::array<const char*, 3> INACTIVE = {"chkInactive0", "chkInactive1", "chkInactive2"};
constexpr std::array<const char*, 7> LABELS = {
    "txtSoundsSingle", "txtVibroSingle", "txtSoundsPvP",      "txtVibroPvP",
    "txtSkinBoard",    "txtSkinFigures", "txtInactiveTimeout"};

// Language keys are lower case: "dlg_sett_" and the label's name.
std::string labelKey(std::string_view name) {
    // For example "txtSoundsPvP" becomes "dlg_sett_txtsoundspvp". The cast to unsigned char is
    // needed because tolower is undefined for negative values other than EOF.
    std::string key = "dlg_sett_";
    for (const char c : name)
        key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

// Adds count before the second remainder because % keeps the sign in C++. With five entries, -1
// gives -1, then 4, and stays 4, while 5 gives 0. count must be above zero.
int wrap(int index, int count) {
    return (index % count + count) % count;
}
}  // namespace

void DialogSettings::show(bool onTop) {
    DialogsManager::instance()->showDialog(DialogClass::of<DialogSettings>(), {}, onTop);
}

DialogSettings::DialogSettings(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {}

std::shared_ptr<BaseDialogCheckBoxButtonEx> DialogSettings::box(const std::string& name) const {
    return std::dynamic_pointer_cast<BaseDialogCheckBoxButtonEx>(getUIItem(name));
}

void DialogSettings::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_sett_title"));
    initCloseButton(0.1, -0.3);
    const auto self = std::static_pointer_cast<DialogSettings>(shared_from_this());

    // The three time-outs are one group, and a tap never clears the chosen one.
    std::array<std::shared_ptr<BaseDialogCheckBoxButtonEx>, 3> inactive;
    for (std::size_t i = 0; i < INACTIVE.size(); ++i)
        inactive[i] = box(INACTIVE[i]);
    for (std::size_t i = 0; i < inactive.size(); ++i) {
        if (!inactive[i]) continue;
        // Links are made in both directions, so whichever box is tapped knows the other two. A box
        // absent from the layout is skipped.
        for (std::size_t j = 0; j < inactive.size(); ++j) {
            if (j != i && inactive[j]) inactive[i]->addGroupItem(inactive[j]);
        }
        if (const auto wood = std::dynamic_pointer_cast<CheckBoxWood>(inactive[i])) {
            wood->setText(LANG("dlg_sett_inact" + std::to_string(i)));
        }
    }

    const std::array<std::pair<const char*, int>, 4> arrows{{{"cmdSkinBoardPrev", -1},
                                                             {"cmdSkinBoardNext", 1},
                                                             {"cmdSkinFiguresPrev", -1},
                                                             {"cmdSkinFiguresNext", 1}}};
    for (const auto& [name, delta] : arrows) {
        const auto arrow = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem(name));
        if (!arrow) continue;
        const bool board = std::string_view(name).starts_with("cmdSkinBoard");
        // The handler takes copies of the flag and the step, since name and delta refer to a table
        // local to this method.
        arrow->onClickedCallback = Callback<>(self, [board, step = delta](DialogSettings& d) {
            board ? d.stepBoard(step) : d.stepFigures(step);
        });
    }

    if (const auto area = getUIContainer("spSkinBoard"); area && area->containerBounds) {
        // A reference, so the trimmed rectangle is the one drawBoardPreview reads later. At a
        // height of 80, d is 10: the area loses 20 on the left and right and 10 at the top and
        // bottom.
        Rect& r = *area->containerBounds;
        const double d = std::round(r.height / 8);
        r = Rect{r.x + 2 * d, r.y + d, r.width - 4 * d, r.height - 2 * d};
    }
    for (const char* name : {"cmdOK", "cmdBack"}) {
        if (const auto button = std::dynamic_pointer_cast<BaseDialogButtonEx>(getUIItem(name))) {
            button->setY(button->y() + button->height() * 0.4);
            // Only cmdOK saves. cmdBack closes and leaves the controller untouched, so the copies
            // are simply dropped.
            button->onClickedCallback = std::string_view(name) == "cmdOK"
                                            ? Callback<>(self, &DialogSettings::onOK)
                                            : Callback<>(self, [](DialogSettings& d) {
                                                  if (!d.closing()) d.close();
                                              });
        }
    }
    for (const char* name : LABELS) {
        const auto label = getUIText(name);
        if (!label) continue;
        label->setWordWrap(true);
        // The rows' labels stand right of their switches; the headings over a whole row centre.
        const bool heading = std::string_view(name).starts_with("txtSkin") ||
                             std::string_view(name) == "txtInactiveTimeout";
        label->setAlign(heading ? HAlign::Center : HAlign::Right, VAlign::Center);
        label->setAutoScale(true);
        textFieldFixSize(*label, LANG(labelKey(name)));
        textFieldCreateBevel(*label, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    // Comes last: the time-out boxes must be grouped before one is selected, and the board area
    // trimmed before its quads are made from it.
    loadValues();
}

// Fills the controls from the controller. Without a controller it returns early, so nothing is
// selected or drawn, and onOK does nothing either.
void DialogSettings::loadValues() {
    const auto& s = gameSettingsController;
    if (!s) return;
    const std::array<std::pair<const char*, bool>, 4> switches{
        {{"chkSoundsSingle", s->soundsSingle()},
         {"chkVibroSingle", s->vibroSingle()},
         {"chkSoundsPvP", s->soundsPvP()},
         {"chkVibroPvP", s->vibroPvP()}}};
    for (const auto& [name, on] : switches) {
        if (const auto b = box(name)) b->setSelected(on);
    }
    for (std::size_t i = 0; i < INACTIVE.size(); ++i) {
        // Selects the box whose position equals the stored state; a state outside 0 to 2 selects
        // none.
        if (const auto b = box(INACTIVE[i]); b && int(i) == s->inactiveState())
            b->setSelected(true);
    }
    // Both indices must be set before the previews, which draw from them.
    _curBoardColors = s->cellsColorIndex();
    _curFigures = s->figuresSkinIndex();
    drawBoardPreview();
    drawFiguresPreview();
    if (GConfig::config && !GConfig::config->isMobile) {
        // Vibration and the screen's time-out belong to phones.
        for (const char* name : {"txtVibroSingle", "txtVibroPvP", "txtInactiveTimeout"}) {
            if (const auto label = getUIText(name))
                label->setColor(GamePallete::FONT_WHITE_DISABLED);
        }
        for (const char* name :
             {"chkVibroSingle", "chkVibroPvP", INACTIVE[0], INACTIVE[1], INACTIVE[2]}) {
            if (const auto b = box(name)) {
                // Cleared as well as disabled, so that a setting with no effect here does not look
                // switched on.
                b->setSelected(false);
                b->setEnabled(false);
                b->setTouchable(false);
            }
        }
    }
}

void DialogSettings::stepBoard(int delta) {
    // Stepping back from the first scheme leads to the last one, and forward from the last to the
    // first. This keeps the index valid for the colour tables read in drawBoardPreview.
    _curBoardColors = wrap(_curBoardColors + delta, GamePallete::CELLS_COLORS_NUMBER);
    drawBoardPreview();
}

void DialogSettings::stepFigures(int delta) {
    _curFigures = wrap(_curFigures + delta, GConfig::figuresSkinsCount);
    drawFiguresPreview();
}

// Shows the scheme as two halves side by side, light on the left and dark on the right. The quads
// are made on the first call and only recoloured afterwards. _curBoardColors must be a valid index
// into both colour tables.
void DialogSettings::drawBoardPreview() {
    const auto area = getUIContainer("spSkinBoard");
    if (!area || !area->containerBounds) return;
    const Rect& r = *area->containerBounds;
    for (std::size_t i = 0; i < _boardQuads.size(); ++i) {
        if (!_boardQuads[i]) {
            _boardQuads[i] = area->createQuad(r.x + double(i) * r.width / 2, r.y, r.width / 2,
                                              r.height, 0, 1, "q" + std::to_string(i));
        }
    }
    const auto scheme = std::size_t(_curBoardColors);
    _boardQuads[0]->setColor(GamePallete::CELLS_COLOR_LIGHT[scheme]);
    _boardQuads[1]->setColor(GamePallete::CELLS_COLOR_DARK[scheme]);
}

void DialogSettings::drawFiguresPreview() {
    const auto area = getUIContainer("spSkinFigures");
    if (!area || !area->containerBounds) return;
    // A reference into the map, so the image fetched below is kept there. Stepping back to a set
    // already seen reuses its picture.
    auto& picture = _figurePreviews[_curFigures];
    if (!picture) picture = AssetLib::getImage("img_FigureSkin" + std::to_string(_curFigures));
    // The previous picture leaves the display first, or the two would lie on top of each other. It
    // stays in the map for the next time.
    if (_shownPreview) _shownPreview->removeFromParent();
    _shownPreview = picture;
    area->addAndFitItemIntoBounds(*area->containerBounds, picture);
}

void DialogSettings::onOK() {
    // _saving covers the time of the pack load, when the dialog is still open and a second OK
    // would start another load.
    if (closing() || _saving || !gameSettingsController) return;
    const auto& s = gameSettingsController;
    // A switch absent from the layout reads as off.
    const auto on = [&](const char* name) {
        const auto b = box(name);
        return b && b->selected();
    };
    s->setSoundsSingle(on("chkSoundsSingle"));
    s->setSoundsPvP(on("chkSoundsPvP"));
    s->setVibroSingle(on("chkVibroSingle"));
    s->setVibroPvP(on("chkVibroPvP"));
    // The third state is the fallback: 2 is stored whenever neither of the first two boxes is
    // selected.
    s->setInactiveState(on(INACTIVE[0]) ? 0 : on(INACTIVE[1]) ? 1 : 2);
    s->setCellsColorIndex(_curBoardColors);
    const int previous = s->figuresSkinIndex();
    // With the set unchanged no pictures are touched, but finishFigures still has to write the
    // other settings and close.
    if (_curFigures == previous) {
        finishFigures();
        return;
    }
    _saving = true;
    // The boards must let go of their pieces before the shared images are disposed, or they would
    // go on holding pictures that are gone.
    EVENTS::instance().dispatch(EVENTS::ev_FIGURES_FREE);
    FigureImage::disposeAllImages();
    // Off mobile no pack is exchanged, so the new index can be stored straight away.
    if (GConfig::config && !GConfig::config->isMobile) {
        finishFigures();
        return;
    }
    // Input stays locked until finishFigures, which both the success and the failure route reach.
    // The old pack is removed before the new one is added.
    LockScreen::lock();
    AssetLib::removeAdditionalPack();
    const auto self = std::static_pointer_cast<DialogSettings>(shared_from_this());
    // The number is joined to the pack name, so set 2 loads "Figures2". The failure handler
    // carries the old index, because _curFigures already holds the new one.
    AssetLib::addAdditionalPack(
        FIGURES_PACK + std::to_string(_curFigures),
        Callback<>(self, &DialogSettings::finishFigures),
        Callback<>(self, [previous](DialogSettings& d) { d.onFiguresFailed(previous); }));
}

// The common end of saving: set unchanged, set changed without a pack, pack loaded, or old pack
// restored. The index is stored before the flush, so the file includes it, and before the redraw
// event, so the boards are told only once it is current.
void DialogSettings::finishFigures() {
    if (gameSettingsController) gameSettingsController->setFiguresSkinIndex(_curFigures);
    // What the player confirmed is on the disk at once, as a saved game is: a crash later in
    // the run keeps it.
    SharedObjectModel::flushData(GameSettingsController::FILE_NAME);
    EVENTS::instance().dispatch(EVENTS::ev_FIGURES_REDRAW);
    LockScreen::unlock();
    _saving = false;
    if (!closing()) close();
}

// The new set's pack could not be read: the old set comes back, and the boards with it.
void DialogSettings::onFiguresFailed(int previous) {
    // finishFigures stores _curFigures, so it must be the old index again before the reload ends.
    // The sounds, vibration, time-out and board colours set in onOK stay as chosen.
    _curFigures = previous;
    Toster::error(LANG("dlg_sett_figures_failed"));
    const auto self = std::static_pointer_cast<DialogSettings>(shared_from_this());
    // Both outcomes lead to finishFigures. Even if the old pack fails too, the screen is unlocked
    // and the dialog closes instead of trying forever.
    AssetLib::addAdditionalPack(FIGURES_PACK + std::to_string(previous),
                                Callback<>(self, &DialogSettings::finishFigures),
                                Callback<>(self, &DialogSettings::finishFigures));
}

void DialogSettings::destroy() {
    // Pictures stepped past are no longer on the display, and the map still holds them, so they
    // are released here.
    _figurePreviews.clear();
    _shownPreview.reset();
    BaseChessDialog::destroy();
}

}  // namespace trivok
