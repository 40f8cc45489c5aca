// The room service and its message layer against the relay's logic: in-order delivery through
// the relay's test mode, forged senders, hostile pings, the ready handshake, departures and the
// host election.

#include <gtest/gtest.h>

#include "framework/core/net/pvp/PvPServiceEx.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/EVENTS.hpp"
#include "support/HubPeerGroup.hpp"

namespace trivok {
namespace {

using testing::HubPeerGroup;
using testing::ScriptedPeer;
using Json = nlohmann::json;

constexpr const char* ROOM = "Trivok.room1";

// What the service said on the bus.
struct Heard {
    // Copied in the order the bus hands them over, so moves() can check delivery order and not
    // just content.
    std::vector<PvPMessage> incoming;
    std::vector<PvPPeerInfo> infos;
    int everyoneReady = 0;
    int connectFails = 0;
    std::vector<PeerDeparture> departures;
    // An input, not a record: the election listener copies it into the event as the answer. Left
    // empty, it names no successor.
    std::optional<std::string> electedKey;
    int elections = 0;
};

// Each test gets its own loop, service and recorder. SetUp installs no peer group factory, so a
// test must call useHub() or install its own before it opens a room.
class Online : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::installMain(&loop);
        config.cirrusURL = "ws://relay.test/relay";
        listen();
    }
    // The service leaves first and the loop then runs on, so that frames still in flight land
    // while the hub and recorder exist. The factory goes last, so the next test can't inherit this
    // one's hub.
    void TearDown() override {
        service->roomDisconnect();
        settle();
        PeerGroup::installFactory(nullptr);
    }

    // The parsed mode is dereferenced unchecked, so testMode must be text that the parser accepts.
    void useHub(const std::string& testMode = "") {
        hub = std::make_shared<relay::RelayHub>(*relay::RelayTestMode::parse(testMode));
        PeerGroup::installFactory(HubPeerGroup::factory(hub));
    }

    // The handlers capture nothing; the bus passes them the recorder as their first argument.
    void listen() {
        auto& bus = EVENTS::instance();
        bus.listen(EVENTS::ev_PVP_INCOMING, heard,
                   [](Heard& h, std::string_view, PvPMessage& m) { h.incoming.push_back(m); });
        bus.listen(EVENTS::ev_PVP_OPPONENT_INFO, heard,
                   [](Heard& h, std::string_view, std::optional<PvPPeerInfo>& info) {
                       // The event carries an optional, and an empty one is not counted as a
                       // player's info.
                       if (info) h.infos.push_back(*info);
                   });
        bus.listen(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY, heard,
                   [](Heard& h) { ++h.everyoneReady; });
        bus.listen(EVENTS::ev_PVP_CONNECT_FAIL, heard, [](Heard& h) { ++h.connectFails; });
        bus.listen(EVENTS::ev_PVP_OPPONENT_DISCONNECTED, heard,
                   [](Heard& h, std::string_view, PeerDeparture& d) { h.departures.push_back(d); });
        bus.listen(EVENTS::ev_PVP_CHOOSE_NEW_SERVER, heard,
                   [](Heard& h, std::string_view, HostElection& e) {
                       ++h.elections;
                       // The listener replies through the event itself, so a test must set
                       // electedKey before the host leaves.
                       e.newServerKey = h.electedKey;
                   });
    }

