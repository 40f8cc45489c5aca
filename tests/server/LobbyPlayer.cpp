// One player of the lobby tests: the real game started off screen on its own data folder and
// pointed at a trivok-server, which then does one thing through the game's own server client and
// says what happened, one line at a time on standard output.
//
//   trivok-lobby-player KEYS HOST:PORT create              creates a room, keeps it alive
//   trivok-lobby-player KEYS HOST:PORT join                lists rooms, joins the first
//   trivok-lobby-player KEYS HOST:PORT join-as-listed ID N joins room ID as if N were in it
//   trivok-lobby-player KEYS HOST:PORT join-from-dialog    picks the first room of the new-game
//                                                          dialog's list and joins it with OK
// KEYS is the keys file the game finds in its (fresh) data folder.

#include <cstdio>
#include <filesystem>
#include <string>

#include "PlayerKeys.hpp"
#include "framework/core/SystemManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "support/AppDriver.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/dialogs/DialogsManager.hpp"
#include "views/gui/dialogs/pvp/DialogPvPWait.hpp"
#include "views/gui/dialogs/startGame/DialogStartGame.hpp"
#include "views/gui/dialogs/startGame/RoomsListContainer.hpp"
#include "views/gui/dialogs/startGame/StartGameSetup.hpp"

using namespace trivok;

namespace {

// Moves the virtual clock while real answers come in; false when `done` never holds.
bool runUntil(fakes::AppDriver& app, const std::function<bool()>& done, int realMs = 10000) {
    for (int waited = 0; waited < realMs && !done(); waited += 5) {
        app.loop.waitForPosted(5);
        app.advance(16);
    }
    return done();
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::shared_ptr<GameSessionInfoVO> twoPlayerRoom() {
    auto game = std::make_shared<GameSessionInfoVO>();
    game->gameIndex = GameSessionInfoVO::GAME_CHESS2;
    game->isPvP = true;
    game->pvpPlayersMax = 2;
    game->pvpPlayersNum = 1;
    game->aiDifficult = 0.5;
    const auto me = game->addPlayer(1, false, true);
    me->isPVPRoomCreator = true;
    me->pvpName = "Алиса";
    me->pvpImageURL = "embed:avatar_1";
    me->pvpRating = 1500;
    game->generateRoomCirrusID();
    return game;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::filesystem::path keys = argv[1];
    const std::string role = argv[3];
    fakes::AppDriver app({.server = argv[2], .beforeStart = fakes::copyKeysIntoDataFolder(keys)});
    // Declared after the run: its thread ends, and it leaves the null client installed, before
    // the run's loop goes.
    CurlHttpClient curl;
    HttpClient::install(&curl);
    if (!runUntil(app, [&app] { return app.mainViewShown(); })) {
        say("no start");
        return 1;
    }
    const auto server =
        std::dynamic_pointer_cast<MyServerManager>(SystemManager::instance()->server());
    if (!server) return 1;
    // The run's launch report goes first, so no request of it is still out when the creator
    // moves its clock 30 s at a time.
    if (!runUntil(app, [] { return SharedObjectModel::getInteger("uinfo", "launch", 0) > 0; })) {
        say("no launch count");
        return 1;
    }
    say("started");

    nlohmann::json answer;
    bool answered = false;
    const auto completion = GameServerRequest::Handler::unowned([&](GameServerRequest& r) {
        answer = r.responseJSON;
        answered = true;
    });
    const auto call = [&](const std::function<void()>& send) {
        answered = false;
        answer = nullptr;
        send();
        return runUntil(app, [&] { return answered; });
    };

    if (role == "create") {
        const auto game = twoPlayerRoom();
        if (!call([&] { server->pvpRoomCreate(completion, *game); })) return 1;
        const auto& result = answer["pvp_connect_result"];
        if (!result.is_object()) {
            say("refused " + answer.dump());
            return 1;
        }
        game->updateFromPvPConnectResult(result, answer.value("is_mine", 0) == 1);
        say("room " + std::to_string(game->pvpRoomID));
        // A lone creator keeps its room alive every 30 s of its clock until it is stopped.
        for (int i = 1;; ++i) {
            const Millis due = app.loop.now() + 30000;
            runUntil(
                app, [&] { return app.loop.now() >= due; }, 400);
            app.advance(std::max<Millis>(0, due - app.loop.now()));
            if (!call([&] { server->pvpRestoreRoom(completion, *game); })) return 1;
            say("alive " + std::to_string(i) + " " + answer.dump());
        }
    }
    if (role == "join") {
        if (!call([&] { server->pvpGetList(completion, 0); })) return 1;
        const auto& rooms = answer["pvp_rooms"];
        if (!rooms.is_array() || rooms.empty()) {
            say("no rooms " + answer.dump());
            return 1;
        }
        const auto room = GameSessionInfoVO::fromPvPListResult(rooms[0]);
        if (!room) return 1;
        say("listed " + std::to_string(room->pvpRoomID) + " " + *room->players[0]->pvpName);
        if (!call([&] {
                server->pvpRoomConnect(completion, 0, room->pvpRoomID, room->pvpPlayersNum, "");
            }))
            return 1;
        say("joined " + answer["pvp_connect_result"].dump() + " mine " +
            std::to_string(answer.value("is_mine", -1)));
        return 0;
    }
    if (role == "join-from-dialog") {
        StartGameSetup::setSettingGameType(DialogStartGame::GAME_CHESS2);
        StartGameSetup::setSettingGameMode(DialogStartGame::MODE_MULTIPAYER);
        DialogStartGame::openFromMenu();
        std::shared_ptr<DialogStartGame> dialog;
        const auto current = [] { return DialogsManager::instance()->currentDialog(); };
        if (!runUntil(app, [&] {
                dialog = std::dynamic_pointer_cast<DialogStartGame>(current());
                return dialog != nullptr;
            }))
            return 1;
        app.advance(1000);
        dialog->cmdOK->onClickedCallback();  // to the online screen, which loads the list
        if (!runUntil(app, [&] {
                return dialog->roomsList && !dialog->roomsList->isRefreshing() &&
                       !dialog->roomsList->items().empty();
            })) {
            say("no rows");
            return 1;
        }
        const auto row = std::dynamic_pointer_cast<RoomsListItem>(dialog->roomsList->items()[0]);
        say("listed " + std::to_string(row->room()->pvpRoomID));
        const Point enter = row->cmdEnter->localToGlobal({0, 0});
        app.display->touches().press(1, enter);
        app.display->touches().release(1, enter);
        app.advance(100);
        if (dialog->chosenRoom != row->room()) return 1;
        dialog->cmdOK->onClickedCallback();
        if (!runUntil(app, [&] {
                return std::dynamic_pointer_cast<DialogPvPWait>(current()) != nullptr;
            })) {
            say("no waiting room");
            return 1;
        }
        say("waiting room");
        return 0;
    }
    if (role == "join-as-listed" && argc >= 6) {
        if (!call([&] {
                server->pvpRoomConnect(completion, 0, std::stoll(argv[4]), std::stoi(argv[5]), "");
            }))
            return 1;
        const auto& result = answer["pvp_connect_result"];
        say(result.is_string() ? "refused " + result.get<std::string>() : "joined");
        return 0;
    }
    return 2;
}
