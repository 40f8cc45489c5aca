// The lobby's rules, in process on a clock of the test's own: what it accepts, what it refuses,
// and how rooms live and die.

#include "Lobby.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "Md5Hex.hpp"
#include "RemoteConfig.hpp"
#include "RoomStore.hpp"
#include "Router.hpp"

namespace trivok::server {
namespace {

// Shared by the lobby and by md5Signature below, so forms signed here are accepted.
const ServiceSettings KEYS{.signingKey = "key-for-tests", .signingSalt = "salt-tests!"};

// Signs the way the game does, written out here apart from the server's code.
std::string md5Signature(const FormFields& fields) {
    std::vector<std::string> entries;
    // An old signature is left out, so signing a form again gives the same result as signing it
    // the first time.
    for (const auto& [name, value] : fields)
        if (name != "sig") entries.push_back(name + "=" + value);
    // Sorted as whole name=value entries, then joined without separators, with key and salt at the
    // end.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& e : entries)
        text += e;
    return fakes::md5Hex(text + KEYS.signingKey + KEYS.signingSalt);
}

// A lobby on a store in memory with a router in front of it. Time stands still unless a test
// changes now, so rooms age without waiting. Requests go through the router as HTTP ones would,
// signature check included.
class LobbyRules : public ::testing::Test {
  protected:
    // The clock reads now at each call, so a later change takes effect at once. The lobby is built
    // after now and store, which it uses, and is installed in the body, when the router exists.
    LobbyRules() : lobby(store, KEYS, [this] { return now; }) { lobby.install(router); }

    // Takes the form by value: the added fields and the signature stay out of the caller's copy,
    // so one form can be sent again as another user.
    nlohmann::json call(FormFields fields, const std::string& uid = "alice",
                        int* status = nullptr) {
        // emplace leaves a field that is already there, so a uid written in the form wins over the
        // parameter.
        fields.emplace("uid", uid);
        fields.emplace("soc", "gp");
        fields.emplace("mob", "1");
        // Signed last, because the signature covers the fields added above as well.
        fields["sig"] = md5Signature(fields);
        const ServerResponse r = router.route(
            {.method = "POST", .path = Router::ACTIONS_PATH, .fields = fields, .remote = "t"});
        if (status) *status = r.status;
        return nlohmann::json::parse(r.body);
    }

    // With its defaults this form is accepted as it stands, so a test that changes one field knows
    // what a refusal is about.
    static FormFields room(const std::string& gi = "0", const std::string& pm = "2",
                           const std::string& g = "0.5;1;0;0;1") {
        return {{"action", "pvpcreateroom"},
                {"gi", gi},
                {"rc", "Trivok.0123456789abcdef"},
                {"p", ""},
                {"f", "0"},
                {"pm", pm},
                {"pn", "1"},
                {"cr", "1500"},
                {"cu", "embed:avatar_3"},
                {"cp", "gp"},
                {"cd", "alice"},
                {"cn", "Алиса"},
                {"g", g},
                {"lang", "1"}};
    }

    std::int64_t create(const std::string& uid = "alice") {
        const auto answer = call(room(), uid);
        return answer["pvp_connect_result"]["roomID"].get<std::int64_t>();
    }

    nlohmann::json listed(int gi = 0) {
        return call({{"action", "pvpgetlist"}, {"gamei", std::to_string(gi)}})["pvp_rooms"];
    }

    // In seconds; the expiry test moves it in steps of 30.
    std::int64_t now = 1'700'000'000;
    MemoryRoomStore store;
    Lobby lobby;
    Router router;
};

TEST_F(LobbyRules, CreatesListsAndJoinsARoomWithTheGamesAnswerKeys) {
    const auto created = call(room());
    EXPECT_EQ(created["is_mine"], 1);
    const auto& result = created["pvp_connect_result"];
    EXPECT_EQ(result["gameIndex"], 0);
    EXPECT_EQ(result["roomCirrusID"], "Trivok.0123456789abcdef");
    EXPECT_EQ(result["isFast"], 0);
    EXPECT_EQ(result["gameSettings"], "0.5;1;0;0;1");

    const auto rooms = listed();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["ri"], result["roomID"]);
    EXPECT_EQ(rooms[0]["cn"], "Алиса");
    EXPECT_EQ(rooms[0]["ct"], now);
    EXPECT_EQ(rooms[0]["pn"], 1);
    // The room was made for game 0 and does not show in the list of game 1.
    EXPECT_TRUE(listed(1).empty());

