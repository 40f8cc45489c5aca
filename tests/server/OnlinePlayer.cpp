// One player of an online game between whole game processes: the real game off screen on its own
// data folder, pointed at a trivok-server and its relay, played by taps through real hit testing.
// It reads what to do from standard input and says what it sees on standard output, a line each.
//
//   trivok-online-player KEYS HOST:PORT
//
// Commands (one a line; each waits for what it needs, such as this player's turn):
//   create SEATS   PLAY, chess for three, online, seats white red black as "you", "person" or
//                  "computer" (e.g. "you,person,computer"), five minutes, OK: a room is created
//   join           PLAY, chess for three, online, the first room of the list, OK
//   move           a legal move of this player's turn, tapped on the board
//   timeout        lets this player's clock run out on its turn
//   giveup         the back key, home in the in-game menu, yes in the box
//   continue       Continue on the bottom message
//   list           asks the lobby for the rooms of chess for three
//   close          closes the window: the program ends as the real one does
//
// Lines said on their own, as they happen:
//   started | waiting room | room ID | game COLOUR (this player's seat)
//   move N FROM-TO next COLOUR (the N-th move of the game, then the colour to move, 0 at the end)
//   out COLOUR (a seat that has left the game) | host (this device now hosts the game)
//   end TITLE_KEY COLOUR,COLOUR,COLOUR (the end dialog: its title, the podium's seats by place)
//   toast TEXT | box TEXT (a toast or a message box as the player reads it)
//   rooms N | failed WHAT

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "PlayerKeys.hpp"
#include "bridge/EnginesManager.hpp"
#include "engine/base/GameEngine.hpp"
#include "engine/commonObjects/ChessMoveInfo.hpp"
#include "flow/MainGameController.hpp"
#include "flow/commands/CommandsManager.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"
#include "framework/view/DisplayRoot.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "platform/input/TouchAdapter.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "platform/net/WebSocketPeerGroup.hpp"
#include "platform/text/TextField.hpp"
#include "support/AppDriver.hpp"
#include "views/dialogs/DialogMessageBox.hpp"
#include "views/dialogs/endGame/DialogEndGame.hpp"
#include "views/dialogs/inGame/DialogInGameMenu.hpp"
#include "views/dialogs/pvp/DialogPvPWait.hpp"
#include "views/dialogs/startGame/ColorRivalPanel.hpp"
#include "views/dialogs/startGame/DialogStartGame.hpp"
#include "views/dialogs/startGame/RoomsListContainer.hpp"
#include "views/gameViews/ViewGame03Trivok.hpp"
#include "views/gameViews/game03Items/Game03Field.hpp"
#include "views/gameViews/game03Items/TrivokBoard.hpp"
#include "views/gameViews/game03Items/TrivokCellView.hpp"
#include "views/gameViews/panels/PanelInGameBottom.hpp"
#include "views/gui/DialogsManager.hpp"
#include "views/gui/TextFieldEx.hpp"
#include "views/gui/Toster.hpp"
#include "views/gui/buttons/BaseDialogButtonEx.hpp"
#include "views/gui/buttons/ButtonCircle.hpp"
#include "views/gui/buttons/CheckBoxes.hpp"

using namespace trivok;

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The next line of standard input when one is there; none otherwise. "" at its end.
std::optional<std::string> pendingCommand() {
    static std::string buffer;
    for (;;) {
        if (const std::size_t nl = buffer.find('\n'); nl != std::string::npos) {
            std::string line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return line;
        }
        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 0) <= 0) return std::nullopt;
        char bytes[512];
        const ssize_t n = ::read(0, bytes, sizeof bytes);
        if (n <= 0) return std::string();
        buffer.append(bytes, static_cast<std::size_t>(n));
    }
}

class OnlinePlayer {
  public:
    explicit OnlinePlayer(fakes::AppDriver& app) : _app(app) {}

