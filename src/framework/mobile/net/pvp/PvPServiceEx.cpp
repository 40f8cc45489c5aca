/*
 * Runs one player's side of a peer room over a relay group, from connecting to leaving, and tells
 * the rest of the program what happens through EVENTS. Notices from the group enter at onNotice; a
 * posting then goes through onPosting, pass and the sender's PeerInbox to deliver, which acts on
 * the kind of message. Outgoing records go through sendMessage, which numbers them with the shared
 * counter that the receivers' inboxes rely on. The room map exists from open until roomDisconnect,
 * and most entry points use its absence as the sign that there is no room. Because a listener may
 * leave the room during a dispatch, several steps look at the state again afterwards. A group lost
 * during a game is joined again within a time limit, while game actions wait in a queue.
 */
#include "framework/mobile/net/pvp/PvPServiceEx.hpp"

#include <algorithm>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;

// Returned by reference so that instance can fill the pointer and resetInstance can empty it.
std::shared_ptr<PvPServiceEx>& slot() {
    static std::shared_ptr<PvPServiceEx> service;
    return service;
}

// A message kind's flag: present and not zero.
bool flag(const Json& record, const char* key) {
    // Peers write their flags as 1, but true and any other non-zero number count too; 0, false,
    // null and the text "1" all read as not set.
    const auto it = record.find(key);
    if (it == record.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    return false;
}

// Reads a whole number from 0 to 1,000,000,000, so it fits an int with room to count on. A missing
// field, 2.5, "7" or -1 gives none, which callers treat as a malformed record.
std::optional<int> intField(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    if (value < 0 || value > 1'000'000'000) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::string> textField(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A name a peer may show: bounded and free of control characters.
bool plainText(const std::string& text, size_t limit) {
    // The limit counts bytes, not characters. The cast matters where char is signed: the bytes of
    // a UTF-8 letter outside ASCII would otherwise be negative and fail as control characters.
    return text.size() <= limit && std::none_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

// The form in which a player travels in a ping. The receiver's readPeerInfo takes the peer id from
// the relay's notice, not from the "peerID" written here.
Json infoJson(const PvPPeerInfo& info) {
    return Json{{"nam", info.nam}, {"img", info.img}, {"rat", info.rat}, {"pla", info.pla},
                {"uid", info.uid}, {"clr", info.clr}, {"key", info.key}, {"peerID", info.peerID}};
}

}  // namespace

std::shared_ptr<PvPServiceEx> PvPServiceEx::instance() {
    if (!slot()) slot() = std::make_shared<PvPServiceEx>();
    return slot();
}

void PvPServiceEx::resetInstance() {
    // Leaving the room first clears the timers and closes the group while the service still
    // exists.
    if (slot()) slot()->roomDisconnect();
    slot().reset();
}

void PvPServiceEx::init(const MobileConfigVO& config) {
    // The first configuration wins and later calls do nothing. A pointer to it is kept, so the
    // configuration must outlive its use here, while the relay address is copied.
    if (_config) return;
    _config = &config;
    _relayUrl = config.cirrusURL;
}

// Opens a room as its host. Outside STATE_READY the call is logged and dropped with no event, so
// the caller must leave the old room first.
void PvPServiceEx::roomCreate(PvPPeerInfo info, const std::string& key, const std::string& roomId,
                              PvPRoomRules rules) {
    if (_state != STATE_READY) {
        Log::error(
            "ERROR! PvPServiceEx :: roomCreate :: State is invalid for this action, state = " +
            _state);
        return;
    }
    // The host's own key is the room's host key, whatever the caller put in the rules.
    rules.hostKey = key;
    open(std::move(info), key, roomId, std::move(rules), ROLE_SERVER);
}

// Joins a room as a client, with the same state rule as roomCreate. The rules should already carry
// the host's key, since onPing compares a peer's claim to be the host with it.
void PvPServiceEx::roomConnect(PvPPeerInfo info, const std::string& key, const std::string& roomId,
                               PvPRoomRules rules) {
    if (_state != STATE_READY) {
        Log::error(
            "ERROR! PvPServiceEx :: roomConnect :: State is invalid for this action, state = " +
            _state);
        return;
    }
    open(std::move(info), key, roomId, std::move(rules), ROLE_CLIENT);
}

void PvPServiceEx::open(PvPPeerInfo info, const std::string& key, const std::string& roomId,
                        PvPRoomRules rules, const char* role) {
    _myRole = role;
    _roomId = roomId;
    _rules = std::move(rules);
    info.key = key;
    _myInfo = info;
    // The room starts with this player alone in it; other seats are filled by onPing once a peer's
    // details pass readPeerInfo.
    _roomMap.emplace();
    (*_roomMap)[key] = info;
    // A client does not know its host yet: the key stays unset until the host's ping arrives.
    _hostKey.reset();
    if (_myRole == ROLE_SERVER) _hostKey = key;
    startConnection();
}

// Clears everything that belongs to one stay in a room, then connects. A rejoin goes through
// connectAgain instead, because the message counter, the seats and the sent log must survive it.
void PvPServiceEx::startConnection() {
    _gameOn = false;
    _locked = false;
    _counter = 0;
    _joined = false;
    _ready.emplace();
    _inboxes.clear();
    _approvals.clear();
    resetRejoin();
    setState(STATE_CONNECTING);
    _group = PeerGroup::make();
    _group->connect(_relayUrl,
                    Callback<const PeerNotice&>(shared_from_this(), &PvPServiceEx::onNotice));
}

void PvPServiceEx::setState(const std::string& state) {
    if (state == _state) return;
    Log::log("PvPServiceEx :: state :: " + _state + " => " + state);
    // Stored before the dispatch, so a listener that reads the state sees the new one. Setting the
    // current state again announces nothing.
    _state = state;
    std::string data = state;
    EVENTS::instance().dispatch(EVENTS::ev_PVP_CHANGESTATUS, data);
}

void PvPServiceEx::onNotice(const PeerNotice& notice) {
    if (notice.code != PeerCodes::POSTING)
        Log::log("PvPServiceEx :: onNetStatus :: " + notice.code);
    if (notice.code == PeerCodes::CONNECTED) {
        onConnected(notice.peerID);
    } else if (notice.code == PeerCodes::GROUP_JOINED) {
        _joined = true;
        // On a rejoin the room is not announced as newly connected. The rejoin ends here only if
        // no seat is still awaited; otherwise the ping of the last missing player ends it.
        if (_rejoining) {
            setState(STATE_ONLINE);
            if (_away.empty()) rejoinComplete();
            return;
        }
        EVENTS::instance().dispatch(EVENTS::ev_PVP_ROOM_CONNECTED);
        setState(STATE_ONLINE);
    } else if (notice.code == PeerCodes::GROUP_REJECTED || notice.code == PeerCodes::CLOSED ||
               notice.code == PeerCodes::FAILED) {
        // The same three notices mean different things by phase: a failed attempt during a rejoin,
        // the start of a rejoin during a game, and the end of the room before or after one.
        if (_rejoining) {
            rejoinAttemptFailed();
        } else if (_gameOn && _roomMap) {
            // The game goes on if the group comes back in time.
            beginRejoin();
        } else {
            // A relay that cannot be reached ends the room like one that closed it.
            connectionFailed();
        }
    } else if (notice.code == PeerCodes::NETWORK_CHANGE) {
        EVENTS::instance().dispatch(EVENTS::ev_PVP_CONNECT_FAIL);
    } else if (notice.code == PeerCodes::NEIGHBOR_CONNECT) {
        onNeighborConnect(notice.peerID);
    } else if (notice.code == PeerCodes::NEIGHBOR_DISCONNECT) {
        onNeighborDisconnect(notice.peerID);
    } else if (notice.code == PeerCodes::POSTING) {
        onPosting(notice);
    }
}

void PvPServiceEx::connectionFailed() {
    // The room is torn down before the event, so a listener finds the service in STATE_READY and
    // may open another room at once.
    roomDisconnect();
    EVENTS::instance().dispatch(EVENTS::ev_PVP_CONNECT_FAIL);
}

// Usable without a running loop, as when the service is reset after the loop has gone; then only
// the fields are cleared.
void PvPServiceEx::resetRejoin() {
    if (Loop::hasMain()) {
        Loop::main().clearTimer(_rejoinTimer);
        Loop::main().clearTimer(_rejoinGiveUpTimer);
    }
    _rejoinTimer = {};
    _rejoinGiveUpTimer = {};
    _rejoining = false;
    _away.clear();
    _unsent.clear();
    _sentLog.clear();
    _lastGameFrom.clear();
}

void PvPServiceEx::closeGroup() {
    _joined = false;
    if (!_group) return;
    _group->close();
    // This can run inside a notice from the group itself, so destroying the group here would pull
    // it from under its own call. It is parked instead and released on a later turn of the loop;
    // the weak pointer covers a service that is gone by then.
    _closedGroups.push_back(std::move(_group));
    if (Loop::hasMain()) {
        Loop::main().post([weak = weak_from_this()] {
            if (const auto self = weak.lock()) self->_closedGroups.clear();
        });
    }
}

// Keeps the seats and marks each one but this player's own as away. The old group is closed, the
// give-up timer is set, and the first new attempt starts at once.
void PvPServiceEx::beginRejoin() {
    Log::warn("PvPServiceEx :: the game's group is lost; joining it again");
    _rejoining = true;
    _rejoinDeadline = Loop::main().now() + REJOIN_LIMIT_MS;
    _away.clear();
    for (const auto& [key, info] : *_roomMap)
        if (key != _myInfo.key) _away.insert(key);
    closeGroup();
    _rejoinGiveUpTimer = Loop::main().setTimeout(
        REJOIN_LIMIT_MS,
        Callback<>(shared_from_this(), [](PvPServiceEx& self) { self.giveUpRejoin(); }));
    EVENTS::instance().dispatch(EVENTS::ev_PVP_RELAY_LOST);
    // A listener of the event above may have left the room, which clears the flag.
    if (_rejoining) connectAgain();
}

void PvPServiceEx::connectAgain() {
    if (!_rejoining || !_roomMap) return;
    setState(STATE_CONNECTING);
    _group = PeerGroup::make();
    _group->connect(_relayUrl,
                    Callback<const PeerNotice&>(shared_from_this(), &PvPServiceEx::onNotice));
}

void PvPServiceEx::rejoinAttemptFailed() {
    closeGroup();
    // An attempt that could not start before the deadline is not scheduled; the give-up timer
    // already running then ends the rejoin.
    if (Loop::main().now() + REJOIN_RETRY_MS >= _rejoinDeadline) return;  // the deadline's own
    Loop::main().clearTimer(_rejoinTimer);
    _rejoinTimer = Loop::main().setTimeout(
        REJOIN_RETRY_MS,
        Callback<>(shared_from_this(), [](PvPServiceEx& self) { self.connectAgain(); }));
}

void PvPServiceEx::rejoinComplete() {
    Log::log("PvPServiceEx :: the game's group is back with every player");
    Loop::main().clearTimer(_rejoinTimer);
    Loop::main().clearTimer(_rejoinGiveUpTimer);
    // Must be cleared before the queue is sent, or sendMessage would put each game action straight
    // back into it.
    _rejoining = false;
    // What was made meanwhile goes out now, in the order it was made.
    std::deque<Json> unsent = std::move(_unsent);
    _unsent.clear();
    for (auto& record : unsent)
        sendMessage(std::move(record));
    EVENTS::instance().dispatch(EVENTS::ev_PVP_RELAY_BACK);
}

void PvPServiceEx::giveUpRejoin() {
    if (!_rejoining || !_roomMap) return;
    int unsent = static_cast<int>(_unsent.size());
    Log::warn("PvPServiceEx :: the game's group did not come back; " + std::to_string(unsent) +
              " game messages were never sent");
    // Copied because the set is cleared before the departures are announced below.
    const std::set<std::string> away = _away;
    Loop::main().clearTimer(_rejoinTimer);
    _rejoining = false;
    _unsent.clear();
    _away.clear();
    closeGroup();
    setState(STATE_READY);
    EVENTS::instance().dispatch(EVENTS::ev_PVP_RELAY_GONE, unsent);
    // The players who did not come back have left, as for any departure.
    for (const std::string& key : away) {
        // A listener may have left the room while handling an earlier departure.
        if (!_roomMap) return;
        const auto info = getPlayerInfo(key);
        if (!info) continue;
        // Taken before forgetPlayer, which erases the seat the details come from.
        PeerDeparture departure{info, _gameOn};
        forgetPlayer(info->peerID);
        EVENTS::instance().dispatch(EVENTS::ev_PVP_OPPONENT_DISCONNECTED, departure);
    }
}

// Repeats the logged game messages numbered above `number`, the last one the returning peer
// reports having. With 4, 6 and 9 in the log and 4 reported, 6 and 9 are repeated; -1 repeats the
// whole log.
void PvPServiceEx::resendAfter(int number) {
    // Collected first, since sendMessage may append to the sent log and drop its oldest entry,
    // which must not happen while the log is being walked.
    std::vector<Json> missed;
    for (const auto& [sent, record] : _sentLog)
        if (sent > number) missed.push_back(record);
    if (!missed.empty())
        Log::log("PvPServiceEx :: sending again " + std::to_string(missed.size()) +
                 " game messages a returning peer lacks");
    for (auto& record : missed)
        sendMessage(std::move(record));
}

void PvPServiceEx::onConnected(const std::string& peerID) {
    if (!_roomMap) return;
    // The relay gives a new id on each connection. It has to be known before joining: sent records
    // are stamped with it, and receivers drop a record whose id differs from the relay's.
    _myPeerID = peerID;
    (*_ready)[peerID] = false;
    _myInfo.peerID = peerID;
    (*_roomMap)[_myInfo.key].peerID = peerID;
    std::string data = peerID;
    EVENTS::instance().dispatch(EVENTS::ev_PVP_SERVER_CONNECTED, data);
    setState(STATE_ENTERING_ROOM);
    _group->join(_roomId, _rules.capacity);
}

void PvPServiceEx::onNeighborConnect(const std::string& peerID) {
    Log::log("PvPServiceEx :: onNeighborConnect :: peerID = " + peerID);
    if (!_roomMap) return;
    // A locked room takes in only a player coming back to its seat after the group was lost.
    if (_locked && _away.empty()) {
        Log::warn("PvPServiceEx :: onNeighborConnect :: room is locked! new player is ignored");
        return;
    }
    // A fresh inbox lets this peer be heard, as pass discards records from senders without one. A
    // newcomer turned away by the lock above therefore stays unheard.
    _inboxes[peerID] = PeerInbox{};
    if (!_gameOn) {
        (*_ready)[peerID] = false;
        std::string data = peerID;
        EVENTS::instance().dispatch(EVENTS::ev_PVP_OPPONENT_CONNECTED, data);
    }
    postPing();
}

void PvPServiceEx::postPing() {
    Json ping{{"ping", 1}, {"key", _myInfo.key}, {_myInfo.key, infoJson(_myInfo)}};
    if (_myRole != ROLE_CLIENT) ping["server"] = infoJson(_myInfo);
    // During a game: the last game message this device has of each player.
    if (_gameOn) ping["got"] = _lastGameFrom;
    // Tells a peer that has just met this device where to take up its numbering. With the counter
    // at 7 the ping itself is number 7, so the peer expects 8 next and does not wait for 0 to 6.
    ping["gmi0"] = _counter;
    sendMessage(std::move(ping));
}

void PvPServiceEx::onNeighborDisconnect(const std::string& peerID) {
    Log::log("PvPServiceEx :: onNeighborDisconnect :: peerID = " + peerID);
    if (!_roomMap) return;
    // Read before the seat is erased. The details are none for a peer whose ping was never
    // accepted.
    PeerDeparture departure{getPlayerInfo(std::nullopt, peerID), _gameOn};
    forgetPlayer(peerID);
    EVENTS::instance().dispatch(EVENTS::ev_PVP_OPPONENT_DISCONNECTED, departure);
}

// Counts this player too, so 1 means that everyone else is gone.
int PvPServiceEx::getRoomPlayersCount() const {
    return _roomMap ? static_cast<int>(_roomMap->size()) : 0;
}

std::optional<PvPPeerInfo> PvPServiceEx::getPlayerInfo(
    const std::optional<std::string>& key, const std::optional<std::string>& peerID) const {
    if (!_roomMap) return std::nullopt;
    if (key) {
        // The key is tried first; when it finds no seat, the search goes on by peer id if one was
        // given.
        if (const auto it = _roomMap->find(*key); it != _roomMap->end()) return it->second;
    }
    if (peerID) {
        for (const auto& [k, info] : *_roomMap)
            if (info.peerID == *peerID) return info;
    }
    return std::nullopt;
}

void PvPServiceEx::lockRoom() {
    Log::log("PvPServiceEx :: lockRoom :: all in!");
    _locked = true;
}

// Frees a peer's seat and its place in the ready list, and replaces the host if the host left.
// Returns false and changes nothing for an unknown peer or for this player.
bool PvPServiceEx::forgetPlayer(const std::string& peerID) {
    const auto info = getPlayerInfo(std::nullopt, peerID);
    if (!info || peerID == _myPeerID) return false;
    Log::log("PvPServiceEx :: forgetPlayer :: key = " + info->key);
    _roomMap->erase(info->key);
    if (_ready) _ready->erase(peerID);
    if (_hostKey == info->key) {
        _hostKey.reset();
        // The listeners pick the successor by filling in the election. The choice counts only if
        // that key still has a seat, and the room is checked again because a listener may have
        // closed it; otherwise the host stays unset.
        HostElection election;
        EVENTS::instance().dispatch(EVENTS::ev_PVP_CHOOSE_NEW_SERVER, election);
        if (_roomMap && election.newServerKey && _roomMap->contains(*election.newServerKey)) {
            _hostKey = election.newServerKey;
            if (_roomMap->at(*_hostKey).peerID == _myPeerID) _myRole = ROLE_SERVER;
        }
    }
    // The one who left may have been the last who was not ready.
    readyCheck(std::nullopt);
    return true;
}

void PvPServiceEx::sendIAmReadyToPlay() {
    if (!_ready) return;
    if ((*_ready)[_myPeerID]) {
        Log::warn("PvPServiceEx :: sendIAmReadyToPlay :: i am already ready");
        return;
    }
    (*_ready)[_myPeerID] = true;
    sendMessage(Json{{"gready", 1}});
    // If this player is the last to become ready, no further message from a peer would prompt the
    // check, so it is run once more after a short delay.
    Loop::main().setTimeout(
        READY_RECHECK_MS,
        Callback<>(shared_from_this(), [](PvPServiceEx& self) { self.readyCheck(std::nullopt); }));
}

// Marks the given peer as ready if it is in the list, then starts the game when no entry is false.
// Called with none, it just looks again.
void PvPServiceEx::readyCheck(const std::optional<std::string>& peerID) {
    if (!_roomMap || !_ready) return;
    if (peerID) {
        if (const auto it = _ready->find(*peerID); it != _ready->end()) it->second = true;
    }
    const bool all =
        std::all_of(_ready->begin(), _ready->end(), [](const auto& entry) { return entry.second; });
    // The start is announced once per room; roomDisconnect clears the mark.
    if (!all || _everyoneReadyGiven) return;
    _everyoneReadyGiven = true;
    _gameOn = true;
    bool data = true;
    EVENTS::instance().dispatch(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY, data);
}

void PvPServiceEx::endGame() {
    if (!_roomMap) return;
    // The first call during a game tells the others and leaves after a delay, so the message has
    // time to go out. A second call, or one with no game running, leaves at once.
    if (_gameOn && !_gameOverSent) {
        _gameOn = false;
        _gameOverSent = true;
        sendMessage(Json{{"gameOver", 1}});
        disconnectLater();
        return;
    }
    _gameOn = false;
    roomDisconnect();
}

// Like endGame, but the others are told that this player gave up. False means there was no room to
// leave.
bool PvPServiceEx::endGameGiveUp() {
    if (!_roomMap) return false;
    _gameOn = false;
    sendMessage(Json{{"igiveup", 1}});
    disconnectLater();
    return true;
}

void PvPServiceEx::disconnectLater() {
    // Replaces a pending departure, so a single timer can end the room.
    Loop::main().clearTimer(_disconnectTimer);
    _disconnectTimer = Loop::main().setTimeout(
        DISCONNECT_DELAY_MS,
        Callback<>(shared_from_this(), [](PvPServiceEx& self) { self.roomDisconnect(); }));
}

void PvPServiceEx::roomDisconnect() {
    Log::log("PvPServiceEx :: dispose!");
    if (Loop::hasMain()) Loop::main().clearTimer(_disconnectTimer);
    _disconnectTimer = {};
    _gameOn = false;
    _gameOverSent = false;
    _everyoneReadyGiven = false;
    _roomMap.reset();
    _hostKey.reset();
    _ready.reset();
    _inboxes.clear();
    _approvals.clear();
    resetRejoin();
    // Assigned directly rather than through setState, so leaving announces no status change.
    _state = STATE_READY;
    closeGroup();
}

// Stamps a record with number, sender and time and posts it to the whole group. Control messages
// such as pings still pass during a rejoin, which could not finish without them. Without a room or
// a joined group the record is dropped and uses up no number.
void PvPServiceEx::sendMessage(Json record) {
    // A game action made while the group is away waits for everyone to be back.
    if (_roomMap && _rejoining && record.contains("a")) {
        Log::log("~~ PVP ~~ : kept until the group is back : " + record.dump());
        _unsent.push_back(std::move(record));
        return;
    }
    if (!_roomMap || !_joined || !_group) return;
    if (record.contains("a")) {
        // Logged before the stamps are added, so a repeated message gets fresh ones. The log is
        // bounded, and the oldest entries go first.
        _sentLog.emplace_back(_counter, record);
        if (_sentLog.size() > SENT_LOG) _sentLog.pop_front();
    }
    const std::int64_t seconds = Loop::main().utcMillis() / 1000;
    auto& random = Loop::main().random();
    record["gmi"] = _counter;
    record["id"] = _myPeerID;
    // The seconds, a dot and the decimals of a random product: 0.042 prints as 0.042000, and
    // dropping its first two characters leaves 042000.
    record["v"] = std::to_string(seconds) + "." +
                  std::to_string(random.next() * random.next() * random.next()).substr(2);
    record["t"] = seconds;
    const std::string text = record.dump();
    Log::log("~~ PVP ~~ : send : " + text);
    _group->post(text);
    // Advanced just for records that were posted. A skipped number would look like a lost message
    // to the receivers and hold back what follows.
    ++_counter;
}

// An empty `approved` leaves out "apr", and the receivers then send no approval back.
void PvPServiceEx::sendGameMessage(const std::string& action, Json payload, Callback<> approved) {
    Json record{{"a", action}, {"p", std::move(payload)}};
    if (!approved.empty()) {
        record["apr"] = 1;
        _approvals[_counter] = std::move(approved);
    }
    sendMessage(std::move(record));
}

void PvPServiceEx::onPosting(const PeerNotice& notice) {
    if (!_roomMap) return;
    Json record = JsonRead::parse(notice.message);
    if (!record.is_object()) return;
    // The relay stamps the real sender; a record that names another is someone's forgery.
    if (textField(record, "id") != notice.peerID) {
        Log::warn("~~ PVP ~~ : a record from " + notice.peerID + " names another sender, dropped");
        return;
    }
    const std::string& sender = notice.peerID;
    // A record that waits or is dropped closes no gap, so there is nothing further to release.
    if (!pass(sender, std::move(record))) return;
    // What came early follows in order, one at a time, while the room stays open.
    while (_roomMap) {
        // Looked up again on each round, because delivering a message can close the room and clear
        // the inboxes.
        const auto inbox = _inboxes.find(sender);
        if (inbox == _inboxes.end()) break;
        auto next = inbox->second.takeDue();
        if (!next) break;
        pass(sender, std::move(*next));
    }
}

// Puts a record through the sender's numbering and delivers it if its turn has come. After number
// 4, number 5 is delivered and 7 waits; once 6 is delivered, the loop in onPosting brings 7 back
// through here. True means delivered.
bool PvPServiceEx::pass(const std::string& sender, Json record) {
    const auto inbox = _inboxes.find(sender);
    if (inbox == _inboxes.end()) return false;
    const auto number = intField(record, "gmi");
    if (!number) return false;
    const auto restartAt = record.contains("gmi0") ? intField(record, "gmi0") : std::nullopt;
    // A restart number that is present but unreadable spoils the record; treating it as absent
    // would leave the receiver waiting for numbers the peer has long passed.
    if (record.contains("gmi0") && !restartAt) return false;
    // Read before offer, which may move the numbering on.
    const int last = inbox->second.lastNumber();
    switch (inbox->second.offer(*number, restartAt, record)) {
        case PeerInbox::Verdict::Dropped:
            if (restartAt)
                Log::warn("~~ PVP ~~ : greGet #" + std::to_string(*number) + " useless ping from " +
                          sender);
            return false;
        case PeerInbox::Verdict::Waiting:
            Log::warn(" NE PO PORYADKY !!!  oppLastGMI=" + std::to_string(last) +
                      ", prishlo messageNumber=" + std::to_string(*number) + ", from=" + sender);
            return false;
        case PeerInbox::Verdict::Deliver:
            deliver(sender, record, *number);
            return true;
    }
    return false;
}

// The first matching kind wins, and a record with none of the flags is a game message. By now its
// number has been used up, so ignoring a "sync" record leaves no gap.
void PvPServiceEx::deliver(const std::string& sender, const Json& record, int number) {
    Log::log("~~ PVP ~~ : get #" + std::to_string(number) + " : " + record.dump());
    auto& bus = EVENTS::instance();
    if (record.contains("sync")) return;
    if (flag(record, "ping")) {
        onPing(sender, record);
    } else if (flag(record, "pong")) {
        // Records reach the whole group, so a pong counts only for the player it names.
        if (textField(record, "forID") == _myPeerID) bus.dispatch(EVENTS::ev_PVP_OPPONENT_READY);
    } else if (flag(record, "gameOver")) {
        forgetPlayer(sender);
        // With just this player left there is no one to play against, so the game ends here as
        // well.
        if (getRoomPlayersCount() < 2) endGame();
    } else if (flag(record, "igiveup")) {
        PeerDeparture departure{getPlayerInfo(std::nullopt, sender), _gameOn};
        forgetPlayer(sender);
        bus.dispatch(EVENTS::ev_PVP_OPPONENT_GIVEUP, departure);
    } else if (flag(record, "gready")) {
        readyCheck(sender);
    } else if (flag(record, "aproved")) {
        const auto approvedNumber = intField(record, "yr_gmi");
        if (textField(record, "from") != _myPeerID || !approvedNumber) return;
        const auto it = _approvals.find(*approvedNumber);
        if (it == _approvals.end()) return;
        // Taken out of the table before it runs: the callback may send messages or leave the room,
        // both of which can change the table. A second approval of the same number finds nothing.
        const Callback<> approved = std::move(it->second);
        _approvals.erase(it);
        approved();
    } else {
        onGameMessage(sender, record, number);
    }
}

// Checks a peer's description of itself before it may take the seat `key`, and returns none at the
// first mismatch. Name, rating and colour are required; picture, "pla" and "uid" may be missing,
// but must be bounded plain texts when present.
std::optional<PvPPeerInfo> PvPServiceEx::readPeerInfo(const std::string& sender, const Json& record,
                                                      const std::string& key) const {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return std::nullopt;
    const Json& entry = *it;
    PvPPeerInfo info;
    const auto clr = intField(entry, "clr");
    const auto rat = intField(entry, "rat");
    const auto nam = textField(entry, "nam");
    if (!clr || !rat || !nam || *rat > MAX_RATING || !plainText(*nam, MAX_NAME))
        return std::nullopt;
    // The key must be the decimal text of the colour, so colour 3 goes with "3" and not "03". The
    // key of this player is refused.
    if (std::to_string(*clr) != key || key == _myInfo.key) return std::nullopt;
    if (std::find(_rules.peerColours.begin(), _rules.peerColours.end(), *clr) ==
        _rules.peerColours.end())
        return std::nullopt;
    for (const char* field : {"img", "pla", "uid"}) {
        const auto found = entry.find(field);
        if (found == entry.end()) continue;
        if (!found->is_string() || !plainText(found->get<std::string>(), MAX_FIELD))
            return std::nullopt;
    }
    // A seat belongs to the first peer that claims it, and a peer plays one seat; a seat away
    // since the group was lost is taken back only by the identity that held it.
    if (const auto held = _roomMap->find(key);
        held != _roomMap->end() && held->second.peerID != sender) {
        if (!_away.contains(key) || textField(entry, "uid").value_or("") != held->second.uid ||
            *nam != held->second.nam)
            return std::nullopt;
    }
    // A peer that already holds a seat may repeat its details but not move to another key.
    const auto mine = getPlayerInfo(std::nullopt, sender);
    if (mine && mine->key != key) return std::nullopt;
    info.nam = *nam;
    info.rat = *rat;
    info.clr = *clr;
    info.img = textField(entry, "img").value_or("");
    info.pla = textField(entry, "pla").value_or("");
    info.uid = textField(entry, "uid").value_or("");
    info.key = key;
    // Comes from the relay's notice, so later lookups by peer id match the sender of the messages.
    info.peerID = sender;
    return info;
}

// Seats the sender or refreshes its details, handles a return after a lost group, and answers with
// a pong. A refused ping gets no answer.
void PvPServiceEx::onPing(const std::string& sender, const Json& record) {
    const auto key = textField(record, "key");
    const auto info = key ? readPeerInfo(sender, record, *key) : std::nullopt;
    if (!info) {
        Log::warn("PvPServiceEx :: ping from " + sender + " refused: " + record.dump());
        return;
    }
    (*_roomMap)[*key] = *info;
    // True for a returning player, whose seat has just received the new peer id.
    if (_away.erase(*key) > 0) {
        Log::log("PvPServiceEx :: " + *key + " is back in the group as " + sender);
        const auto got = record.find("got");
        if (got != record.end() && got->is_object()) {
            // The peer lists the last game message it has from each player by key. No entry for
            // this player means it has none, hence -1 and the whole log.
            const auto mine = intField(*got, _myInfo.key.c_str());
            resendAfter(mine.value_or(-1));
        }
        if (_rejoining && _away.empty() && _joined) rejoinComplete();
    }
    // Only the room's known host may say it is the host.
    if (record.contains("server") && _myRole == ROLE_CLIENT && _rules.hostKey == *key)
        _hostKey = *key;
    std::optional<PvPPeerInfo> data = getPlayerInfo(std::nullopt, sender);
    EVENTS::instance().dispatch(EVENTS::ev_PVP_OPPONENT_INFO, data);
    // Goes to the whole group like any record; "forID" tells the others that it is not for them.
    sendMessage(Json{{"pong", 1}, {"forID", sender}});
}

void PvPServiceEx::onGameMessage(const std::string& sender, const Json& record, int number) {
    PvPMessage message;
    message.senderPeerID = sender;
    // Stays unset for a sender without a seat; its message is still passed on, but not noted in
    // _lastGameFrom.
    if (const auto info = getPlayerInfo(std::nullopt, sender)) message.senderKey = info->key;
    message.messageNumber = number;
    // Sent back as "got" in pings during a game, so this player can learn after a lost group what
    // to repeat.
    if (message.senderKey) _lastGameFrom[*message.senderKey] = number;
    message.needAppove = intField(record, "apr") == 1;
    message.messageAction = textField(record, "a").value_or("");
    const auto payload = record.find("p");
    // Listeners get an object in any case; a missing or differently shaped payload becomes an
    // empty one.
    message.messageData = std::make_shared<const Json>(
        payload != record.end() && payload->is_object() ? *payload : Json::object());
    // Sent before the listeners run, so it confirms arrival and not handling, and it still goes
    // out if a listener leaves the room.
    if (message.needAppove) sendMessage(Json{{"aproved", 1}, {"from", sender}, {"yr_gmi", number}});
    EVENTS::instance().dispatch(EVENTS::ev_PVP_INCOMING, message);
}

}  // namespace trivok