    const auto joined = call({{"action", "pvpconnect"},
                              {"gamei", "0"},
                              {"roomid", std::to_string(result["roomID"].get<int>())},
                              {"pnum", "1"},
                              {"password", ""},
                              {"lang", "0"}},
                             "bob");
    EXPECT_EQ(joined["is_mine"], 0);
    EXPECT_EQ(joined["pvp_connect_result"]["roomID"], result["roomID"]);
    EXPECT_TRUE(listed().empty()) << "a full room is no longer offered";
}

TEST_F(LobbyRules, RefusesAStaleJoinSoTwoJoinersNeverClaimOneSeat) {
    auto three = room("1", "3", "0.5;1;0;0;1");
    const auto id = call(three)["pvp_connect_result"]["roomID"].get<std::int64_t>();
    // pnum is the number of players the joiner saw in the list, and the lobby compares it with the
    // number there now.
    const FormFields join{{"action", "pvpconnect"},
                          {"gamei", "1"},
                          {"roomid", std::to_string(id)},
                          {"pnum", "1"},
                          {"password", ""}};
    EXPECT_EQ(call(join, "bob")["is_mine"], 0);
    // Carol sends Bob's count of 1 while the room already holds 2, so her view is out of date and
    // she gets no seat, although one is free.
    const auto stale = call(join, "carol");
    EXPECT_EQ(stale["pvp_connect_result"], "wrong_room");
    ASSERT_EQ(stale["pvp_rooms"].size(), 1u);
    EXPECT_EQ(stale["pvp_rooms"][0]["pn"], 2) << "the refusal carries the fresh list";
    auto fresh = join;
    fresh["pnum"] = "2";
    EXPECT_EQ(call(fresh, "carol")["is_mine"], 0);
    // The right count this time, 3 of 3, so the refusal comes from the room being full.
    fresh["pnum"] = "3";
    EXPECT_EQ(call(fresh, "dave")["pvp_connect_result"], "wrong_room") << "full";
    // An unknown room has an answer of its own, apart from a full or changed one.
    auto gone = join;
    gone["roomid"] = "999";
    EXPECT_EQ(call(gone, "dave")["pvp_connect_result"], "no_room");
}

TEST_F(LobbyRules, OnlyTheCreatorRemovesOrRestoresAndRestoreKeepsTheFormAndSize) {
    const auto id = create();
    int status = 0;
    // Removing and leaving name the room in the field "room"; joining and restoring use "roomid".
    const FormFields kill{{"action", "pvpkillroom"}, {"room", std::to_string(id)}};
    EXPECT_EQ(call(kill, "mallory", &status)["error"], "not_owner");
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_EQ(call(kill)["ok"], 1);
    EXPECT_TRUE(listed().empty());

    // A restore sends the whole creation form again together with the id.
    auto restore = room();
    restore["action"] = "pvprestoreroom";
    restore["roomid"] = std::to_string(id);
    // The room is already removed here, yet its owner is still known, so a stranger cannot bring
    // it back as their own.
    EXPECT_EQ(call(restore, "mallory")["error"], "not_owner");
    // Such a form could create a room of its own; it is refused because it differs from the room
    // stored under this id.
    auto bigger = room("1", "3");
    bigger["action"] = "pvprestoreroom";
    bigger["roomid"] = std::to_string(id);
    EXPECT_EQ(call(bigger, "alice", &status)["error"], "room_changed");
    EXPECT_EQ(status, 400);
    EXPECT_EQ(call(restore)["ok"], 1);
    ASSERT_EQ(listed().size(), 1u) << "a restore brings a removed room back";
    // The room returns under its old id, so an id handed out earlier stays good.
    EXPECT_EQ(listed()[0]["ri"], id);
}

// A seat is given back only by whoever took it: a stranger's leave would reopen a full room for
// a third joiner.
TEST_F(LobbyRules, OnlyAJoinerGivesItsSeatBackAndOnlyOnce) {
    const auto id = create();
    const FormFields join{{"action", "pvpconnect"},
                          {"gamei", "0"},
                          {"roomid", std::to_string(id)},
                          {"pnum", "1"},
                          {"password", ""}};
    // Bob takes the second of two seats, so the room is full and leaves the list. The list below
    // then shows whether a leave really gave a seat back.
    ASSERT_EQ(call(join, "bob")["is_mine"], 0);
    const FormFields leave{{"action", "pvpleaveroom"}, {"room", std::to_string(id)}, {"pnum", "2"}};
    int status = 0;
    EXPECT_EQ(call(leave, "mallory", &status)["error"], "not_member");
    EXPECT_EQ(status, 403);
    EXPECT_TRUE(listed().empty()) << "still full";
    // Answered with ok, unlike a stranger's leave, but the room stays full.
    EXPECT_EQ(call(leave, "alice")["ok"], 1) << "the creator's own leave gives no seat back";
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(call(leave, "bob")["ok"], 1);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0]["pn"], 1);
    // Bob's first leave ended his membership, so a repeat cannot lower the count a second time.
    EXPECT_EQ(call(leave, "bob")["error"], "not_member");
    auto gone = leave;
    gone["room"] = "999";
    EXPECT_EQ(call(gone, "bob", &status)["error"], "no_room");
    EXPECT_EQ(status, 404);
}

