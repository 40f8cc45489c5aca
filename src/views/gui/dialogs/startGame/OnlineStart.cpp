/*
 * Carries the online choices of the new-game dialog to the app server and turns the answer into a
 * waiting room or an error toast. A room picked in the list locks the dialog's controls on that
 * room's values; OK then joins it, or creates a room from the setup if none is chosen, and both
 * requests end in the same answer handler. The dialog's chosenRoom is the shared state: it decides
 * between join and create, and it changes together with the setup's save flags so that a room's
 * settings are not stored as the player's own.
 */
#include "views/gui/dialogs/startGame/OnlineStart.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/core/SystemManager.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/utils/Log.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/gui/LockScreen.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"
#include "views/gui/dialogs/dialogElements/SliderGreen.hpp"
#include "views/gui/dialogs/dialogElements/TextPitWithButton.hpp"
#include "views/gui/dialogs/pvp/DialogPvPWait.hpp"
#include "views/gui/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/RoomsListContainer.hpp"

namespace trivok {
namespace {

constexpr Millis ERROR_TOAST_MS = 1500;
constexpr Millis NO_SERVER_TOAST_MS = 3000;

// Looked up again for each use, so no server pointer is kept here. The result is null without a
// system or when its server is of another type, and callers must test it.
std::shared_ptr<MyServerManager> server() {
    const auto& system = SystemManager::instance();
    return system ? std::dynamic_pointer_cast<MyServerManager>(system->server()) : nullptr;
}

// The create or join answer: the room's record, or none for "wrong_room", "no_room", no key or
// anything else that is not a record.
std::optional<nlohmann::json> connectResult(const GameServerRequest& request) {
    const nlohmann::json& answer = request.responseJSON;
    if (!answer.is_object()) return std::nullopt;
    const auto it = answer.find("pvp_connect_result");
    if (it == answer.end() || !it->is_object()) return std::nullopt;
    return *it;
}

// The server's answer and the list's callback hold the dialog through this weak pointer: they
// neither keep it alive nor touch it once it is gone.
std::weak_ptr<DialogStartGame> weakOf(DialogStartGame& dialog) {
    return std::static_pointer_cast<DialogStartGame>(dialog.shared_from_this());
}

void setChoosersEnabled(DialogStartGame& dialog, bool on) {
    for (const auto& rival : dialog.rivals)
        if (rival) rival->setEnabled(on);
    // The slider goes through the dialog, not setEnabled(on), because its state also depends on
    // whether a shown side is played by the computer.
    dialog.updateStrengthEnabled(on);
    if (dialog.chkRandomColors) dialog.chkRandomColors->setEnabled(on);
    for (const auto& box : dialog.chkTime)
        if (box) box->setEnabled(on);
}

// The three flags move together: chooseRoom raises them before it touches a control, and dropRoom
// lowers them on its way out.
void setStoringSuspended(DialogStartGame& dialog, bool on) {
    StartGameSetup& setup = dialog.setup();
    setup.roomChosen = on;
    setup.flagIgnoreSavePlayers = on;
    setup.flagIgnoreSaveSettings = on;
}

// A row's room: its seats and settings are shown and locked; you take its first free colour.
void chooseRoom(DialogStartGame& dialog, const RoomPtr& room) {
    dialog.chosenRoom = room;
    setStoringSuspended(dialog, true);
    if (dialog.spRoomJoinNumber) dialog.spRoomJoinNumber->setRoom(room.get());
    StartGameSetup& setup = dialog.setup();
    // Sides are set one by one, so two can briefly both be "you": if black was yours and the room
    // gives you white, white is set to PLAYER_YOU before black's turn comes. Conflict handling is
    // off until the loop has set them all.
    for (const auto& choice : setup.choices)
        if (choice) choice->ignoreConflicts = true;
    const Colour mine = room->getFirstVacantHumanColor();
    for (std::size_t i = 0; i < dialog.rivals.size(); ++i) {
        const auto& rival = dialog.rivals[i];
        const auto& choice = setup.choices[i];
        if (!rival || !choice) continue;
        // With a person on white, the computer on red and black as your colour, the values become
        // PLAYER_HUMAN, PLAYER_AI and PLAYER_YOU. A vacant seat that is not yours also shows as
        // PLAYER_HUMAN.
        const auto seat = room->getPlayerByColor(choice->color);
        const int value =
            seat ? (seat->isAI() ? DialogStartGame::PLAYER_AI : DialogStartGame::PLAYER_HUMAN)
                 : (choice->color == mine ? DialogStartGame::PLAYER_YOU
                                          : DialogStartGame::PLAYER_HUMAN);
        rival->setSelected(value);
        rival->setEnabled(false);
    }
    for (const auto& choice : setup.choices)
        if (choice) choice->ignoreConflicts = false;
    if (dialog.chkRandomColors) dialog.chkRandomColors->setSelected(room->isRandomColor == 1);
    // NaN means the room gives no strength; the slider then stays where it is.
    if (!std::isnan(room->aiDifficult) && dialog.sliderAI)
        dialog.sliderAI->setValue(room->aiDifficult);
    // The limit is an index into chkTime, so it is clamped first: -1 becomes 0, and anything too
    // large becomes the last box.
    const int time = std::clamp(room->timeLimit, 0, StartGameSetup::TIME_CONTROLS - 1);
    if (dialog.chkTime[std::size_t(time)]) dialog.chkTime[std::size_t(time)]->setSelected(true);
    setup.currentTime = time;
    setChoosersEnabled(dialog, false);
}

// Back to the stored choices, every control enabled again.
void dropRoom(DialogStartGame& dialog) {
    // Without a chosen room the controls still show the player's own choices, so only the flags
    // are cleared at the end.
    if (dialog.chosenRoom) {
        dialog.chosenRoom.reset();
        if (dialog.spRoomJoinNumber) dialog.spRoomJoinNumber->setRoom(nullptr);
        setStoringSuspended(dialog, false);
        StartGameSetup& setup = dialog.setup();
        setup.settingPlayersLoad();
        for (const auto& rival : dialog.rivals)
            if (rival) rival->refresh();
        setup.settingSettingsLoad();
        // The flags were just lowered for the reload; this one goes up again while the time,
        // strength and random-colour controls are put back, so that these changes are not saved as
        // new choices.
        setup.flagIgnoreSaveSettings = true;
        if (dialog.chkTime[std::size_t(setup.currentTime)])
            dialog.chkTime[std::size_t(setup.currentTime)]->setSelected(true);
        // Kept in a local and written back after the slider has moved, so the loaded strength
        // stands whatever the slider's change does to aiValue.
        const double strength = setup.aiValue;
        if (dialog.sliderAI) dialog.sliderAI->setValue(strength);
        setup.aiValue = strength;
        if (dialog.chkRandomColors)
            dialog.chkRandomColors->setSelected(setup.settingRandomColors() == 1);
        setChoosersEnabled(dialog, true);
    }
    setStoringSuspended(dialog, false);
}

void refreshRooms(DialogStartGame& dialog, int game) {
    // The list is built on the first refresh that finds its container and bounds ready; later
    // calls reuse it.
    if (!dialog.roomsList && dialog.spContainerRooms && dialog.spContainerRooms->containerBounds) {
        const std::weak_ptr<DialogStartGame> weak = weakOf(dialog);
        dialog.roomsList = SpriteEx::create<RoomsListContainer>(
            *dialog.spContainerRooms->containerBounds, [weak](const RoomPtr& room) {
                const auto d = weak.lock();
                if (!d) return;
                if (room) {
                    chooseRoom(*d, room);
                } else {
                    // No room arrives when a server refresh ends: the rows are new, so the old
                    // choice is given up.
                    dropRoom(*d);
                }
            });
        dialog.spContainerRooms->addChild(dialog.roomsList);
    }
    // Not forced, so a form whose rooms are already cached shows them without a request.
    if (dialog.roomsList) dialog.roomsList->refreshFromServer(game);
}

void onAnswer(const std::shared_ptr<GameSessionInfoVO>& game, bool join,
              const std::weak_ptr<DialogStartGame>& weak, GameServerRequest& request) {
    // Pairs with the lock in start() and comes first, so every path below leaves the screen
    // unlocked.
    LockScreen::unlock();
    const auto result = connectResult(request);
    const nlohmann::json& answer = request.responseJSON;
    const bool mine = answer.is_object() && answer.contains("is_mine") &&
                      answer["is_mine"].is_number_integer() && answer["is_mine"] == 1;
    // The waiting room opens only if the answer holds a record and the game could take it over; a
    // record that cannot be applied counts as a failure.
    if (result && game->updateFromPvPConnectResult(*result, mine)) {
        DialogPvPWait::show({*result, game});
        return;
    }
    Log::warn("OnlineStart :: the room could not be entered: ",
              answer.is_discarded() ? std::string("(no answer)") : answer.dump());
    if (request.url.empty()) {
        // No address or no key: nothing was sent, and no retry would change that.
        Toster::error(LanguageManager::get("online_no_server"), NO_SERVER_TOAST_MS);
    } else {
        Toster::error(LanguageManager::get("error"), ERROR_TOAST_MS);
    }
    const auto dialog = weak.lock();
    // Only a join whose room is still chosen refreshes the list; a choice dropped meanwhile
    // (the back key) leaves it alone.
    if (!join || !dialog || !dialog->chosenRoom) return;
    // Read before dropRoom, which resets chosenRoom.
    const int form = dialog->chosenRoom->gameIndex;
    dropRoom(*dialog);
    if (!dialog->roomsList) return;
    // A list sent along with the refusal is shown directly; otherwise the fetch is forced, because
    // the cached list may still offer the room that just refused.
    if (answer.is_object() && answer.contains("pvp_rooms") && answer["pvp_rooms"].is_array()) {
        dialog->roomsList->refreshFromObject(form, answer["pvp_rooms"]);
    } else {
        dialog->roomsList->refreshFromServer(form, true);
    }
}

}  // namespace

void OnlineStart::install() {
    DialogStartGame::onlineStart = &OnlineStart::start;
    DialogStartGame::onlineRoomsRefresh = &refreshRooms;
    DialogStartGame::onlineRoomDropped = &dropRoom;
    // These calls pass an empty handler, so nothing here reacts to their answers, and without a
    // server they do nothing.
    DialogPvPWait::lobby = {[](const GameSessionInfoVO& game) {
                                if (const auto s = server()) s->pvpRestoreRoom({}, game);
                            },
                            [](std::int64_t room) {
                                if (const auto s = server()) s->pvpKillRoom({}, room);
                            },
                            [](std::int64_t room, int players) {
                                if (const auto s = server()) s->pvpLeaveRoom({}, room, players);
                            }};
}

void OnlineStart::start(DialogStartGame& dialog) {
    const auto s = server();
    const auto& system = SystemManager::instance();
    const auto model = system ? system->gameModel() : nullptr;
    // Checked before the screen is locked, since this return has no answer to unlock it.
    if (!s || !model) {
        Toster::error(LanguageManager::get("error"), ERROR_TOAST_MS);
        return;
    }
    LockScreen::lock();
    const auto game = dialog.setup().createGameSessionInfoVO(StartGameSetup::ownerOf(*model));
    game->pvpPassword = "";
    const std::weak_ptr<DialogStartGame> weak = weakOf(dialog);
    if (const auto room = dialog.chosenRoom) {
        game->isPVPCreatedByMe = false;
        if (const auto me = game->getMyPlayerInfo()) me->isPVPRoomCreator = false;
        // The handler shares ownership of the game record, which therefore lives until the answer
        // has been handled, but holds the dialog weakly.
        s->pvpRoomConnect(
            GameServerRequest::Handler::unowned(
                [game, weak](GameServerRequest& request) { onAnswer(game, true, weak, request); }),
            room->gameIndex, room->pvpRoomID, room->pvpPlayersNum, "");
        return;
    }
    game->isPVPCreatedByMe = true;
    if (const auto me = game->getMyPlayerInfo()) me->isPVPRoomCreator = true;
    // The answer may come after the dialog is gone; the record it completes is its own.
    s->pvpRoomCreate(GameServerRequest::Handler::unowned([game, weak](GameServerRequest& request) {
                         onAnswer(game, false, weak, request);
                     }),
                     *game);
}

}  // namespace trivok
