// A player at the real program who is cut off mid-game: it starts the program on a data folder,
// goes on with an offered game or starts a rated five-minute game against the computer, makes
// its moves and says so ("moved MOVES", then "clocks WHITE BLACK", the seconds left), then waits
// to be killed. With --settings it instead signs in to the profile, picks the next board
// colours and the piece set after next in the settings and confirms them with OK, switches the
// language, says so and waits to be killed.
//
//   trivok_killed_game_player DATA_FOLDER MOVE...     (moves such as e2-e4)
//   trivok_killed_game_player DATA_FOLDER --settings

#include <iostream>
#include <string_view>
#include <thread>

#include "engine/commonObjects/ChessCodes.hpp"
#include "journeys/Journey.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/PlayerInfo.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"
#include "views/gui/dialogs/settings/DialogSettings.hpp"

int main(int argc, char** argv) {
    using namespace trivok;
    using journey::Player;
    using journey::SeatSpec;
    if (argc < 3) return 2;
    fakes::AppLaunch launch;
    launch.dataFolder = argv[1];
    Player me(launch);
    if (!me.startUp()) return 3;
    me.app.advance(3000);  // the main screen's first appearance, and the offer if there is one
    if (std::string_view(argv[2]) == "--settings") {
        if (!me.app.tapVisible("cmdCircleGooglePlus")) return 4;
        me.app.advance(2000);
        if (!me.app.tapVisible("cmdCircleSettings")) return 5;
        if (!me.app.advanceUntil([] { return Player::dialogAs<DialogSettings>() != nullptr; }))
            return 6;
        me.app.advance(800);
        for (const char* arrow : {"cmdSkinBoardNext", "cmdSkinFiguresNext", "cmdSkinFiguresNext"})
            if (!me.app.tapVisible(arrow)) {
                std::cerr << "no " << arrow << std::endl;
                return 7;
            }
        if (!me.app.tapVisible("cmdOK")) return 8;
        if (!me.app.advanceUntil([] { return Player::dialog() == nullptr; })) return 9;
        if (!me.app.tapVisible("cmdCircleRU") && !me.app.tapVisible("cmdCircleEN")) return 10;
        me.app.advance(500);
        std::cout << "set" << std::endl;
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (const auto offer = Player::dialogAs<DialogRestoreGame>()) {
        me.tap(*offer->getUIItem("cmdOK"));
        me.runUntil([] { return Player::session() && Player::waitingForPerson(); });
    } else {
        const auto model = Player::mainModel();
        model->setUserRating(1500);
        if (const auto server =
                std::dynamic_pointer_cast<MyServerManager>(SystemManager::instance()->server())) {
            server->saveGameModelData(*model);
        }
        me.startGame(GameSessionInfoVO::GAME_CHESS2,
                     {SeatSpec{ChessCodes::COLOR_WHITE}, SeatSpec{ChessCodes::COLOR_BLACK, true}});
    }
    for (int i = 2; i < argc; ++i) {
        me.app.advance(7000);  // a moment's thought on the clock
        me.play2(argv[i]);
        me.runUntil(&Player::waitingForPerson);
    }
    const auto clock = [](Colour colour) {
        return Player::session()->getPlayerByColor(colour)->timeSecondsRemainsInt();
    };
    std::cout << "moved " << Player::mainModel()->currentGameModel->engine()->getMovesListString()
              << "\nclocks " << clock(ChessCodes::COLOR_WHITE) << " "
              << clock(ChessCodes::COLOR_BLACK) << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
