/*
 * Runs the in-game screen around a board that the derived form supplies. init() measures the
 * space, builds the two panels, has the form place its board between them and only then listens
 * for the game's events. Those events arrive on the shared bus and are turned into calls on the
 * panels or on the virtual board operations, while button clicks go back out as events or
 * callbacks. The engine and the session are reached through the model, which may be missing.
 */
#include "views/gameViews/ViewGameXXBase.hpp"

#include "framework/ads/ADMobManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/base/GameEngine.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/mobile/utils/SpritesUtil.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "views/gui/GUIConstructor.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/inGame/DialogTransformPawn.hpp"

namespace trivok {

namespace {
// The advert banner's share of the screen's height before it reports its own rectangle.
constexpr double ADVERT_SHARE = 0.098;
// field() returns a reference, so the empty board needs an object that lives as long as the
// program.
const std::vector<CellCode> NO_FIELD;
}  // namespace

ViewGameXXBase::ViewGameXXBase(std::shared_ptr<ModelGameXXBase> gameModel)
    : _gameModel(std::move(gameModel)) {}

const std::vector<CellCode>& ViewGameXXBase::field() const {
    const GameEngine* e = engine();
    return e ? e->field() : NO_FIELD;
}

GameEngine* ViewGameXXBase::engine() const {
    return _gameModel ? _gameModel->engine() : nullptr;
}

bool ViewGameXXBase::isPvP() const {
    return _gameModel && _gameModel->gameSessionInfo && _gameModel->gameSessionInfo->isPvP;
}

Rect ViewGameXXBase::usableArea() const {
    Rect usable = GUIConstructor::screenBounds();
    const auto& system = SystemManager::instance();
    const auto config = system ? system->config() : nullptr;
    if (config && config->isSessionAdvertisingEnabled && config->isMobile) {
        const std::optional<Rect> banner = ADMobManager::instance().getADBounds();
        // On a screen 1000 high with no banner reported yet, 98 is set aside and 902 remains. Once
        // the banner reports itself, its real height is used.
        usable.height -= banner ? banner->height : ADVERT_SHARE * usable.height;
    }
    return usable;
}

void ViewGameXXBase::init() {
    spGUIGAME = std::make_shared<SpriteEx>();
    spGUIGAME->setName("spGUIGAME");
    const Rect usable = usableArea();
    // The panels come first, because the board's area is what lies between their rectangles.
    createPanels(usable);
    // The stored flip is for games at one device. An online game starts unflipped, and
    // onFlipClicked does not store a change made there.
    const bool flipped = !isPvP() && settingFlippedFigures();
    const int rotation = getDefaultBoardRotation();
    const double top = _topBound.bottom();
    // If the top panel ends at 80 and the bottom one starts at 880, the board gets a height of
    // 800.
    initChessField({0, top, usable.width, _bottomBound.y - top}, flipped, rotation);
    // The panel must start in the same state as the board, since onFlipClicked reads the state
    // from it.
    _bottom->setFiguresFlipped(flipped);
    addChild(spGUIGAME);
    spGUIGAME->addChild(_top);
    spGUIGAME->addChild(_bottom);
    if (const auto board = fieldView()) spGUIGAME->addChild(board);
    listenEvents();
}

void ViewGameXXBase::createPanels(const Rect& usable) {
    _topBound = {0, 0, usable.width, 0};
    _top = std::make_shared<PanelInGameTop>(PanelInGameTopParams{
        &_topBound, playersCount(), _gameModel ? _gameModel->gameSessionInfo : nullptr});
    // shared_from_this() needs an owning shared_ptr, so init() cannot be called from a
    // constructor.
    const auto self = std::static_pointer_cast<ViewGameXXBase>(shared_from_this());
    PanelInGameBottomParams params{&_bottomBound, {}};
    params.callbacks = {
        Callback<>(self, &ViewGameXXBase::onMenuClicked),
        Callback<>(self, &ViewGameXXBase::toggleFieldRotation),
        Callback<>(self, &ViewGameXXBase::onFlipClicked),
        Callback<>(self, [] { EVENTS::instance().dispatch(EVENTS::ev_UNDO_CLICKED); }),
        Callback<>(self, [] { EVENTS::instance().dispatch(EVENTS::ev_HINT_CLICKED); }),
    };
    // The panel was given a pointer to this rectangle, so it must be set before create(). The
    // height used below is read after that call.
    _bottomBound = {0, 0, usable.width, 0};
    _bottom = PanelInGameBottom::create(params);
    // In an area ending at 1000, a panel 120 high is moved down to 880.
    _bottomBound.y = usable.bottom() - _bottomBound.height;
    _bottom->setY(_bottomBound.y);
    // Hints and undo are for games at one device and are switched off online.
    _bottom->setHintEnabled(!isPvP());
    _bottom->setUndoEnabled(!isPvP());
}

void ViewGameXXBase::listenEvents() {
    auto& bus = EVENTS::instance();
    const auto self = std::static_pointer_cast<ViewGameXXBase>(shared_from_this());
    bus.listen(EVENTS::ev_RESTART_GAMESESSION, self,
               [](ViewGameXXBase& v) { v.onRestartGameSession(); });
    // The -1 names no particular rotation, unlike a restart, which passes one.
    bus.listen(EVENTS::ev_FIELD_REDRAW, self, [](ViewGameXXBase& v) { v.reDrawField(-1); });
    bus.listen(EVENTS::ev_FIELD_SELECTTOMOVE, self,
               [](ViewGameXXBase& v, std::string_view, std::optional<MoveSelection>& s) {
                   v.onSelectCellToMove(s);
               });
    bus.listen(
        EVENTS::ev_FIELD_SELECTLASTMOVE, self,
        [](ViewGameXXBase& v, std::string_view, LastMoveMark& m) { v.onSelectPreviousMoves(m); });
    bus.listen(EVENTS::ev_DRAW_HINT, self,
               [](ViewGameXXBase& v, std::string_view, HintMove& h) { v.onSelectHintMove(h); });
    bus.listen(EVENTS::ev_TURN_CNAHGED, self,
               [](ViewGameXXBase& v, std::string_view, int& c) { v.onTurnChanged(c); });
    bus.listen(EVENTS::ev_TIME_REDRAW, self,
               [](ViewGameXXBase& v, std::string_view, ClockRedraw& c) { v.onTimeRedraw(c); });
    bus.listen(EVENTS::ev_SHOW_TOSTER, self,
               [](ViewGameXXBase& v, std::string_view, ToastRequest& t) { v.onShowToster(t); });
    bus.listen(EVENTS::ev_SHOW_BOTTOM_MESSAGE, self,
               [](ViewGameXXBase& v, std::string_view, BottomMessageRequest& m) {
                   v.onShowBottomMessage(m);
               });
}

int ViewGameXXBase::getDefaultBoardRotation() const {
    const auto gi = _gameModel ? _gameModel->gameSessionInfo : nullptr;
    // The board turns towards a player only when one person looks at it, online or as the only
    // human here. With several people at one device it stays at 0.
    if (!gi || !(gi->isPvP || gi->getHumanPlayersCount() == 1)) return 0;
    const auto me = gi->getMyPlayerInfo();
    if (!me) return 0;
    const bool three = gi->gameIndex == GameSessionInfoVO::GAME_TRIVOK;
    // Black gets rotation 2 on the board for three but 1 on the board for two. Red gets 1 on the
    // former, and white looks at the board unturned.
    switch (me->color) {
        case ChessCodes::COLOR_BLACK:
            return three ? 2 : 1;
        case ChessCodes::COLOR_RED:
            return three ? 1 : 0;
        default:
            return 0;
    }
}

void ViewGameXXBase::onMenuClicked() {
    GameMenuParams params;
    // Sent first and by reference, so that listeners can fill in the params before the menu opens
    // with them.
    EVENTS::instance().dispatch(EVENTS::ev_GAME_MENU_OPENING, params);
    if (openInGameMenu) openInGameMenu(params);
}

void ViewGameXXBase::onFlipClicked() {
    // The panel keeps the flip state. It is read here rather than toggled, so board and panel
    // cannot drift apart.
    const bool flipped = _bottom->isFiguresFlipped();
    toggleFieldFiguresFlip(flipped);
    if (!isPvP()) setSettingFlippedFigures(flipped);
}

bool ViewGameXXBase::settingFlippedFigures() const {
    return SharedObjectModel::getInteger(SETTINGS_FILE, SETTING_FLIPPED, 0) == 1;
}

void ViewGameXXBase::setSettingFlippedFigures(bool on) const {
    SharedObjectModel::setSetting(SETTINGS_FILE, SETTING_FLIPPED, on ? 1 : 0);
}

void ViewGameXXBase::onTurnChanged(int colour) {
    _top->setCurrentMovePlayer(colour);
}

void ViewGameXXBase::onSelectCellToMove(std::optional<MoveSelection>& selection) {
    if (!selection) {
        // A cell of -1, -1 stands for no selection, as it does on a restart.
        fieldSelectCell(-1, -1);
        return;
    }
    fieldSelectCell(selection->point.x, selection->point.y, &selection->moveTo);
}

void ViewGameXXBase::onSelectPreviousMoves(LastMoveMark& mark) {
    // The moves are laid out flat, two cells each: 12 to 20 and 5 to 9 become 12, 20, 5, 9. If no
    // move is found the list is never made, and a null pointer is passed on instead of an empty
    // list.
    std::optional<std::vector<int>> cells;
    if (const GameEngine* e = engine()) {
        for (int k = 0; k < mark.n; ++k) {
            const auto move = e->getLastMove(k);
            if (!move) continue;
            if (!cells) cells.emplace();
            cells->push_back(move->first);
            cells->push_back(move->second);
        }
    }
    fieldSelectCellLastMove(cells ? &*cells : nullptr);
}

void ViewGameXXBase::onSelectHintMove(HintMove& hint) {
    const std::vector<int> cells{hint.i, hint.j};
    fieldSelectCellHint(&cells);
}

void ViewGameXXBase::onRestartGameSession() {
    // What the old game left on screen goes without running: its toast, its bottom message and
    // a promotion it was asking for.
    EVENTS::instance().dispatch(EVENTS::ev_HIDE_TOSTER);
    if (_bottom) _bottom->dropMessage();
    DialogsManager::instance()->closeDialogsOf(DialogClass::of<DialogTransformPawn>());
    fieldSelectCell(-1, -1);
    fieldSelectCellHint(nullptr);
    fieldSelectCellLastMove(nullptr);
    // The rotation is worked out again from the session, since it depends on this player's colour
    // there.
    reDrawField(getDefaultBoardRotation());
    _top->resetGame();
}

void ViewGameXXBase::onTimeRedraw(ClockRedraw& clock) {
    _top->updateTime(clock.c, clock.t);
}

void ViewGameXXBase::onShowToster(ToastRequest& toast) {
    Toster::info(toast.text, toast.timeMs);
}

void ViewGameXXBase::onShowBottomMessage(BottomMessageRequest& message) {
    // The message panel takes its time in seconds, while the request carries milliseconds.
    _bottom->showMessage(message.text, message.button, message.timeMs / 1000, message.callback);
}

void ViewGameXXBase::destroy() {
    if (_bottom) _bottom->destroy();
    SpriteEx::destroy();
}

void ViewGameXXBase::notOverridden(std::string_view member) const {
    // The board operations below have bodies that only log, so a form lacking one still builds and
    // runs, and the log names both the operation and the actual class.
    Log::error(member, "() is not overrided in ", SpritesUtil::typeName(*this), " !!!");
}

void ViewGameXXBase::show() {
    notOverridden("show");
}
void ViewGameXXBase::initChessField(const Rect&, bool, int) {
    notOverridden("initChessField");
}
void ViewGameXXBase::fieldSelectCell(int, int, const std::vector<int>*) {
    notOverridden("fieldSelectCell");
}
void ViewGameXXBase::fieldSelectCellLastMove(const std::vector<int>*) {
    notOverridden("fieldSelectCellLastMove");
}
void ViewGameXXBase::fieldSelectCellHint(const std::vector<int>*) {
    notOverridden("fieldSelectCellHint");
}
void ViewGameXXBase::reDrawField(int) {
    notOverridden("reDrawField");
}
void ViewGameXXBase::toggleFieldRotation() {
    notOverridden("toggleFieldRotation");
}
void ViewGameXXBase::toggleFieldFiguresFlip(bool) {
    notOverridden("toggleFieldFiguresFlip");
}

}  // namespace trivok