    // This device creates the room as white; the others may play `peerColours`.
    void create(std::vector<int> peerColours = {2}, int capacity = 2) {
        // Capacity counts this device too: one peer colour goes with 2, two peer colours with 3.
        // The middle rule stays empty because this device creates the room; the joining test
        // passes the creator's key there.
        service->init(config);
        service->roomCreate(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 1}, "1", ROOM,
                            PvPRoomRules{std::move(peerColours), std::nullopt, capacity});
        settle();
    }
    // The 3 does not widen a room made for two, since the relay keeps the capacity its first
    // member fixed. Settling between the two steps lets the arrival reach the service before the
    // ping that claims a colour.
    void join(ScriptedPeer& peer, int colour) {
        peer.join(ROOM, 3);
        settle();
        peer.ping(colour);
        settle();
    }
    // Lets every frame in flight arrive.
    void settle() {
        // Twenty steps of 1 cover frames that need several hops, yet move the clock by only 20.
        // Tests that wait on the ready handshake advance it by 1000 themselves.
        for (int turn = 0; turn < 20; ++turn)
            loop.advance(1);
    }
    // Action and number run together, as in "move1"; a message without "n" shows up as "move-1".
    std::vector<std::string> moves() const {
        std::vector<std::string> out;
        for (const auto& m : heard->incoming)
            out.push_back(m.messageAction + std::to_string(m.messageData->value("n", -1)));
        return out;
    }

    // Declared first and so destroyed last: the service and hub below go away while the loop still
    // exists.
    VirtualLoop loop;
    MobileConfigVO config;
    std::shared_ptr<relay::RelayHub> hub;
    std::shared_ptr<PvPServiceEx> service = std::make_shared<PvPServiceEx>();
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(Online, PostsSwappedByTheRelayAreDeliveredInTheSendersOrder) {
    // The peer's ping is its post 0; the relay swaps posts 1 and 2, so they arrive as 0, 2, 1.
    useHub("swap:1");
    create();
    ScriptedPeer rival(hub);
    join(rival, 2);
    rival.gameMessage("move", {{"n", 1}});
    rival.gameMessage("move", {{"n", 2}});
    settle();
    EXPECT_EQ(moves(), (std::vector<std::string>{"move1", "move2"}));
    ASSERT_EQ(heard->incoming.size(), 2u);
    // Numbering starts at 0 with the ping, so the first move is message 1. It arrived after
    // message 2, which had to wait for it.
    EXPECT_EQ(heard->incoming[0].messageNumber, 1);
    EXPECT_EQ(heard->incoming[0].senderKey, "2");
    EXPECT_EQ(heard->incoming[1].messageNumber, 2);
}

TEST_F(Online, ADuplicateIsDroppedAndLaterGapsStillClose) {
    // Post 0 is the ping. Move 1 comes twice and moves 2 and 3 change places, so the arrivals are
    // 0, 1, 1, 3, 2: the second 1 is dropped and 3 waits for 2.
    useHub("dup:1;swap:2");
    create();
    ScriptedPeer rival(hub);
    join(rival, 2);
    for (int n = 1; n <= 3; ++n)
        rival.gameMessage("move", {{"n", n}});
    settle();
    EXPECT_EQ(moves(), (std::vector<std::string>{"move1", "move2", "move3"}));
}

TEST_F(Online, ARecordNamingAnotherSenderHasNoEffect) {
    useHub();
    create();
    ScriptedPeer rival(hub);
    join(rival, 2);
    // Numbered as the rival's next message, but claiming to be this device's own.
    rival.post({{"a", "move"}, {"p", {{"n", 9}}}, {"gmi", 1}, {"id", service->myPeerID()}});
    // A ping's gmi0 can move the expected number ahead, so a ping under a foreign id must be
    // refused before it touches the numbering.
    rival.post({{"ping", 1}, {"key", "4"}, {"gmi", 1}, {"gmi0", 1}, {"id", "someone-else"}});
    settle();
    EXPECT_TRUE(heard->incoming.empty());
    EXPECT_EQ(service->getRoomPlayersCount(), 2);
    // The numbering was not disturbed: the rival's real message 1 passes.
    rival.counter = 1;
    rival.gameMessage("move", {{"n", 1}});
    settle();
    EXPECT_EQ(moves(), (std::vector<std::string>{"move1"}));
}

TEST_F(Online, PingsThatClaimWhatIsNotTheirsChangeNothing) {
    useHub();
    create({2}, 2);  // white is mine, black is the only seat for another person
    ScriptedPeer rival(hub);
    // Joined at the relay but not yet pinged, the rival holds no seat, which is why the player
    // count below stays at 1.
    rival.join(ROOM, 2);
    settle();
    struct Case {
        const char* what;
        Json info;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"my colour", {{"nam", "X"}, {"rat", 1500}, {"clr", 1}}, "1"},
        {"a colour nobody plays", {{"nam", "X"}, {"rat", 1500}, {"clr", 4}}, "4"},
        {"key and colour differ", {{"nam", "X"}, {"rat", 1500}, {"clr", 2}}, "4"},
        {"rating below zero", {{"nam", "X"}, {"rat", -5}, {"clr", 2}}, "2"},
        {"rating far too high", {{"nam", "X"}, {"rat", 5000000}, {"clr", 2}}, "2"},
        {"rating as text", {{"nam", "X"}, {"rat", "1500"}, {"clr", 2}}, "2"},
        {"name with a control", {{"nam", "X\nY"}, {"rat", 1500}, {"clr", 2}}, "2"},
        {"name far too long", {{"nam", std::string(300, 'a')}, {"rat", 1500}, {"clr", 2}}, "2"},
        {"no name", {{"rat", 1500}, {"clr", 2}}, "2"},
    };
    for (const auto& c : cases) {
        // The info sits under the claimed key, so key and colour can disagree. All cases run
        // against the same service, so anything one of them left behind would fail the next.
        rival.post({{"ping", 1}, {"key", c.key}, {c.key, c.info}, {"gmi0", rival.counter}});
        settle();
        EXPECT_TRUE(heard->infos.empty()) << c.what;
        EXPECT_EQ(service->getRoomPlayersCount(), 1) << c.what;
    }
    // An honest ping from the same peer still gets the seat: the refusals before it do not shut
    // the peer out.
    rival.ping(2, "Rival", 1500);
    settle();
    ASSERT_EQ(heard->infos.size(), 1u);
    EXPECT_EQ(heard->infos[0].nam, "Rival");
    EXPECT_EQ(heard->infos[0].peerID, rival.peerID);

    // A second peer cannot take the seat the first one holds.
    ScriptedPeer intruder(hub);
    intruder.join(ROOM, 2);  // the relay holds the pair to two
    // Checked without settling, because the hub answers a scripted peer within the call.
    EXPECT_EQ(intruder.frames.back().at("code"), PeerCodes::GROUP_REJECTED);
}

