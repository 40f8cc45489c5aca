// The relay's promises to the members of a group, and its test mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>

#include "support/HubPeerGroup.hpp"

namespace trivok {
namespace {

using testing::ScriptedPeer;
using Json = nlohmann::json;

std::vector<std::string> codes(const ScriptedPeer& peer) {
    std::vector<std::string> out;
    for (const auto& frame : peer.frames)
        out.push_back(frame.at("code"));
    return out;
}

TEST(Online, RelayAnnouncesArrivalsFirstStampsSendersAndSendsDeparturesLast) {
    auto hub = std::make_shared<relay::RelayHub>(*relay::RelayTestMode::parse("swap:1"));
    ScriptedPeer a(hub);
    ScriptedPeer b(hub);
    a.join("room-1");
    b.join("room-1");
    EXPECT_EQ(codes(a), (std::vector<std::string>{PeerCodes::CONNECTED, PeerCodes::GROUP_JOINED,
                                                  PeerCodes::NEIGHBOR_CONNECT}));
    EXPECT_EQ(a.frames.back().at("peerID"), b.peerID);
    EXPECT_EQ(b.frames.back().at("peerID"), a.peerID);

    // The record claims to come from a; the relay says who really sent it. The second post is
    // held back by the test mode, yet reaches a before b's departure.
    b.post({{"n", 0}, {"id", a.peerID}});
    b.post({{"n", 1}});
    b.leave();
    ASSERT_EQ(a.frames.size(), 6u);
    EXPECT_EQ(a.frames[3].at("peerID"), b.peerID);
    EXPECT_EQ(a.frames[3].at("message").at("n"), 0);
    EXPECT_EQ(a.frames[4].at("message").at("n"), 1);
    EXPECT_EQ(a.frames[5].at("code"), PeerCodes::NEIGHBOR_DISCONNECT);
    EXPECT_EQ(hub->groupCount(), 1u);
    a.leave();
    EXPECT_EQ(hub->groupCount(), 0u);
}

TEST(Online, RelayRefusesJoinsBeyondCapacityAndBadNames) {
    auto hub = std::make_shared<relay::RelayHub>();
    ScriptedPeer first(hub);
    ScriptedPeer second(hub);
    ScriptedPeer third(hub);
    first.join("pair", 2);
    second.join("pair", 3);  // the first member fixed the capacity
    third.join("pair", 3);
    EXPECT_EQ(codes(third).back(), PeerCodes::GROUP_REJECTED);
    EXPECT_EQ(codes(first).back(), PeerCodes::NEIGHBOR_CONNECT);
    second.join("pair", 2);  // already a member
    EXPECT_EQ(codes(second).back(), PeerCodes::GROUP_REJECTED);

    for (const auto& [name, capacity] :
         std::vector<std::pair<std::string, int>>{{"", 2},
                                                  {"has space", 2},
                                                  {"../up", 2},
                                                  {std::string(65, 'a'), 2},
                                                  {"ok", 1},
                                                  {"ok", 4}}) {
        ScriptedPeer peer(hub);
        peer.join(name, capacity);
        EXPECT_EQ(codes(peer).back(), PeerCodes::GROUP_REJECTED) << name << " " << capacity;
    }
    // A post before joining reaches nobody.
    third.post({{"n", 1}});
    EXPECT_EQ(first.postings().size(), 0u);
}

// Passing a post on writes it again, which recurses once per level of nesting: a post nested
// deeper than any record of the game is dropped, and the relay goes on.
TEST(Online, RelayDropsAPostNestedTooDeepAndServesTheNext) {
    auto hub = std::make_shared<relay::RelayHub>();
    ScriptedPeer a(hub);
    ScriptedPeer b(hub);
    a.join("deep");
    b.join("deep");
    const std::size_t levels = 100000;
    a.sendFrame(R"({"op":"post","message":{"n":0,"deep":)" + std::string(levels, '[') +
                std::string(levels, ']') + "}}");
    a.post({{"n", 1}});
    ASSERT_EQ(b.postings().size(), 1u);
    EXPECT_EQ(b.postings()[0].at("n"), 1);
}

// Several hubs on one ordered link, as instances on one Redis: the link keeps the seats and
// puts every event in one order, handed to every hub only when the test pumps it.
class OrderedBus {
  public:
    class End final : public relay::GroupLink {
      public:
        explicit End(OrderedBus& bus) : _bus(bus) {}
        void start(Events events) override { _bus._ends.push_back(std::move(events)); }
        void join(const std::string& group, const std::string& peer, int capacity,
                  std::function<void()> refused) override {
            auto& [cap, members] = _bus._groups[group];
            if (members.empty()) cap = capacity;
            if (static_cast<int>(members.size()) >= cap) {
                _bus._queue.emplace_back([refused] { refused(); });
                return;
            }
            _bus._queue.emplace_back([this, group, peer, others = members] {
                for (auto& end : _bus._ends)
                    end.joined(group, peer, others);
            });
            members.push_back(peer);
        }
        void post(const std::string& group, const std::string& peer,
                  const std::string& text) override {
            _bus._queue.emplace_back([this, group, peer, text] {
                for (auto& end : _bus._ends)
                    end.posted(group, peer, text);
            });
        }
        void leave(const std::string& group, const std::string& peer) override {
            auto& members = _bus._groups[group].second;
            members.erase(std::remove(members.begin(), members.end(), peer), members.end());
            _bus._queue.emplace_back([this, group, peer] {
                for (auto& end : _bus._ends)
                    end.left(group, peer);
            });
        }

