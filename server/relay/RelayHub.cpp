/*
 * Seats members in small groups and turns their JSON frames into notices and posts for one
 * another. Calls come in through open, receive and close; receive parses a frame and passes it to
 * join or post. Without a link these change the groups and send to the others directly. With one,
 * joins, posts and departures are handed to it, and the linked methods tell the members here once
 * it hands them back. The code takes no lock, so calls and link callbacks must not overlap.
 */
#include "RelayHub.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/JsonDepth.hpp"

namespace trivok::relay {
namespace {

using Json = nlohmann::json;

constexpr const char* CONNECTED = "NetConnection.Connect.Success";
constexpr const char* GROUP_JOINED = "NetGroup.Connect.Success";
constexpr const char* GROUP_REJECTED = "NetGroup.Connect.Rejected";
constexpr const char* NEIGHBOR_CONNECT = "NetGroup.Neighbor.Connect";
constexpr const char* NEIGHBOR_DISCONNECT = "NetGroup.Neighbor.Disconnect";
constexpr const char* POSTING = "NetGroup.Posting.Notify";

// A frame without a peer id leaves the key out, as in {"code":"NetGroup.Connect.Success"}.
std::string notice(const char* code, const std::string& peerID = {}) {
    Json frame{{"code", code}};
    if (!peerID.empty()) frame["peerID"] = peerID;
    return frame.dump();
}

bool plainGroupName(const std::string& name) {
    return !name.empty() && name.size() <= RelayHub::MAX_GROUP_NAME &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
           });
}

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// For example "swap:1,3;dup:2" gives swap {1, 3} and duplicate {2}. An empty text gives an empty
// mode, while a rule without a colon or with another kind gives none.
std::optional<RelayTestMode> RelayTestMode::parse(const std::string& text) {
    RelayTestMode mode;
    std::stringstream rules(text);
    std::string rule;
    while (std::getline(rules, rule, ';')) {
        const size_t colon = rule.find(':');
        if (colon == std::string::npos) return std::nullopt;
        const std::string kind = rule.substr(0, colon);
        std::vector<int>* list = kind == "swap"   ? &mode.swap
                                 : kind == "dup"  ? &mode.duplicate
                                 : kind == "drop" ? &mode.drop
                                                  : nullptr;
        if (!list) return std::nullopt;
        std::stringstream indices(rule.substr(colon + 1));
        std::string index;
        while (std::getline(indices, index, ',')) {
            // Six digits at most keep the value at 999999 or below, so std::stoi cannot overflow.
            // An empty index, as in "1,,2", fails the whole text.
            if (index.empty() || index.size() > 6 ||
                !std::all_of(index.begin(), index.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            list->push_back(std::stoi(index));
        }
    }
    return mode;
}

// The seed fixes the sequence of peer ids, so a fixed seed repeats them from run to run.
RelayHub::RelayHub(RelayTestMode testMode, std::uint64_t seed)
    : _testMode(std::move(testMode)), _random(seed) {}

std::string RelayHub::newPeerID() {
    static constexpr char digits[] = "0123456789abcdef";
    for (;;) {
        std::string id;
        for (int i = 0; i < 32; ++i)
            id.push_back(digits[_random() % 16]);
        // Draws again while an open member has the same id, since _byPeer maps each peer id to one
        // member.
        if (!_byPeer.contains(id)) return id;
    }
}

RelayHub::MemberId RelayHub::open(Send send) {
    // Ids count up and are not reused, so a late callback holding an old id finds no member
    // instead of a newer one.
    const MemberId id = _nextId++;
    Member& member = _members[id];
    member.peerID = newPeerID();
    _byPeer[member.peerID] = id;
    member.send = std::move(send);
    // The first frame goes out before the caller has the returned id, so the send function must
    // already work by itself.
    member.send(notice(CONNECTED, member.peerID));
    return id;
}

void RelayHub::receive(MemberId id, const std::string& text) {
    const auto it = _members.find(id);
    if (it == _members.end()) return;
    const Json frame = parseShallowJson(text);
    if (!frame.is_object()) return;
    const auto op = frame.find("op");
    if (op == frame.end() || !op->is_string()) return;
    if (*op == "join") {
        const auto group = frame.find("group");
        const auto capacity = frame.find("max");
        if (group == frame.end() || !group->is_string() || capacity == frame.end() ||
            !capacity->is_number_integer()) {
            // Unlike other frames that do not fit, a malformed join is answered.
            it->second.send(notice(GROUP_REJECTED));
            return;
        }
        join(id, it->second, group->get<std::string>(), capacity->get<int>());
    } else if (*op == "post") {
        const auto message = frame.find("message");
        if (message == frame.end() || !message->is_object()) return;
        post(id, it->second, message->dump());
    }
}

void RelayHub::join(MemberId id, Member& member, const std::string& name, int capacity) {
    // A member has one group at a time. While it waits for the link its group is already set, so a
    // second join is refused then too and the first stays in force.
    if (member.group || !plainGroupName(name) || capacity < MIN_CAPACITY ||
        capacity > MAX_CAPACITY) {
        member.send(notice(GROUP_REJECTED));
        return;
    }
    if (_link) {
        member.group = name;
        member.seating = true;
        // The refusal may come after the member has closed, so the callback keeps its id and peer
        // id and looks it up again. A refused peer has no seat to give back, hence the erase from
        // _abandoned.
        _link->join(name, member.peerID, capacity, [this, id, peerID = member.peerID] {
            _abandoned.erase(peerID);
            const auto it = _members.find(id);
            if (it == _members.end() || !it->second.seating) return;
            it->second.seating = false;
            it->second.group.reset();
            it->second.send(notice(GROUP_REJECTED));
        });
        return;
    }
    auto [it, created] = _groups.try_emplace(name);
    Group& group = it->second;
    // Later joins do not change the capacity: if the first asked for 2 and the third member asks
    // for 3, the third is refused.
    if (created) group.capacity = capacity;
    if (static_cast<int>(group.members.size()) >= group.capacity) {
        member.send(notice(GROUP_REJECTED));
        return;
    }
    member.group = name;
    member.send(notice(GROUP_JOINED));
    // Both sides hear of the arrival before either can post to the other: every frame of a
    // stream goes out in the order it was queued here.
    for (const MemberId other : group.members) {
        member.send(notice(NEIGHBOR_CONNECT, _members.at(other).peerID));
        send(other, notice(NEIGHBOR_CONNECT, member.peerID));
    }
    group.members.push_back(id);
}

void RelayHub::post(MemberId id, Member& member, const std::string& messageText) {
    if (!member.group || member.seating) return;
    if (_link) return _link->post(*member.group, member.peerID, messageText);
    const Group& group = _groups.at(*member.group);
    // The frame can be joined as plain text because the peer id is hex digits and messageText is
    // already dumped JSON.
    const std::string frame = R"({"code":")" + std::string(POSTING) + R"(","peerID":")" +
                              member.peerID + R"(","message":)" + messageText + "}";
    for (const MemberId other : group.members)
        if (other != id) deliver(id, other, frame);
}

