// The room service over a real trivok-server: the WebSocket client, the server's relay and its
// test mode, on loopback.

#include <gtest/gtest.h>

#include "framework/core/net/pvp/PvPServiceEx.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EVENTS.hpp"
#include "platform/net/WebSocketPeerGroup.hpp"
#include "server/ServerProcess.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;
constexpr const char* ROOM = "Trivok.over-the-wire";

// A member of the room driven by the test over its own WebSocket.
struct RawPeer {
    // The connect callback captures this, so the peer must stay at one address once it has
    // connected.
    WebSocketPeerGroup group;
    std::vector<PeerNotice> notices;
    std::string peerID;
    int counter = 0;
    std::shared_ptr<int> owner = std::make_shared<int>(0);

    void connect(const std::string& url) {
        group.connect(url, Callback<const PeerNotice&>(owner, [this](const PeerNotice& n) {
                          if (n.code == PeerCodes::CONNECTED) peerID = n.peerID;
                          notices.push_back(n);
                      }));
    }
    void post(Json record) {
        // A record that brings its own gmi leaves the counter alone, so a test can pick a number
        // or use one twice.
        if (!record.contains("gmi")) record["gmi"] = counter++;
        if (!record.contains("id")) record["id"] = peerID;
        group.post(record.dump());
    }
};

class Online : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::installMain(&loop);
        PeerGroup::installFactory([] { return std::make_unique<WebSocketPeerGroup>(); });
        EVENTS::instance().listen(
            EVENTS::ev_PVP_INCOMING, incoming,
            [](std::vector<PvPMessage>& in, std::string_view, PvPMessage& m) { in.push_back(m); });
    }
    void TearDown() override {
        // The service disconnects first, and the loop then gets time to run what that queued,
        // before the socket factory is taken away.
        service->roomDisconnect();
        loop.advance(10);
        PeerGroup::installFactory(nullptr);
    }
    // Runs the loop until `done`, waiting in real time for the sockets' answers.
    bool until(const std::function<bool()>& done) {
        // At most 500 rounds of up to 20 ms each, about 10 s, so a silent server fails the test
        // instead of hanging it. Virtual time moves by 1 ms a round, however long the wait took.
        for (int i = 0; i < 500 && !done(); ++i) {
            loop.waitForPosted(20);
            loop.advance(1);
        }
        return done();
    }
    std::string relayUrl(const fakes::ServerProcess& server) const {
        return "ws://" + server.address + ":" + std::to_string(server.port) + "/relay";
    }

    VirtualLoop loop;
    std::shared_ptr<PvPServiceEx> service = std::make_shared<PvPServiceEx>();
    std::shared_ptr<std::vector<PvPMessage>> incoming = std::make_shared<std::vector<PvPMessage>>();
};

TEST_F(Online, TheServersRelayDeliversSwappedPostsInOrderAndIgnoresForgedSenders) {
    fakes::ServerProcess server({"--relay-test-mode", "swap:1"});
    ASSERT_NE(server.port, 0) << server.firstLine;
    MobileConfigVO config;
    config.cirrusURL = relayUrl(server);
    service->init(config);
    service->roomCreate(PvPPeerInfo{.nam = "Host", .rat = 1300, .clr = 1}, "1", ROOM,
                        PvPRoomRules{{2}, std::nullopt, 2});
    ASSERT_TRUE(until([&] { return service->state() == PvPServiceEx::STATE_ONLINE; }));

    RawPeer rival;
    rival.connect(config.cirrusURL);
    // post() stamps records with peerID, which stays empty until the CONNECTED notice has come.
    ASSERT_TRUE(until([&] { return !rival.peerID.empty(); }));
    rival.group.join(ROOM, 2);
    ASSERT_TRUE(
        until([&] { return service->getRoomPlayersCount() == 1 && rival.notices.size() >= 3; }));
    // The rival introduces itself under key 2 and uses up gmi 0. Its later moves must arrive with
    // that same key as senderKey.
    rival.post({{"ping", 1},
                {"key", "2"},
                {"2", {{"nam", "Rival"}, {"rat", 1500}, {"clr", 2}}},
                {"gmi0", 0}});
    // Post 1 is held by the relay until post 2 has passed.
    rival.post({{"a", "move"}, {"p", {{"n", 1}}}});
    // The moves take gmi 1 and 2 but pass the relay as 2, 1. The loop at the end expects them back
    // in the order of gmi.
    rival.post({{"a", "move"}, {"p", {{"n", 2}}}});
    // This move claims the host's id and the number 3, which the honest move after it carries too.
    // If it were accepted, 99 would turn up in the list.
    rival.post({{"a", "move"}, {"p", {{"n", 99}}}, {"gmi", 3}, {"id", service->myPeerID()}});
    rival.post({{"a", "move"}, {"p", {{"n", 3}}}, {"gmi", 3}});
    ASSERT_TRUE(until([&] { return incoming->size() >= 3; }));
    // A little more waiting lets a surplus fourth message show up before the exact count is
    // checked.
    loop.waitForPosted(100);
    loop.advance(10);
    ASSERT_EQ(incoming->size(), 3u);
    for (int n = 0; n < 3; ++n) {
        // A missing n reads as -1, which equals none of the expected 1, 2 and 3.
        EXPECT_EQ((*incoming)[n].messageData->value("n", -1), n + 1);
        EXPECT_EQ((*incoming)[n].senderKey, "2");
    }

    rival.group.close();
    ASSERT_TRUE(until([&] { return service->getRoomPlayersCount() == 1; }));
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace trivok
