// A player at the real program who is cut off mid-game: it starts the program on a data folder,
// goes on with an offered game or starts a rated five-minute game against the computer, makes
// its moves and says so, then waits to be killed.
//
//   trivok_killed_game_player DATA_FOLDER MOVE...     (moves such as e2-e4)

#include <iostream>
#include <thread>

#include "journeys/Journey.hpp"
#include "model/net/MyServerManager.hpp"
#include "views/gui/dialogs/restore/DialogRestoreGame.hpp"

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
                     {SeatSpec{GConfig::COLOR_WHITE}, SeatSpec{GConfig::COLOR_BLACK, true}});
    }
    for (int i = 2; i < argc; ++i) {
        me.app.advance(7000);  // a moment's thought on the clock
        me.play2(argv[i]);
        me.runUntil(&Player::waitingForPerson);
    }
    std::cout << "moved " << Player::mainModel()->currentGameModel->engine()->getMovesListString()
              << std::endl;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
