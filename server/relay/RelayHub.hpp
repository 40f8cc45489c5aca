#pragma once
// The group relay of trivok-server, without its sockets: members are ordered streams of JSON
// text frames. A member learns its peer id, joins a named group of two or three, hears every
// other member arrive before any of their posts, and receives each post of the others stamped
// with the sender's real id, first in first out per sender; a member's departure reaches the
// others after all of its earlier posts. The first member of a group fixes its capacity; the
// relay refuses members beyond it.
//
// With a GroupLink (GroupLink.hpp) the groups span several instances: every join, post and
// departure goes through the link, and the hub acts on what the link hands back, in its order.
//
// Frames from a member: {"op": "join", "group": name, "max": 2 or 3}, {"op": "post", "message":
// record}. Frames to a member: {"code": notice code, "peerID": id, "message": record}.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GroupLink.hpp"

namespace trivok::relay {

// The relay's test mode: which posts of each sender to each receiver it swaps with the next one,
// sends twice or loses, by their index on that route (0 for the first). Off when all are empty.
struct RelayTestMode {
    std::vector<int> swap;
    std::vector<int> duplicate;
    std::vector<int> drop;
    [[nodiscard]] bool empty() const { return swap.empty() && duplicate.empty() && drop.empty(); }
    // Reads "swap:1,3;dup:2;drop:5"; none for a text that does not fit.
    static std::optional<RelayTestMode> parse(const std::string& text);
};

class RelayHub {
  public:
    using MemberId = std::uint64_t;
    using Send = std::function<void(const std::string& frame)>;

    static constexpr size_t MAX_GROUP_NAME = 64;
    static constexpr int MIN_CAPACITY = 2;
    static constexpr int MAX_CAPACITY = 3;

    explicit RelayHub(RelayTestMode testMode = {}, std::uint64_t seed = std::random_device{}());

    // A new stream: it is told its peer id at once.
    MemberId open(Send send);
    // A frame the member sent; one that does not fit is ignored.
    void receive(MemberId member, const std::string& frame);
    // The stream ended: the member leaves its group.
    void close(MemberId member);
    // From now on the groups are shared through `link`, which must outlive the hub's use.
    void linkTo(GroupLink& link);

    [[nodiscard]] size_t memberCount() const { return _members.size(); }
    [[nodiscard]] size_t groupCount() const { return _groups.size(); }

  private:
    struct Member {
        std::string peerID;
        Send send;
        std::optional<std::string> group;
        // Waiting for the link to seat it.
        bool seating = false;
    };
    struct Group {
        int capacity = MAX_CAPACITY;
        std::vector<MemberId> members;  // in order of arrival
    };
    // One sender's posts to one receiver, for the test mode.
    struct Route {
        int count = 0;
        std::optional<std::string> held;
    };

    void join(MemberId id, Member& member, const std::string& name, int capacity);
    void post(MemberId id, Member& member, const std::string& messageText);
    void leave(MemberId id, Member& member);
    void deliver(MemberId from, MemberId to, const std::string& frame);
    void flushHeld(MemberId from, MemberId to);
    void send(MemberId to, const std::string& frame);
    std::string newPeerID();
    void linkedJoin(const std::string& group, const std::string& peerID,
                    const std::vector<std::string>& others);
    void linkedPost(const std::string& group, const std::string& peerID, const std::string& text);
    void linkedLeave(const std::string& group, const std::string& peerID);

    RelayTestMode _testMode;
    std::mt19937_64 _random;
    MemberId _nextId = 1;
    std::map<MemberId, Member> _members;
    std::map<std::string, Group> _groups;
    std::map<std::pair<MemberId, MemberId>, Route> _routes;
    GroupLink* _link = nullptr;
    std::map<std::string, MemberId> _byPeer;
    // Members that ended while the link was seating them: they leave once seated.
    std::map<std::string, std::string> _abandoned;  // peer id -> group
};

}  // namespace trivok::relay
