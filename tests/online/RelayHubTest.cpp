// The relay's promises to the members of a group, and its test mode.

#include <gtest/gtest.h>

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