TEST_F(Online, ASeatHeldByOnePeerIsNotTakenByAnother) {
    useHub();
    // With three places the relay admits both peers, so it is the service that must refuse the
    // second claim on colour 2.
    create({2, 4}, 3);
    ScriptedPeer first(hub);
    ScriptedPeer second(hub);
    join(first, 2);
    join(second, 2);
    EXPECT_EQ(service->getPlayerInfo(std::string("2"))->peerID, first.peerID);
    // Nor may a peer move to a second seat.
    first.ping(4);
    settle();
    EXPECT_FALSE(service->getPlayerInfo(std::string("4")));
}

TEST_F(Online, EveryoneIsReadyOnceWhenTheLastReadyArrivesSoonAfterMine) {
    useHub();
    create();
    ScriptedPeer rival(hub);
    join(rival, 2);
    service->sendIAmReadyToPlay();
    // My own ready is not enough: the rival has not sent gready yet.
    loop.advance(100);
    EXPECT_EQ(heard->everyoneReady, 0);
    rival.post({{"gready", 1}});
    loop.advance(1000);
    EXPECT_EQ(heard->everyoneReady, 1);
    EXPECT_TRUE(service->isGameOn());
}

TEST_F(Online, APeerLeavingAfterTheLockDoesNotHoldTheStartBack) {
    useHub();
    create({2, 4}, 3);
    ScriptedPeer black(hub);
    ScriptedPeer red(hub);
    join(black, 2);
    join(red, 4);
    service->lockRoom();
    service->sendIAmReadyToPlay();
    black.post({{"gready", 1}});
    loop.advance(1000);
    // Red has a seat but never sends gready, so even 1000 on the clock does not start the game.
    // Its departure removes the last one waited for.
    EXPECT_EQ(heard->everyoneReady, 0);
    red.leave();
    settle();
    EXPECT_EQ(heard->everyoneReady, 1);
    ASSERT_EQ(heard->departures.size(), 1u);
    EXPECT_EQ(heard->departures[0].opponent->clr, 4);
}

TEST_F(Online, OnlyTheKnownHostIsHostAndAnElectedSuccessorTakesOver) {
    useHub();
    service->init(config);
    // This device joins as red a room that white created; black is the other joiner.
    service->roomConnect(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 4}, "4", ROOM,
                         PvPRoomRules{{1, 2}, std::string("1"), 3});
    settle();
    ScriptedPeer host(hub);
    ScriptedPeer black(hub);
    host.join(ROOM, 3);
    black.join(ROOM, 3);
    settle();
    // Black calls itself the host; only white's claim counts.
    black.post({{"ping", 1},
                {"key", "2"},
                {"2", {{"nam", "B"}, {"rat", 1500}, {"clr", 2}}},
                {"server", {{"nam", "B"}, {"rat", 1500}, {"clr", 2}}},
                {"gmi0", black.counter}});
    settle();
    // The rules named "1" as host, so a "server" claim under key "2" is ignored. Black still gets
    // its seat, as the final count of 2 shows.
    EXPECT_FALSE(service->hostKey());
    host.post({{"ping", 1},
               {"key", "1"},
               {"1", {{"nam", "W"}, {"rat", 1500}, {"clr", 1}}},
               {"server", {{"nam", "W"}, {"rat", 1500}, {"clr", 1}}},
               {"gmi0", host.counter}});
    settle();
    EXPECT_EQ(service->hostKey(), "1");
    EXPECT_EQ(service->myRole(), PvPServiceEx::ROLE_CLIENT);

    // Set before the host leaves, since the listener reads it while the election event is being
    // handled.
    heard->electedKey = "4";
    host.leave();
    settle();
    EXPECT_EQ(heard->elections, 1);
    EXPECT_EQ(service->hostKey(), "4");
    EXPECT_EQ(service->myRole(), PvPServiceEx::ROLE_SERVER);
    EXPECT_EQ(service->getRoomPlayersCount(), 2);
}

