/*
 * Keeps the player waiting while an online room fills, then hands the filled room over to the
 * game. A frame listener, added when the show animation ends, polls the timers behind the clock,
 * the step labels, the room's upkeep and the start of the connection. From then on events of the
 * PvP service move the steps along, and the people they report are written into _game, which the
 * seats are drawn from and the game is started with. Both leave() and the final close set _left,
 * which the frame handler and the hand-over check before they do anything.
 */
#include "views/dialogs/pvp/DialogPvPWait.hpp"

#include <algorithm>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"
#include "framework/mobile/utils/MobieUtils.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GamePallete.hpp"
#include "framework/utils/DateUtil.hpp"
#include "framework/utils/Log.hpp"
#include "model/AssetLib.hpp"
#include "model/GameSettingsController.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/text/TextField.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/sounds/GameSounds.hpp"

namespace trivok {
namespace {

constexpr double BUCKET_SHARE = 0.25;
constexpr double BUCKET_GAP = 5;
constexpr double AI_ICON_SHARE = 0.7;
constexpr double PERSON_ICON_SHARE = 0.8;
constexpr double YOU_SIZE = 48;
constexpr double VIBRATION_SECONDS = 0.5;

// The result completes an icon's name, so an unknown colour still gives a name that can be looked
// up, the white one.
const char* colourWord(Colour colour) {
    switch (colour) {
        case ChessCodes::COLOR_WHITE:
            return "White";
        case ChessCodes::COLOR_RED:
            return "Red";
        case ChessCodes::COLOR_BLACK:
            return "Black";
        default:
            return "White";
    }
}

// The colours of the room's form and those it leaves to the other people, and the host's key as
// this device knows it.
PvPRoomRules roomRules(const GameSessionInfoVO& game) {
    PvPRoomRules rules;
    const std::vector<int> all =
        game.gameIndex == GameSessionInfoVO::GAME_CHESS2
            ? std::vector<int>{ChessCodes::COLOR_WHITE, ChessCodes::COLOR_BLACK}
            : std::vector<int>{ChessCodes::COLOR_WHITE, ChessCodes::COLOR_RED,
                               ChessCodes::COLOR_BLACK};
    for (const int colour : all) {
        const auto seat = game.getPlayerByColor(colour);
        // Seats of this device and of the computer are not open to others, while a colour without
        // a seat is. With me on white and a computer on red, only black is left for a peer.
        if (seat && (seat->isMe || seat->isAI())) continue;
        rules.peerColours.push_back(colour);
    }
    // The key is the creator's colour as text, the same form in which startConnection passes this
    // device's own key.
    if (const auto creator = game.getCreatorPlayerInfo())
        rules.hostKey = std::to_string(creator->color);
    // A size outside the two game forms is pulled into range: 1 becomes 2 and 5 becomes 3.
    rules.capacity = std::clamp(game.pvpPlayersMax, 2, 3);
    rules.colours = all;
    return rules;
}

}  // namespace

void DialogPvPWait::show(Params params) {
    ViewParams view;
    // The params travel as std::any, so the constructor finds them only by casting to exactly this
    // type.
    view.data = std::move(params);
    DialogsManager::instance()->showDialog(DialogClass::of<DialogPvPWait>(), std::move(view), true);
}

DialogPvPWait::DialogPvPWait(ViewParams viewParams) : BaseChessDialog(std::move(viewParams)) {
    _constructedAt = Loop::main().now();
    // The pointer form of any_cast gives null for another type instead of throwing. _game then
    // stays empty, which the methods below test for.
    if (const auto* given = std::any_cast<Params>(&params.data)) _game = given->gameSessionInfoVO;
    if (_game) {
        Log::info("DialogPvPWait :: room ", _game->pvpRoomID, " ",
                  _game->pvpRoomCirrusID.value_or(""), " mine ", _game->isPVPCreatedByMe, " seats ",
                  _game->pvpPlayersMax);
    }
    // These timers are checked only in onFrame, so no connection starts while the dialog is still
    // animating in.
    _upkeep.emplace(UPKEEP_MS, false);
    _connectStart.emplace(CONNECT_MS, false);
}

void DialogPvPWait::initGraphics() {
    BaseChessDialog::initGraphics();
    setDialogTitle(LANG("dlg_pvp_title"));
    initCloseButton();
    const std::pair<const char*, std::string> texts[] = {
        {"txtWaiting", LANG("dlg_pvp_wait_2")},
        {"txtRoom", LANG_R("dlg_pvp_room", std::to_string(_game ? _game->pvpRoomID : 0))},
        {"txtTime", "00:00"}};
    for (const auto& [name, text] : texts) {
        const auto field = getUIText(name);
        // A field that the layout lacks is skipped, and the others are still set up.
        if (!field) continue;
        field->setTouchable(false);
        field->setWordWrap(false);
        if (std::string_view(name) == "txtWaiting") field->setAlign(HAlign::Center, VAlign::Center);
        // Sized once on its widest text, so the label keeps its size as the steps go by.
        std::string sample = text;
        if (std::string_view(name) == "txtWaiting") {
            // The step constants double as the suffixes of the label keys, so the loop needs them
            // to be consecutive. The widest label is taken to be the one with the most bytes.
            for (int s = STEP_0_CONNECT_SERVER; s <= STEP_5_GAME; ++s) {
                const std::string label = LANG("dlg_pvp_wait_" + std::to_string(s));
                if (label.size() > sample.size()) sample = label;
            }
        }
        textFieldFixSize(*field, sample, text);
        textFieldCreateBevel(*field, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
    drawSeats();
}

void DialogPvPWait::onAnimateShowCompleted() {
    BaseChessDialog::onAnimateShowCompleted();
    // _frameOn keeps a second call from adding the listener twice, and _left covers a dialog that
    // was left while it was still animating in.
    if (_frameOn || _left) return;
    _frameOn = true;
    Loop::main().addFrameListener(Callback<>(
        std::static_pointer_cast<DialogPvPWait>(shared_from_this()), &DialogPvPWait::onFrame));
}

void DialogPvPWait::onFrame() {
    if (_left) return;
    // This goes first and ends the frame, because the check may give up the room that the rest of
    // the frame would work on. The timer is cleared beforehand, so it fires once for each
    // connection to a room.
    if (_deadRoom && _deadRoom->check()) {
        _deadRoom.reset();
        deadRoomCheck();
        return;
    }
    if (_clock.check()) {
        const auto seconds = (Loop::main().now() - _constructedAt) / 1000;
        textFieldSetTextByName("txtTime", DateUtil::getTimeStringHMSBySeconds(seconds));
    }
    // Steps can follow each other faster than they can be read, so one label is shown per tick of
    // the timer, oldest first.
    if (_labelQueue.check() && !_labels.empty()) {
        textFieldSetTextByName("txtWaiting", _labels.front());
        _labels.pop_front();
    }
    if (_upkeep && _upkeep->check()) roomUpkeep();
    if (_connectStart && _connectStart->check()) startConnection();
}

void DialogPvPWait::setStep(int step) {
    Log::log("~~~ _currentStep ->> ", step);
    _step = step;
    // Past the wait for people the player can no longer close the dialog with the button. It comes
    // back when a departure sets the step back to waiting.
    if (closeButton()) closeButton()->setVisible(step <= STEP_2_WAIT_ENEMY);
    // Only the label is queued. _step and the button change at once, so the text may lag behind
    // them.
    _labels.push_back(LANG("dlg_pvp_wait_" + std::to_string(step)));
}

void DialogPvPWait::drawSeats() {
    const auto box = getUIContainer("spContainerBuckets");
    if (!box || !box->containerBounds || !_game) return;
    box->removeChildren();
    const Rect area = *box->containerBounds;
    // The count comes from the game form and not from pvpPlayersMax, since computer seats are
    // drawn too.
    const int seats = _game->gameIndex == GameSessionInfoVO::GAME_CHESS2 ? 2 : 3;
    const double side = area.width * BUCKET_SHARE;
    // In an area 400 wide, three seats take 100 each and leave 50 for each gap, so the gap stays
    // at 5. The row is then 310 wide and starts 45 from the left edge. In a very narrow area the
    // gap shrinks instead of pushing the row out.
    const double gap = std::min(BUCKET_GAP, (area.width - seats * side) / std::max(1, seats - 1));
    const double total = seats * side + (seats - 1) * gap;
    double x = area.x + (area.width - total) / 2;
    const double y = area.y + (area.height - side) / 2;
    for (int i = 0; i < seats; ++i, x += side + gap) {
        const Rect bucket{x, y, side, side};
        const auto empty = AssetLib::getImage("img_BucketEmpty");
        empty->setTouchable(false);
        box->addChild(empty);
        box->fitItemIntoBounds(bucket, *empty);
        // Players fill the buckets in list order, whatever their colour, and a seat nobody has
        // taken yet stays an empty bucket.
        if (i >= static_cast<int>(_game->players.size())) continue;
        const auto& seat = _game->players[static_cast<size_t>(i)];
        // The name is put together from who sits there and the colour, such as iconAIRed. With
        // random colours each icon ends in Random, because the colours held now may not be the
        // ones played.
        const std::string icon = std::string(seat->isAI() ? "iconAI" : "iconKing") +
                                 (_game->isRandomColor ? "Random" : colourWord(seat->color));
        const auto image = AssetLib::getImage(icon);
        image->setTouchable(false);
        box->addChild(image);
        const double share = seat->isAI() ? AI_ICON_SHARE : PERSON_ICON_SHARE;
        const double inner = side * share;
        box->fitItemIntoBounds({x + (side - inner) / 2, y + (side - inner) / 2, inner, inner},
                               *image);
        if (!seat->isMe) continue;
        auto you = std::make_shared<TextField>(side, side * 0.3, LANG("side_you"), "Roboto",
                                               YOU_SIZE, GamePallete::FONT_WHITE, true);
        you->setName("label_" + std::to_string(i));
        you->setTouchable(false);
        you->setWordWrap(false);
        you->setAlign(HAlign::Center, VAlign::Top);
        you->setPosition(x, y + side + BUCKET_GAP);
        box->addChild(you);
        textFieldFixSize(*you);
        textFieldCreateBevel(*you, BEVEL_DY, GamePallete::DIALOG_LABEL_SHADOW);
    }
}

void DialogPvPWait::startConnection() {
    // Runs when the connect timer fires. While the service is not ready it sets the timer again,
    // until the retries run out.
    const auto service = PvPServiceEx::instance();
    if (service->state() != PvPServiceEx::STATE_READY) {
        // The last room is still winding down: ask again shortly, then give up.
        if (--_retriesLeft <= 0) {
            // Cleared before leaving, so the timer cannot start another attempt.
            _connectStart.reset();
            leave("pvp_connect_error");
            return;
        }
        _connectStart.emplace(RETRY_MS, false);
        return;
    }
    _connectStart.reset();
    if (!_game) return;
    // The handlers must be in place before the service is set to work, or an event sent during
    // those calls would be missed.
    listen();
    service->init(*GConfig::config);
    const auto me = _game->getMyPlayerInfo();
    // leave() also takes off the handlers that were just added.
    if (!me) return leave("pvp_connect_error");
    // Profile values that are not set go out as empty strings. The colour in clr is what the
    // receiving side finds the seat by, in onEnemyInfo.
    PvPPeerInfo info{.nam = me->pvpName.value_or(""),
                     .img = me->pvpImageURL.value_or(""),
                     .rat = me->pvpRating,
                     .pla = me->pvpPlatform.value_or(""),
                     .uid = me->pvpUid.value_or(""),
                     .clr = me->color};
    setStep(STEP_0_CONNECT_SERVER);
    const std::string key = std::to_string(me->color);
    const std::string room = _game->pvpRoomCirrusID.value_or("");
    if (_game->isPVPCreatedByMe)
        service->roomCreate(std::move(info), key, room, roomRules(*_game));
    else
        service->roomConnect(std::move(info), key, room, roomRules(*_game));
}

// Ties each handler to this dialog as its owner, so that one stopListenAll(this) drops them all
// together.
void DialogPvPWait::listen() {
    const auto me = std::static_pointer_cast<DialogPvPWait>(shared_from_this());
    auto& bus = EVENTS::instance();
    bus.listen(EVENTS::ev_PVP_SERVER_CONNECTED, me, &DialogPvPWait::onServerConnected);
    bus.listen(EVENTS::ev_PVP_CONNECT_FAIL, me, &DialogPvPWait::onConnectFail);
    bus.listen(EVENTS::ev_PVP_ROOM_CONNECTED, me, &DialogPvPWait::onRoomConnected);
    bus.listen(EVENTS::ev_PVP_OPPONENT_CONNECTED, me,
               [](DialogPvPWait& self) { self.setStep(STEP_3_SYNC_ENEMY); });
    bus.listen(EVENTS::ev_PVP_OPPONENT_DISCONNECTED, me,
               [](DialogPvPWait& self, std::string_view, PeerDeparture& departure) {
                   self.onEnemyDisconnected(departure);
               });
    bus.listen(EVENTS::ev_PVP_OPPONENT_INFO, me,
               [](DialogPvPWait& self, std::string_view, std::optional<PvPPeerInfo>& info) {
                   self.onEnemyInfo(info);
               });
    bus.listen(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY, me, &DialogPvPWait::onEveryoneReady);
    bus.listen(
        EVENTS::ev_PVP_GAME_DATA, me,
        [](DialogPvPWait& self, std::string_view, PvPGameData& data) { self.onGameData(data); });
}

void DialogPvPWait::onServerConnected() {
    setStep(STEP_1_CONNECT_ROOM);
}

void DialogPvPWait::onRoomConnected() {
    setStep(STEP_2_WAIT_ENEMY);
    // Starts the wait after which deadRoomCheck looks for a room with nobody else in it.
    // Connecting again starts the wait afresh.
    _deadRoom.emplace(DEAD_ROOM_MS, false);
}

void DialogPvPWait::onConnectFail() {
    leave("pvp_connect_error");
}

// Seats the person reported and, once that completes the room, locks it and starts the hand-over.
// The seat is looked up by colour, so a repeated report updates the seat instead of adding a
// second one.
void DialogPvPWait::onEnemyInfo(std::optional<PvPPeerInfo>& info) {
    if (!info || !_game) {
        Log::error("DialogPvPWait :: onPvPEnemyInfo :: invalid opp info!!!");
        return;
    }
    auto seat = _game->getPlayerByColor(info->clr);
    if (!seat) seat = _game->addPlayer(info->clr, false, false);
    seat->pvpName = info->nam;
    seat->pvpRating = info->rat;
    seat->pvpImageURL = info->img;
    seat->pvpPlatform = info->pla;
    seat->pvpUid = info->uid;
    drawSeats();
    const auto service = PvPServiceEx::instance();
    // The room may be locked before this device knows each seat. This report can bring the last
    // one, so a start that was held back is tried again.
    if (service->isLockedRoom()) {
        Log::warn("DialogPvPWait :: onPvPEnemyInfo :: room's already locked. ignoring this PING");
        startGameIfKnown();
        return;
    }
    if (gameSettingsController) {
        if (gameSettingsController->vibroPvP()) MobieUtils::vibrate(VIBRATION_SECONDS);
        if (gameSettingsController->soundsPvP()) GameSounds::playSound(GameSounds::BEEP);
    }
    _game->pvpPlayersNum = service->getRoomPlayersCount();
    // Each seat must be known and each person connected. In a room for three with two people
    // counted, 2 differs from 3 and the wait goes on.
    if (!_game->isPvPRoomReady() || _game->pvpPlayersNum != _game->pvpPlayersMax) {
        setStep(STEP_2_WAIT_ENEMY);
        return;
    }
    service->lockRoom();
    setStep(STEP_4_INIT_GAME);
    // A full room needs no more upkeep, and onFrame skips the timer once it is empty.
    _upkeep.reset();
    // Departures from here on are the game's.
    _hearDepartures = false;
    Loop::main().setTimeout(HAND_OVER_MS,
                            Callback<>(std::static_pointer_cast<DialogPvPWait>(shared_from_this()),
                                       &DialogPvPWait::handOver));
    // The host's game data may have come before this last seat was known, in which case the game
    // starts here and the delayed handOver finds its work done.
    startGameIfKnown();
}

void DialogPvPWait::handOver() {
    if (_left || _handedOver) return;
    // The flag is shared with startGameIfKnown: whichever runs first closes the dialogs and the
    // other does not repeat it.
    _handedOver = true;
    const auto manager = DialogsManager::instance();
    manager->clearStack();
    manager->closeAllDialogs({}, {std::static_pointer_cast<BaseDialogEx>(shared_from_this())});
    // The host starts on its own session. A joiner starts only if the host's game data is already
    // here, and otherwise onGameData does it later.
    if (PvPServiceEx::instance()->myRole() == PvPServiceEx::ROLE_SERVER)
        EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, std::shared_ptr(_game));
    else
        startGameIfKnown();
}

void DialogPvPWait::onGameData(PvPGameData& data) {
    if (!_game || PvPServiceEx::instance()->myRole() != PvPServiceEx::ROLE_CLIENT) return;
    _game->pvpGameData = data;
    // The wish to start is remembered, because the seats may still be incomplete. Later calls from
    // onEnemyInfo or handOver then pick it up.
    _startPending = true;
    startGameIfKnown();
}

// A joiner starts on the host's colours, but only once it knows every person's seat: the
// colours are applied to seats, and a seat that came later would keep its own.
void DialogPvPWait::startGameIfKnown() {
    if (!_startPending || !_game || _left || !_game->isPvPRoomReady()) return;
    // Cleared before the event goes out, so one set of game data starts one game.
    _startPending = false;
    if (!_handedOver) {
        _handedOver = true;
        const auto manager = DialogsManager::instance();
        manager->clearStack();
        manager->closeAllDialogs({}, {std::static_pointer_cast<BaseDialogEx>(shared_from_this())});
    }
    // Listeners receive the payload by reference, so a copy of the pointer is sent and _game
    // itself cannot be reassigned by them.
    EVENTS::instance().dispatch(EVENTS::ev_START_GAME_CLICK, std::shared_ptr(_game));
}

void DialogPvPWait::onEveryoneReady() {
    setStep(STEP_5_GAME);
    // The handlers go before the closing delay. A departure or failure during it would otherwise
    // reach leave() and disconnect the room the game is now played in.
    EVENTS::instance().stopListenAll(this);
    killRoom();
    _upkeep.reset();
    Loop::main().setTimeout(CLOSE_MS,
                            Callback<>(std::static_pointer_cast<DialogPvPWait>(shared_from_this()),
                                       [](DialogPvPWait& self) {
                                           // Set here instead of through leave(), which would
                                           // disconnect the room.
                                           self._left = true;
                                           self.close();
                                       }));
}

void DialogPvPWait::onEnemyDisconnected(PeerDeparture& departure) {
    if (!_game || !_hearDepartures) return;
    if (departure.opponent) {
        const auto seat = _game->getPlayerByColor(departure.opponent->clr);
        // A room does not outlive its creator, so everyone else leaves with a message. When
        // another person goes, the seat is freed and the wait resumes.
        if (seat && seat->isPVPRoomCreator) {
            leave("toster_pvp_creatorleft");
            return;
        }
        _game->removePlayer(departure.opponent->clr);
        _game->pvpPlayersNum = PvPServiceEx::instance()->getRoomPlayersCount();
        drawSeats();
    }
    // The creator's device drops the lobby's entry and then puts it back from the changed session.
    // The order matters, since the reverse would end with the room removed.
    killRoom();
    roomUpkeep();
    setStep(STEP_2_WAIT_ENEMY);
}

void DialogPvPWait::roomUpkeep() {
    if (_game && _game->isPVPCreatedByMe && lobby.restoreRoom) lobby.restoreRoom(*_game);
}

void DialogPvPWait::killRoom(bool force) {
    // Normally only the creator's device may remove the room. force lets a joiner do it too, as
    // deadRoomCheck needs.
    if (_game && (force || _game->isPVPCreatedByMe) && lobby.killRoom)
        lobby.killRoom(_game->pvpRoomID);
}

void DialogPvPWait::leaveRoom() {
    // Only a joiner whose session still counts one person reports to the lobby. Once a higher
    // count has been taken from the service, this does nothing.
    if (_game && !_game->isPVPCreatedByMe && _game->pvpPlayersNum == 1 && lobby.leaveRoom)
        lobby.leaveRoom(_game->pvpRoomID, 2);
}

void DialogPvPWait::deadRoomCheck() {
    if (!_game || _game->isPVPCreatedByMe) return;
    // A count of one is this device alone, so the creator was not there within the waiting time.
    if (PvPServiceEx::instance()->getRoomPlayersCount() != 1) return;
    killRoom(true);
    // The room has just been removed by force. With _game empty, leave() skips its own lobby calls
    // for it.
    _game.reset();
    leave("toster_pvp_creatorleft");
}

void DialogPvPWait::leave(const char* toastKey) {
    if (_left) return;
    // Set before the disconnect, so that an event answering it which leads back here returns at
    // once.
    _left = true;
    if (toastKey) Toster::error(LANG(toastKey), TOAST_MS);
    PvPServiceEx::instance()->roomDisconnect();
    if (_game) {
        killRoom();
        leaveRoom();
    }
    EVENTS::instance().stopListenAll(this);
    close();
}

void DialogPvPWait::nativeClose() {
    // The back key must give up the room as well, not merely close the dialog.
    leave();
}

void DialogPvPWait::onCloseDialogButtonClicked() {
    leave();
}

void DialogPvPWait::destroy() {
    // Also covers a dialog taken down without leave(), whose handlers and frame listener would
    // otherwise stay registered.
    EVENTS::instance().stopListenAll(this);
    Loop::main().removeFrameListenersOf(this);
    BaseChessDialog::destroy();
}

}  // namespace trivok