      private:
        OrderedBus& _bus;
    };

    void pump() {
        while (!_queue.empty()) {
            auto next = std::move(_queue.front());
            _queue.pop_front();
            next();
        }
    }

  private:
    std::vector<relay::GroupLink::Events> _ends;
    std::map<std::string, std::pair<int, std::vector<std::string>>> _groups;
    std::deque<std::function<void()>> _queue;
};

TEST(Online, RelayHubsOnOneLinkServeOneGroupInTheLinksOrder) {
    OrderedBus bus;
    OrderedBus::End linkA(bus), linkB(bus);
    auto hubA = std::make_shared<relay::RelayHub>();
    auto hubB = std::make_shared<relay::RelayHub>();
    hubA->linkTo(linkA);
    hubB->linkTo(linkB);
    ScriptedPeer a(hubA);
    ScriptedPeer b(hubB);
    ScriptedPeer c(hubA);
    a.join("trio", 3);
    EXPECT_EQ(codes(a).back(), PeerCodes::CONNECTED) << "seated only once the link says so";
    b.post({{"n", -1}});  // not seated anywhere yet: goes nowhere
    b.join("trio", 2);    // the first member fixed the capacity at three
    bus.pump();
    EXPECT_EQ(codes(a), (std::vector<std::string>{PeerCodes::CONNECTED, PeerCodes::GROUP_JOINED,
                                                  PeerCodes::NEIGHBOR_CONNECT}));
    EXPECT_EQ(codes(b), (std::vector<std::string>{PeerCodes::CONNECTED, PeerCodes::GROUP_JOINED,
                                                  PeerCodes::NEIGHBOR_CONNECT}));
    EXPECT_EQ(b.frames.back().at("peerID"), a.peerID);

    // B's posts reach A and C on the other hub in B's order, and B's departure after them; C,
    // seated after the first post, never sees it.
    b.post({{"n", 0}});
    c.join("trio", 3);
    b.post({{"n", 1}});
    b.leave();
    bus.pump();
    const auto postsTo = [](const ScriptedPeer& peer) {
        std::vector<int> out;
        for (const auto& frame : peer.frames)
            if (frame.at("code") == PeerCodes::POSTING) out.push_back(frame.at("message").at("n"));
        return out;
    };
    EXPECT_EQ(postsTo(a), (std::vector<int>{0, 1}));
    EXPECT_EQ(postsTo(c), (std::vector<int>{1}));
    EXPECT_EQ(codes(a).back(), PeerCodes::NEIGHBOR_DISCONNECT);
    EXPECT_EQ(codes(c).back(), PeerCodes::NEIGHBOR_DISCONNECT);
    EXPECT_EQ(c.frames.back().at("peerID"), b.peerID);

    // A fourth is refused while three sit; one that ends before its seat comes gives it back.
    ScriptedPeer d(hubB), e(hubB), f(hubA);
    d.join("trio", 3);
    e.join("trio", 3);
    bus.pump();
    EXPECT_EQ(codes(d)[1], PeerCodes::GROUP_JOINED);
    EXPECT_EQ(codes(e).back(), PeerCodes::GROUP_REJECTED);
    d.leave();
    f.join("trio", 3);
    f.leave();  // before the link seated it
    bus.pump();
    ScriptedPeer g(hubB);
    g.join("trio", 3);
    bus.pump();
    EXPECT_EQ(codes(g).back(), PeerCodes::NEIGHBOR_CONNECT) << "the seat f held is free again";
}

TEST(Online, RelayTestModeReadsItsRules) {
    const auto mode = relay::RelayTestMode::parse("swap:1,3;dup:2;drop:5");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->swap, (std::vector<int>{1, 3}));
    EXPECT_EQ(mode->duplicate, (std::vector<int>{2}));
    EXPECT_EQ(mode->drop, (std::vector<int>{5}));
    for (const char* bad : {"shuffle:1", "swap:x", "swap", "dup:-1", "drop:1,,2"})
        EXPECT_FALSE(relay::RelayTestMode::parse(bad)) << bad;
}

}  // namespace
}  // namespace trivok
