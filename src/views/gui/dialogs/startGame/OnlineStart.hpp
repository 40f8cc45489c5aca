#pragma once
// The online half of the new-game dialog: OK on its online screen creates a room on the app
// server with the chosen settings (or joins the room chosen from the list), and a successful
// answer opens the waiting room above the dialog; a failed one says so with a toast. It also
// gives the waiting room its upkeep calls to the app server.

namespace trivok {

class DialogStartGame;
class GameServerRequest;

struct OnlineStart {
    // Installs the dialog's and the waiting room's hooks; run once with the dialog openers.
    static void install();
    static void start(DialogStartGame& dialog);
};

}  // namespace trivok