TEST_F(LobbyRules, ARoomNotKeptAliveExpiresAfterNinetySeconds) {
    const auto kept = create();
    create("bob");
    auto restore = room();
    restore["action"] = "pvprestoreroom";
    restore["roomid"] = std::to_string(kept);
    // Four steps of 30 s: the kept room is restored well within its 90 s each time, while Bob's
    // goes 120 s without a word and is dropped.
    for (int i = 0; i < 4; ++i) {
        now += 30;
        call(restore);
    }
    const auto rooms = listed();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]["ri"], kept);
    EXPECT_EQ(rooms[0]["ct"], now - 120) << "keeping alive does not make a room new";
}

TEST_F(LobbyRules, RefusesEveryChangedValueAndEveryFieldOutOfRange) {
    // One changed value after signing: the signature no longer holds.
    FormFields fields = room();
    // Signed by hand, since call() would sign after the change and the signature would hold.
    fields.emplace("uid", "alice");
    fields.emplace("soc", "gp");
    fields["sig"] = md5Signature(fields);
    fields["pm"] = "3";
    ServerResponse r = router.route({.method = "POST", .path = "/api", .fields = fields});
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(nlohmann::json::parse(r.body)["error"], "bad_signature");
    // A missing signature gets the same answer as a wrong one.
    fields.erase("sig");
    r = router.route({.method = "POST", .path = "/api", .fields = fields});
    EXPECT_EQ(nlohmann::json::parse(r.body)["error"], "bad_signature");

    struct Case {
        const char* field;
        std::string value;
    };
    // Each case puts one bad value into an otherwise accepted form. Among them are a number too
    // big for 32 bits, addresses of other schemes and byte sequences that are not valid UTF-8. The
    // nan has its own case because comparisons with it are false, so a test for too small or too
    // big would let it pass.
    const std::vector<Case> cases = {
        {"gi", "2"},
        {"gi", "-1"},
        {"gi", "0x1"},
        {"pm", "3"},
        {"pm", "1"},
        {"pn", "0"},
        {"pn", "3"},
        {"f", "2"},
        {"cr", "99999999999"},
        {"rc", ""},
        {"rc", "../../etc"},
        {"cu", "file:///etc/passwd"},
        {"cu", "javascript:alert(1)"},
        {"cu", "http://a b"},
        {"cn", std::string(300, 'x')},
        {"cn", "bad\x01name"},
        {"cn", "\xff\xfe"},
        {"cn", "\xc0\xaf"},          // a slash written long
        {"cn", "\xe0\x80\xaf"},      // the same, longer
        {"cn", "\xed\xa0\x80"},      // half of a surrogate pair
        {"cn", "\xf4\x90\x80\x80"},  // past the last code point
        {"g", "0.5;1;0;0"},
        {"g", "2;1;0;0;1"},
        {"g", "0.5;9;0;0;1"},
        {"g", "0.5;1;0;4;1"},
        {"g", "0.5;1;0;0;4"},
        {"g", "0.5;1;0;1;1"},
        {"g", "nan;1;0;0;1"},
    };
    for (const auto& c : cases) {
        auto bad = room();
        bad[c.field] = c.value;
        int status = 0;
        // call() signs the bad value too, so the signature holds and the refusal comes from the
        // field check.
        const auto answer = call(bad, "alice", &status);
        EXPECT_EQ(status, 400) << c.field << "=" << c.value;
        EXPECT_EQ(answer["error"], "bad_field") << c.field << "=" << c.value;
    }
    // A three-player room's seats add up: two people and one computer.
    EXPECT_EQ(call(room("1", "2", "0.5;1;0;4;1"))["is_mine"], 1);
    // Without the computer the two people leave one of the three seats unfilled.
    EXPECT_EQ(call(room("1", "2", "0.5;1;0;0;1"))["error"], "bad_field");
    // The one room is the accepted three-player one.
    EXPECT_EQ(store.size(), 1u) << "nothing refused was stored";
}