TEST_F(Online, AnUnreachableRelayFailsTheRoomAndANewOneMayOpen) {
    PeerGroup::installFactory(
        [] { return std::make_unique<HubPeerGroup>(std::make_shared<relay::RelayHub>(), false); });
    create();
    EXPECT_EQ(heard->connectFails, 1);
    // A failed connection leads back to the ready state, so the second roomCreate below needs no
    // new init.
    EXPECT_EQ(service->state(), PvPServiceEx::STATE_READY);
    EXPECT_FALSE(service->isRoomOpen());
    useHub();
    service->roomCreate(PvPPeerInfo{.nam = "Me", .rat = 1200, .clr = 1}, "1", ROOM,
                        PvPRoomRules{{2}, std::nullopt, 2});
    settle();
    EXPECT_EQ(service->state(), PvPServiceEx::STATE_ONLINE);
}

TEST_F(Online, AcknowledgementsCallBackOnceAndTheEndClosesTheRoom) {
    useHub();
    create();
    ScriptedPeer rival(hub);
    join(rival, 2);
    int approved = 0;
    auto owner = std::make_shared<int>(0);
    service->sendGameMessage("move", Json{{"i", 1}},
                             Callback<>(owner, [&approved] { ++approved; }));
    settle();
    const Json sent = rival.postings().back();
    // Passing a callback marks the message with apr, asking the receiver to acknowledge it by its
    // gmi.
    EXPECT_EQ(sent.at("apr"), 1);
    // Both copies name the same message; the first uses up the callback, so the second finds
    // nothing to call.
    for (int copy = 0; copy < 2; ++copy)
        rival.post({{"aproved", 1}, {"from", service->myPeerID()}, {"yr_gmi", sent.at("gmi")}});
    settle();
    EXPECT_EQ(approved, 1);

    // Before everyone is ready the end closes at once and tells nobody.
    const size_t before = rival.postings().size();
    service->endGame();
    EXPECT_FALSE(service->isRoomOpen());
    EXPECT_EQ(rival.postings().size(), before);
    // With the room already closed there is no game left to give up, hence false.
    EXPECT_FALSE(service->endGameGiveUp());
}

TEST_F(Online, TheGapBufferIsCappedAndDrainsWithoutRecursion) {
    PeerInbox inbox;
    EXPECT_EQ(inbox.offer(0, 0, Json{}), PeerInbox::Verdict::Deliver);
    // Message 1 is missing, so 2 to 301 all have to wait. The buffer keeps the first 256, numbers
    // 2 to 257, and turns away the other 44.
    for (int n = 2; n < 2 + 300; ++n)
        inbox.offer(n, std::nullopt, Json{{"n", n}});
    EXPECT_EQ(inbox.waiting(), PeerInbox::MAX_WAITING);
    EXPECT_EQ(inbox.offer(1, std::nullopt, Json{}), PeerInbox::Verdict::Deliver);
    int drained = 0;
    // Closing the gap delivers only message 1; the caller then fetches the waiting ones. Offering
    // each one back advances the last number, which makes the next one due, so a long run costs a
    // loop and not stack depth.
    while (auto next = inbox.takeDue()) {
        EXPECT_EQ(inbox.offer(next->at("n"), std::nullopt, *next), PeerInbox::Verdict::Deliver);
        ++drained;
    }
    EXPECT_EQ(drained, 256);
    // A ping that is not ahead is dropped; one that is ahead moves past the lost messages.
    EXPECT_EQ(inbox.offer(100, 100, Json{}), PeerInbox::Verdict::Dropped);
    // The last number is 257 here, so 100 was behind it, while 400 skips 258 to 399 without
    // waiting for them.
    EXPECT_EQ(inbox.offer(400, 400, Json{}), PeerInbox::Verdict::Deliver);
    EXPECT_EQ(inbox.lastNumber(), 400);
}

}  // namespace
}  // namespace trivok