// With swap {1}, posts 0, 1, 2 arrive as 0, 2, 1: post 1 is held and goes out right after post 2.
// Drop is checked first, so a dropped post does not release a held one. If a post is already held,
// the next one is sent even when its own index is in swap.
void RelayHub::deliver(MemberId from, MemberId to, const std::string& frame) {
    if (_testMode.empty()) {
        send(to, frame);
        return;
    }
    Route& route = _routes[{from, to}];
    const int index = route.count++;
    if (contains(_testMode.drop, index)) return;
    if (contains(_testMode.swap, index) && !route.held) {
        route.held = frame;
        return;
    }
    send(to, frame);
    if (contains(_testMode.duplicate, index)) send(to, frame);
    flushHeld(from, to);
}

void RelayHub::flushHeld(MemberId from, MemberId to) {
    const auto it = _routes.find({from, to});
    if (it == _routes.end() || !it->second.held) return;
    const std::string held = std::move(*it->second.held);
    it->second.held.reset();
    send(to, held);
}

// Callers are often looping over a group's members here, so a send function must not close a
// member before it returns.
void RelayHub::send(MemberId to, const std::string& frame) {
    const auto it = _members.find(to);
    if (it != _members.end()) it->second.send(frame);
}

void RelayHub::close(MemberId id) {
    const auto it = _members.find(id);
    if (it == _members.end()) return;
    // Leaving comes first: it still needs the peer id, and the routes for posts held back for the
    // others.
    leave(id, it->second);
    for (auto route = _routes.begin(); route != _routes.end();)
        route = route->first.first == id || route->first.second == id ? _routes.erase(route)
                                                                      : std::next(route);
    _byPeer.erase(it->second.peerID);
    _members.erase(it);
}

