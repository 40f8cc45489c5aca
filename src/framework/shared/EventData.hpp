#pragma once
// The records that travel on the global event bus with the game-flow events. A handler reads
// them during its call and keeps nothing; the out-records (menu parameters, host election, seat
// departure) are written by a listener for the sender to read when dispatch returns.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/loop/Callback.hpp"
#include "platform/numbers/Point.hpp"

namespace trivok {

class GameSessionInfoVO;
class PlayerInfo;
struct PvPGameData;

// A touch on a board: the point in the board's own frame and the cell's column and row; the cell
// index is cellY times the board's width plus cellX.
struct FieldMouseDownInfo {
    Point p;
    int cellX = 0;
    int cellY = 0;
};

// Marks the from and to cells of the last n moves; 0 clears the marks.
struct LastMoveMark {
    int n = 0;
};

struct CellPoint {
    int x = 0;  // column
    int y = 0;  // row
};

// A selected piece and the cells of the engine's field it may move to.
struct MoveSelection {
    CellPoint point;
    std::vector<int> moveTo;
};

// The hinted move's from and to cells of the engine's field.
struct HintMove {
    int i = 0;
    int j = 0;
};

// A seat's clock text to redraw.
struct ClockRedraw {
    int c = 0;
    std::optional<std::string> t;
};

struct ToastRequest {
    std::string text;
    int timeMs = 0;
};

// A message in the bottom panel with a button; timeMs 0 has no count-down. Without text it
// closes the message now shown as if its button had been pressed.
struct BottomMessageRequest {
    std::optional<std::string> text;
    std::string button;
    int timeMs = 0;
    Callback<> callback;
};

// Sent empty before the in-game menu opens; the game flow writes whether the game is online
// and, for a game at this device, that it is now paused.
struct GameMenuParams {
    std::optional<bool> isPvP;
    std::optional<bool> isPause;
};

// A menu's action; the listener runs eventCallback once the action has completed.
struct MenuAction {
    Callback<> eventCallback;
};

// What a room knows of a peer; the game flow reads only its colour.
struct PvPPeerInfo {
    std::string nam;
    std::string img;
    int rat = 0;
    std::string pla;
    std::string uid;
    int clr = 0;
    std::string key;  // the room key: the colour as decimal text
    std::string peerID;
};

// A delivered game message of the room.
struct PvPMessage {
    std::string senderPeerID;
    std::optional<std::string> senderKey;  // none when the sender is not in the room
    int messageNumber = 0;
    bool needAppove = false;
    std::string messageAction;  // "gameinit", "move", "tout", "confirm"
    std::shared_ptr<const nlohmann::json> messageData;
};

// A peer that left or gave up; game tells that the online game was on.
struct PeerDeparture {
    std::optional<PvPPeerInfo> opponent;
    bool game = false;
};

// Sent empty when the room's host left; a listener writes the room key of the new host.
struct HostElection {
    std::optional<std::string> newServerKey;
};

// Sent when a seat's device left the game; a listener that takes the departure over writes
// itself into processed.
struct SeatDeparture {
    const void* processed = nullptr;
    std::shared_ptr<PlayerInfo> player;
};

// A remote player's move: from and to cells, the promotion piece code, and the mover's whole
// seconds left after it (-1 without a clock).
struct EnemyMove {
    int i = 0;
    int j = 0;
    int p = 0;
    int t = -1;
};

}  // namespace trivok
