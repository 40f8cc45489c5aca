#pragma once
// Carries an online game between the two or three devices of one room over a peer group of
// trivok-server's relay. It keeps the room's players by key (the colour as decimal text), the
// host's and the joiners' roles, the ready handshake that starts the game on every device
// together, the end of a game and the departures with the election of a new host, and the
// message layer: an envelope with a per-sender number on every record, the pings that announce
// a player, and in-order delivery of each sender's messages. Everything it learns goes out on
// EVENTS as the PVP_* events. One room at a time.
//
// What a peer says about itself is checked before it counts: a record whose "id" is not the
// relay's stamp is dropped, a ping is taken only for a seat that the room leaves to other people
// and that nobody else holds, and only the room's known host may call itself the host.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/mobile/net/pvp/PeerInbox.hpp"
#include "framework/shared/EventData.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/PeerGroup.hpp"

namespace trivok {

struct MobileConfigVO;

// What the waiting room knows of its room before anyone speaks.
struct PvPRoomRules {
    // The colours the other people of the room may play.
    std::vector<int> peerColours;
    // The host's key as this device knows it: its own on the creator, the creator's on a joiner.
    std::optional<std::string> hostKey;
    // People seats of the room (2 or 3); the relay holds the group to it.
    int capacity = 2;
    // Every colour the room's game form is played with, computer seats included.
    std::vector<int> colours;
};

class PvPServiceEx : public std::enable_shared_from_this<PvPServiceEx> {
  public:
    using Json = nlohmann::json;

    static constexpr const char* ROLE_SERVER = "server";
    static constexpr const char* ROLE_CLIENT = "client";
    static constexpr const char* STATE_READY = "ready";
    static constexpr const char* STATE_CONNECTING = "connecting";
    static constexpr const char* STATE_ENTERING_ROOM = "entering_room";
    static constexpr const char* STATE_ONLINE = "online";

    static constexpr Millis READY_RECHECK_MS = 500;
    static constexpr Millis DISCONNECT_DELAY_MS = 3000;
    static constexpr int MAX_RATING = 100000;
    static constexpr size_t MAX_NAME = 64;
    static constexpr size_t MAX_FIELD = 512;
    // A group lost during a game is joined again for this long, an attempt a second.
    static constexpr Millis REJOIN_LIMIT_MS = 20000;
    static constexpr Millis REJOIN_RETRY_MS = 1000;
    // Game messages kept for a peer that comes back having missed some.
    static constexpr size_t SENT_LOG = 64;

    static std::shared_ptr<PvPServiceEx> instance();
    static void resetInstance();

    // Keeps the relay's address; only the first call counts.
    void init(const MobileConfigVO& config);

    void roomCreate(PvPPeerInfo info, const std::string& key, const std::string& roomId,
                    PvPRoomRules rules);
    void roomConnect(PvPPeerInfo info, const std::string& key, const std::string& roomId,
                     PvPRoomRules rules);
    void roomDisconnect();
    void lockRoom();

    [[nodiscard]] bool isLockedRoom() const { return _locked; }
    [[nodiscard]] int getRoomPlayersCount() const;
    [[nodiscard]] std::optional<PvPPeerInfo> getPlayerInfo(
        const std::optional<std::string>& key, const std::optional<std::string>& peerID = {}) const;
    [[nodiscard]] std::optional<std::string> hostKey() const { return _hostKey; }
    // The colours of the open room's game form; none when no room is open.
    [[nodiscard]] std::vector<int> roomColours() const {
        return _roomMap ? _rules.colours : std::vector<int>{};
    }
    [[nodiscard]] const std::string& myRole() const { return _myRole; }
    [[nodiscard]] const std::string& state() const { return _state; }
    [[nodiscard]] const std::string& myPeerID() const { return _myPeerID; }
    [[nodiscard]] bool isGameOn() const { return _gameOn; }
    [[nodiscard]] bool isRoomOpen() const { return _roomMap.has_value(); }
    // The group was lost during the game and is being joined again.
    [[nodiscard]] bool isRejoining() const { return _rejoining; }
    // Game messages made while the group was away, to be sent once everyone is back.
    [[nodiscard]] size_t unsentCount() const { return _unsent.size(); }

    void sendIAmReadyToPlay();
    void endGame();
    bool endGameGiveUp();
    bool forgetPlayer(const std::string& peerID);

    // Stamps the envelope and posts; nothing without a joined group.
    void sendMessage(Json record);
    // With `approved`, every receiver acknowledges and the first acknowledgement calls it.
    void sendGameMessage(const std::string& action, Json payload, Callback<> approved = {});

  private:
    void open(PvPPeerInfo info, const std::string& key, const std::string& roomId,
              PvPRoomRules rules, const char* role);
    void startConnection();
    void setState(const std::string& state);
    void onNotice(const PeerNotice& notice);
    void onConnected(const std::string& peerID);
    void onNeighborConnect(const std::string& peerID);
    void onNeighborDisconnect(const std::string& peerID);
    void onPosting(const PeerNotice& notice);
    bool pass(const std::string& sender, Json record);
    void deliver(const std::string& sender, const Json& record, int number);
    void onPing(const std::string& sender, const Json& record);
    void onGameMessage(const std::string& sender, const Json& record, int number);
    [[nodiscard]] std::optional<PvPPeerInfo> readPeerInfo(const std::string& sender,
                                                          const Json& record,
                                                          const std::string& key) const;
    void postPing();
    void readyCheck(const std::optional<std::string>& peerID);
    void disconnectLater();
    void connectionFailed();
    void closeGroup();
    void resetRejoin();
    void beginRejoin();
    void connectAgain();
    void rejoinAttemptFailed();
    void rejoinComplete();
    void giveUpRejoin();
    void resendAfter(int number);

    const MobileConfigVO* _config = nullptr;
    std::string _relayUrl;
    std::unique_ptr<PeerGroup> _group;
    // Closed groups, kept to the next loop turn (one may be the group whose notice is running),
    // or to this service's end, which comes while the loop they post to still exists.
    std::vector<std::unique_ptr<PeerGroup>> _closedGroups;
    bool _joined = false;
    std::string _state = STATE_READY;
    std::string _roomId;
    PvPRoomRules _rules;
    std::optional<std::map<std::string, PvPPeerInfo>> _roomMap;
    std::optional<std::string> _hostKey;
    std::optional<std::map<std::string, bool>> _ready;
    std::string _myRole = ROLE_CLIENT;
    std::string _myPeerID;
    PvPPeerInfo _myInfo;
    bool _gameOn = false;
    bool _gameOverSent = false;
    bool _everyoneReadyGiven = false;
    bool _locked = false;
    TimerId _disconnectTimer;
    int _counter = 0;
    std::map<std::string, PeerInbox> _inboxes;
    std::map<int, Callback<>> _approvals;

    // A group lost during a game: the peers' new ids are not known until their pings, so every
    // other seat is away until it announces itself again with the identity it had.
    bool _rejoining = false;
    Millis _rejoinDeadline = 0;
    TimerId _rejoinTimer;
    TimerId _rejoinGiveUpTimer;
    std::set<std::string> _away;
    std::deque<Json> _unsent;
    // This device's last game messages by number, and the last game message delivered from
    // each key: a returning peer says what it has, and what it lacks is sent again.
    std::deque<std::pair<int, Json>> _sentLog;
    std::map<std::string, int> _lastGameFrom;
};

}  // namespace trivok