void RelayHub::leave(MemberId id, Member& member) {
    if (!member.group) return;
    if (_link && member.seating) {
        // The link may still seat this peer, so its departure is noted until linkedJoin can pass
        // it on or the refusal clears it.
        _abandoned[member.peerID] = *member.group;
        member.group.reset();
        return;
    }
    const auto groupIt = _groups.find(*member.group);
    if (_link) {
        // The others hear of it when the link hands the departure back, after every earlier post.
        _link->leave(*member.group, member.peerID);
        member.group.reset();
        if (groupIt == _groups.end()) return;
        auto& members = groupIt->second.members;
        // The id must go now, because close erases the member next and linkedPost looks up every
        // listed id with at(), which throws for a missing one.
        members.erase(std::remove(members.begin(), members.end(), id), members.end());
        if (members.empty()) _groups.erase(groupIt);
        return;
    }
    member.group.reset();
    if (groupIt == _groups.end()) return;
    auto& members = groupIt->second.members;
    members.erase(std::remove(members.begin(), members.end(), id), members.end());
    for (const MemberId other : members) {
        // A post the test mode still holds goes before the departure, like every earlier post.
        flushHeld(id, other);
        send(other, notice(NEIGHBOR_DISCONNECT, member.peerID));
    }
    if (members.empty()) _groups.erase(groupIt);
}

// Link it before anyone joins, since seats taken earlier are not announced to the link. Posts
// through the link bypass deliver, so the test mode does not touch them.
void RelayHub::linkTo(GroupLink& link) {
    _link = &link;
    link.start(
        {.joined =
             [this](const std::string& group, const std::string& peerID,
                    const std::vector<std::string>& others) { linkedJoin(group, peerID, others); },
         .posted = [this](const std::string& group, const std::string& peerID,
                          const std::string& text) { linkedPost(group, peerID, text); },
         .left = [this](const std::string& group,
                        const std::string& peerID) { linkedLeave(group, peerID); }});
}

void RelayHub::linkedJoin(const std::string& name, const std::string& peerID,
                          const std::vector<std::string>& others) {
    if (const auto gone = _abandoned.find(peerID); gone != _abandoned.end()) {
        _abandoned.erase(gone);
        // The peer closed while waiting, so its seat is given back at once. Members here still
        // hear the arrival below, and the departure when the link returns it.
        _link->leave(name, peerID);
    }
    std::optional<MemberId> arriving;
    if (const auto it = _byPeer.find(peerID); it != _byPeer.end()) {
        Member& member = _members.at(it->second);
        if (member.seating && member.group == name) {
            member.seating = false;
            arriving = it->second;
            member.send(notice(GROUP_JOINED));
            for (const std::string& other : others)
                member.send(notice(NEIGHBOR_CONNECT, other));
        }
    }
    const auto groupIt = _groups.find(name);
    if (groupIt != _groups.end())
        for (const MemberId other : groupIt->second.members)
            send(other, notice(NEIGHBOR_CONNECT, peerID));
    // Added after the loop so the newcomer is not told of itself. This list holds only members of
    // this hub, and its capacity is unused because the link was given the number.
    if (arriving) _groups[name].members.push_back(*arriving);
}

void RelayHub::linkedPost(const std::string& name, const std::string& peerID,
                          const std::string& text) {
    const auto groupIt = _groups.find(name);
    if (groupIt == _groups.end()) return;
    const std::string frame = R"({"code":")" + std::string(POSTING) + R"(","peerID":")" + peerID +
                              R"(","message":)" + text + "}";
    // The sender is skipped by peer id, as it may belong to another instance and have no MemberId
    // here.
    for (const MemberId other : groupIt->second.members)
        if (_members.at(other).peerID != peerID) send(other, frame);
}

// A departing member of this hub was already taken off the list in leave, so only the others are
// told.
void RelayHub::linkedLeave(const std::string& name, const std::string& peerID) {
    const auto groupIt = _groups.find(name);
    if (groupIt == _groups.end()) return;
    for (const MemberId other : groupIt->second.members)
        send(other, notice(NEIGHBOR_DISCONNECT, peerID));
}

}  // namespace trivok::relay