    // One turn of the loop: answers from other threads, then a frame of the virtual clock, then
    // whatever there is to say about it.
    void pump() {
        const auto bridge = SystemManager::instance()->controllerGet<EnginesManager>();
        _app.loop.waitForPosted(bridge && bridge->pendingCount() > 0 ? 50 : 5);
        _app.advance(16);
        report();
    }
    bool runUntil(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames && !done(); ++i)
            pump();
        return done();
    }

    bool run(const std::string& command) {
        std::istringstream words(command);
        std::string verb, argument;
        words >> verb >> argument;
        if (verb == "create") return openOnline() && createRoom(argument);
        if (verb == "join") return openOnline() && joinFirstRoom();
        if (verb == "move") return playMove();
        if (verb == "timeout") return runOutOfTime();
        if (verb == "giveup") return giveUp();
        if (verb == "continue") return tapContinue();
        if (verb == "list") return listRooms();
        if (verb == "close") {
            _app.display->closeRequested().emit();
            return true;
        }
        return false;
    }

  private:
    template <class T>
    static std::shared_ptr<T> dialog() {
        return std::dynamic_pointer_cast<T>(DialogsManager::instance()->currentDialog());
    }
    static std::shared_ptr<MainGameModel> mainModel() {
        const auto root = DisplayRoot::instance();
        return root ? std::dynamic_pointer_cast<MainGameModel>(root->gameModel()) : nullptr;
    }
    static std::shared_ptr<ModelGameXXBase> game() {
        const auto main = mainModel();
        return main ? main->currentGameModel : nullptr;
    }
    static std::shared_ptr<GameSessionInfoVO> session() {
        const auto model = game();
        return model ? model->gameSessionInfo : nullptr;
    }
    static std::string running() {
        const auto model = game();
        if (!model || !model->commandsManager) return "";
        const auto command = model->commandsManager->currentCommand();
        return command && !command->isPaused ? std::string(command->name()) : "";
    }
    static bool myTurn() { return running() == "CommandWaitMove"; }

    void tap(const Node& node) {
        const Rect r = node.bounds(nullptr);
        const Point at{r.x + r.width / 2, r.y + r.height / 2};
        _app.display->touches().press(1, at);
        _app.display->touches().release(1, at);
    }
    static Node* find(Node& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (const NodePtr& child : root.children())
            if (Node* found = find(*child, name)) return found;
        return nullptr;
    }
    bool tapNamed(const std::string& name) {
        Node* node = find(*_app.display->stage(), name);
        if (!node) say("failed no " + name);
        if (node) tap(*node);
        return node != nullptr;
    }

    // PLAY, chess for three, online, OK: the online screen with its room list loaded.
    bool openOnline() {
        if (!tapNamed("cmdPlay")) return false;
        std::shared_ptr<DialogStartGame> start;
        if (!runUntil([&] { return (start = dialog<DialogStartGame>()) != nullptr; })) return false;
        runUntil([] { return false; }, 50);  // its fly-in
        if (!tapNamed("spGameTrivok") || !tapNamed("spModeMulty") || !tapNamed("cmdOK"))
            return false;
        return runUntil([&] {
            return start->screen() == 1 && start->roomsList && !start->roomsList->isRefreshing();
        });
    }
    bool createRoom(const std::string& seats) {
        static const char* const PANELS[] = {"spRivalWhite", "spRivalRed", "spRivalBlack"};
        std::istringstream list(seats);
        std::string seat;
        for (const char* name : PANELS) {
            std::getline(list, seat, ',');
            const auto* panel = dynamic_cast<ColorRivalPanel*>(find(*_app.display->stage(), name));
            if (!panel) return false;
            const int choice = seat == "you"        ? ColorRivalChoice::PLAYER_YOU
                               : seat == "computer" ? ColorRivalChoice::PLAYER_AI
                                                    : ColorRivalChoice::PLAYER_HUMAN;
            tap(*panel->radType[static_cast<std::size_t>(choice)]);
            pump();
        }
        if (!tapNamed("chkTime1") || !tapNamed("cmdOK")) return false;
        std::shared_ptr<DialogPvPWait> room;
        if (!runUntil([&] { return (room = dialog<DialogPvPWait>()) != nullptr; })) return false;
        say("room " + std::to_string(room->game()->pvpRoomID));
        return true;
    }
    bool joinFirstRoom() {
        const auto start = dialog<DialogStartGame>();
        if (!start || start->roomsList->items().empty()) {
            say("failed no rooms listed");
            return false;
        }
        const auto row = std::dynamic_pointer_cast<RoomsListItem>(start->roomsList->items()[0]);
        tap(*row->cmdEnter);
        pump();
        if (start->chosenRoom != row->room()) return false;
        return tapNamed("cmdOK") && runUntil([] { return dialog<DialogPvPWait>() != nullptr; });
    }

    // The first legal move of this player, in cell order, tapped on the board.
    bool playMove() {
        if (!runUntil(&myTurn)) return false;
        GameEngine* engine = game()->engine();
        const Colour mover = engine->currentUserColorToMove();
        const auto field =
            std::dynamic_pointer_cast<Game03Field>(MainGameController::ingameView()->fieldView());
        for (Cell c = 0; c < static_cast<Cell>(engine->field().size()); ++c) {
            const CellCode code = engine->field()[static_cast<std::size_t>(c)];
            if (code <= 0 || (code & mover) == 0) continue;
            const auto targets = engine->getCellsToMoveTo(c);
            if (!targets || targets->empty()) continue;
            const int before = engine->getMovesListLenght();
            tap(*field->board()->getCellViewByFieldIndex(c));
            pump();
            tap(*field->board()->getCellViewByFieldIndex(targets->front()));
            return runUntil([&] { return game()->engine()->getMovesListLenght() > before; });
        }
        return false;
    }
    // The clock of this player's turn runs down; the turn ends on its own.
    bool runOutOfTime() {
        if (!runUntil(&myTurn)) return false;
        for (int i = 0; i < 40000 && myTurn(); ++i) {
            _app.advance(17);
            report();
        }
        return !myTurn();
    }
    bool giveUp() {
        _app.display->backKey().emit();
        std::shared_ptr<DialogInGameMenu> menu;
        if (!runUntil([&] { return (menu = dialog<DialogInGameMenu>()) != nullptr; })) return false;
        runUntil([] { return false; }, 50);
        tap(*menu->button("cmdHome"));
        std::shared_ptr<DialogMessageBox> box;
        if (runUntil([&] { return (box = dialog<DialogMessageBox>()) != nullptr || !game(); })) {
            if (box) {
                runUntil([] { return false; }, 50);
                tap(*box->getUIItem("cmdYes"));
            }
        }
        return runUntil([] { return !game(); });
    }
    bool tapContinue() {
        const auto bottom = [] {
            const auto view = MainGameController::ingameView();
            const auto panel = view ? view->pnlBottomPanel() : nullptr;
            return panel && panel->isMessageShown() && panel->messageButton() ? panel : nullptr;
        };
        if (!runUntil([&] { return bottom() != nullptr; })) return false;
        tap(*bottom()->messageButton());
        return true;
    }
    bool listRooms() {
        const auto server =
            std::dynamic_pointer_cast<MyServerManager>(SystemManager::instance()->server());
        std::optional<nlohmann::json> answer;
        server->pvpGetList(GameServerRequest::Handler::unowned(
                               [&](GameServerRequest& r) { answer = r.responseJSON; }),
                           GameSessionInfoVO::GAME_TRIVOK);
        if (!runUntil([&] { return answer.has_value(); })) return false;
        const auto& rooms = (*answer)["pvp_rooms"];
        say("rooms " + std::to_string(rooms.is_array() ? rooms.size() : 0));
        return true;
    }

    // Says what changed since the last frame.
    void report() {
        if (dialog<DialogPvPWait>()) {
            if (!_inWaitingRoom) say("waiting room");
            _inWaitingRoom = true;
        }
        const auto seats = session();
        if (seats && seats != _session && game()->engine() && running() != "" &&
            running() != "CommandInitPvP" && !dialog<DialogPvPWait>()) {
            _session = seats;
            _moves = 0;
            _out.clear();
            _host = seats->isPVPCreatedByMe;
            say("game " + std::to_string(seats->getMyPlayerInfo()->color));
        }
        if (_session && _session == seats) reportGame(*seats);
        if (_session && !seats) {
            _session = nullptr;
            say("left game");
        }
        const auto toast = Toster::current() ? Toster::instance()->message() : nullptr;
        const std::string toastText = toast ? toast->text() : "";
        if (toastText != _toast && !toastText.empty()) say("toast " + toastText);
        _toast = toastText;
        if (const auto box = dialog<DialogMessageBox>(); box && box != _box) {
            _box = box;
            say("box " + box->getUIText("txtMessage")->text());
        }
        if (const auto end = dialog<DialogEndGame>(); end && end != _end) {
            _end = end;
            std::string places;
            for (const auto& bucket : DialogEndGame::buckets(*end->session()))
                places += (places.empty() ? "" : ",") +
                          (bucket.seat ? std::to_string(bucket.seat->color) : "-");
            say("end " + DialogEndGame::titleKey(*end->session()) + " " + places);
        }
    }
    void reportGame(const GameSessionInfoVO& seats) {
        GameEngine* engine = game() ? game()->engine() : nullptr;
        if (!engine) return;
        while (_moves < engine->getMovesListLenght()) {
            const int back = engine->getMovesListLenght() - 1 - _moves;
            const auto move = engine->getLastMove(back);
            const ChessMoveInfo* last = back == 0 ? engine->getLastMoveObject() : nullptr;
            ++_moves;
            const bool over = seats.gameOver || engine->playersAliveCount() < 2;
            const std::string next =
                " next " + std::to_string(over ? 0 : engine->currentUserColorToMove());
            if (last && last->isDeadMove) {
                say("skip " + std::to_string(_moves) + next);
                continue;
            }
            say("move " + std::to_string(_moves) + " " + std::to_string(move ? move->first : -1) +
                "-" + std::to_string(move ? move->second : -1) + next);
        }
        for (const auto& seat : seats.players) {
            const bool gone = !seat->pvpIsOnline || !seat->isPlayerAlive;
            if (gone && _out.insert(seat->color).second) say("out " + std::to_string(seat->color));
        }
        if (seats.isPVPCreatedByMe && !_host) say("host");
        _host = seats.isPVPCreatedByMe;
    }

    fakes::AppDriver& _app;
    bool _inWaitingRoom = false;
    std::shared_ptr<GameSessionInfoVO> _session;
    std::shared_ptr<DialogEndGame> _end;
    std::shared_ptr<DialogMessageBox> _box;
    std::string _toast;
    int _moves = 0;
    std::set<Colour> _out;
    bool _host = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::filesystem::path keys = argv[1];
    PeerGroup::installFactory([] { return std::make_unique<WebSocketPeerGroup>(); });
    fakes::AppDriver app({.size = {1080, 1920},
                          .server = argv[2],
                          .beforeStart = fakes::copyKeysIntoDataFolder(keys)});
    // Declared after the run: its thread ends, and it leaves the null client installed, before
    // the run's loop goes.
    CurlHttpClient curl;
    HttpClient::install(&curl);
    OnlinePlayer player(app);
    if (!player.runUntil([&app] {
            return app.mainViewShown() && SharedObjectModel::getInteger("uinfo", "launch", 0) > 0;
        })) {
        say("failed start");
        return 1;
    }
    player.runUntil([] { return false; }, 200);  // the main screen settles before PLAY
    say("started");
    while (app.quitRequests == 0) {
        if (const auto command = pendingCommand()) {
            if (command->empty()) break;
            if (!player.run(*command)) say("failed " + *command);
        }
        player.pump();
    }
    PeerGroup::installFactory(nullptr);
    return 0;
}