TEST_F(LobbyRules, WithoutKeysRefusesEverySignedAction) {
    MemoryRoomStore otherStore;
    Lobby keyless(otherStore, {}, [] { return std::int64_t(1); });
    Router other;
    keyless.install(other);
    // The form carries no signature, yet the answer is about the keys: their absence is noticed
    // before the signature is looked at.
    const auto r = other.route(
        {.method = "POST", .path = "/api", .fields = {{"action", "pvpgetlist"}, {"gamei", "0"}}});
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(nlohmann::json::parse(r.body)["error"], "no_keys");
}

// The published configuration holds every key of the game's own, with this server's addresses:
// those of the configured public address, else the Host the client used.
TEST(LobbyConfiguration, PublishesEveryBuiltInKeyWithThisServersAddresses) {
    MemoryRoomStore store;
    const auto clock = [] { return std::int64_t{1'767'225'600}; };
    struct Case {
        std::string publicUrl;
        std::string host;
        std::string base;
    };
    // The first case falls back to the Host, the second prefers the public address over it, and in
    // the third the Host is malformed, so no address is published.
    for (const Case& c :
         {Case{"", "192.168.1.20:47123", "http://192.168.1.20:47123"},
          Case{"https://chess.example.org", "10.0.0.5:80", "https://chess.example.org"},
          Case{"", "bad host/\r\n", ""}}) {
        SCOPED_TRACE(c.host);
        ServiceSettings settings = KEYS;
        settings.configVersion = 7;
        settings.publicUrl = c.publicUrl;
        const Lobby lobby(store, settings, clock);
        const auto config = nlohmann::json::parse(lobby.configurationFor(c.host));
        EXPECT_EQ(config["v"], 7);
        EXPECT_EQ(config["gs_leaderboards"]["1"], "local.rating");
        EXPECT_EQ(config["gs_achievements"].size(), 11u);
        EXPECT_FALSE(config["mobile_store_links"]["android"].get<std::string>().empty());
        EXPECT_TRUE(config.contains("social_app_id"));
        // Without a base the whole value is empty, not a bare "/api".
        EXPECT_EQ(config["platform_mobile_url"]["gp"], c.base.empty() ? "" : c.base + "/api");
        EXPECT_EQ(config["platform_mobile_url"]["dg"], c.base.empty() ? "" : c.base + "/api");
        EXPECT_EQ(config["mobile_check_internet_url"], c.base.empty() ? "" : c.base + "/health");
        EXPECT_EQ(config["mobile_check_internet_static_url"],
                  c.base.empty() ? "" : c.base + "/health");
    }
    // The port stays and the final slash goes, so that adding "/api" does not double it. Another
    // scheme or a blank in the address gives no value at all.
    EXPECT_EQ(publicUrlOf("https://chess.example.org:8443/"), "https://chess.example.org:8443");
    EXPECT_EQ(publicUrlOf("ftp://chess.example.org"), std::nullopt);
    EXPECT_EQ(publicUrlOf("http://a b"), std::nullopt);
}

}  // namespace
}  // namespace trivok::server
