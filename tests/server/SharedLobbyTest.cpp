// Two trivok-server programs on one redis-server serve one lobby: what one does, the other sees,
// and no interleaving of their requests breaks a room. Also the lobby's caps and its refusals,
// against either store.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "FormCodec.hpp"
#include "Md5Hex.hpp"
#include "RawHttp.hpp"
#include "RedisProcess.hpp"
#include "ServerProcess.hpp"

namespace trivok {
namespace {

using server::FormFields;
using Clock = std::chrono::steady_clock;

constexpr const char* KEY = "shared-key-12";
constexpr const char* SALT = "shared-salt";

// One file per test, since the tests run side by side.
std::string keysFile() {
    const std::string path = ::testing::TempDir() + "/keys-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".json";
    FILE* file = std::fopen(path.c_str(), "w");
    std::fprintf(file, R"({"signing_key":"%s","signing_salt":"%s"})", KEY, SALT);
    std::fclose(file);
    ::chmod(path.c_str(), 0600);
    return path;
}

struct Answer {
    int status = 0;
    nlohmann::json body;
    // One entry of the answer, null when it has none (or the answer is no JSON object).
    [[nodiscard]] nlohmann::json at(const char* key) const {
        return body.is_object() && body.contains(key) ? body[key] : nlohmann::json();
    }
};

// One signed lobby request on a connection of its own, signed the way the game signs.
Answer call(uint16_t port, FormFields fields, const std::string& uid) {
    fields.emplace("uid", uid);
    fields.emplace("soc", "gp");
    std::string text;
    for (const auto& [name, value] : fields)
        text += name + "=" + value;
    fields["sig"] = fakes::md5Hex(text + KEY + SALT);
    const std::string raw =
        fakes::rawExchange(port, fakes::postRequest(server::encodeForm(fields)));
    return {fakes::statusOf(raw), nlohmann::json::parse(fakes::bodyOf(raw), nullptr, false)};
}

FormFields roomFields(int seats, const std::string& action = "pvpcreateroom") {
    return {{"action", action},
            {"gi", seats == 3 ? "1" : "0"},
            {"rc", "Trivok.shared"},
            {"p", ""},
            {"f", "0"},
            {"pm", std::to_string(seats)},
            {"pn", "1"},
            {"cr", "1500"},
            {"cu", "embed:avatar_1"},
            {"cp", "gp"},
            {"cd", "alice"},
            {"cn", "Alice"},
            {"g", "0.5;1;0;0;1"}};
}

std::int64_t create(uint16_t port, int seats, const std::string& uid = "alice") {
    const Answer a = call(port, roomFields(seats), uid);
    return a.body.is_object() && a.at("pvp_connect_result").is_object()
               ? a.at("pvp_connect_result")["roomID"].get<std::int64_t>()
               : -1;
}

Answer join(uint16_t port, std::int64_t id, int seats, int listed, const std::string& uid) {
    return call(port,
                {{"action", "pvpconnect"},
                 {"gamei", seats == 3 ? "1" : "0"},
                 {"roomid", std::to_string(id)},
                 {"pnum", std::to_string(listed)},
                 {"password", ""}},
                uid);
}

bool joined(const Answer& a) {
    return a.status == 200 && a.body.is_object() && a.at("pvp_connect_result").is_object();
}

// The listed count of room `id`, or -1 while it is not listed.
int listedCount(uint16_t port, std::int64_t id, int seats) {
    const Answer a =
        call(port, {{"action", "pvpgetlist"}, {"gamei", seats == 3 ? "1" : "0"}}, "lister");
    if (!a.body.is_object()) return -1;
    for (const auto& room : a.at("pvp_rooms"))
        if (room["ri"] == id) return room["pn"].get<int>();
    return -1;
}

// Polls until `count` is what `port` lists for the room; another instance's change reaches a
// list within a fraction of a second.
bool listsWithin(uint16_t port, std::int64_t id, int seats, int count) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (listedCount(port, id, seats) == count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class SharedLobby {
  public:
    explicit SharedLobby(const fakes::RedisProcess& redis, std::vector<std::string> extra = {})
        : a(args(redis, extra)), b(args(redis, extra)) {}

    static std::vector<std::string> args(const fakes::RedisProcess& redis,
                                         std::vector<std::string> extra) {
        std::vector<std::string> all{"--keys", keysFile(), "--store", redis.url(), "--rate", "0"};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }

    fakes::ServerProcess a, b;
};

TEST(Server, TwoInstancesOnOneRedisListAndJoinEachOthersRoomsAndNeverUndoAJoin) {
    fakes::RedisProcess redis;
    ASSERT_TRUE(redis.ready());
    SharedLobby lobby(redis);
    ASSERT_NE(lobby.a.port, 0) << lobby.a.firstLine;
    ASSERT_NE(lobby.b.port, 0) << lobby.b.firstLine;

    const std::int64_t id = create(lobby.a.port, 3);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(listsWithin(lobby.b.port, id, 3, 1)) << "created on A, listed on B";
    const Answer bob = join(lobby.b.port, id, 3, 1, "bob");
    ASSERT_TRUE(joined(bob)) << bob.body.dump();
    EXPECT_EQ(bob.at("is_mine"), 0);
    EXPECT_EQ(bob.at("pvp_connect_result")["roomCirrusID"], "Trivok.shared");
    EXPECT_TRUE(listsWithin(lobby.a.port, id, 3, 2)) << "joined on B, counted on A";

    // The creator, who has not heard of bob yet, keeps the room alive on A with its own count of
    // one: bob's seat stays taken, so a joiner who counts one is refused.
    auto keepAlive = roomFields(3, "pvprestoreroom");
    keepAlive["roomid"] = std::to_string(id);
    EXPECT_EQ(call(lobby.a.port, keepAlive, "alice").status, 200);
    EXPECT_TRUE(listsWithin(lobby.b.port, id, 3, 2));
    EXPECT_EQ(join(lobby.b.port, id, 3, 1, "carol").at("pvp_connect_result"), "wrong_room");

    // A stranger may not give bob's seat back, on either instance; bob may.
    const FormFields leave{{"action", "pvpleaveroom"}, {"room", std::to_string(id)}, {"pnum", "2"}};
    for (const uint16_t port : {lobby.a.port, lobby.b.port}) {
        const Answer stranger = call(port, leave, "mallory");
        EXPECT_EQ(stranger.status, 403);
        EXPECT_EQ(stranger.at("error"), "not_member");
    }
    EXPECT_EQ(call(lobby.a.port, leave, "bob").status, 200);
    EXPECT_TRUE(listsWithin(lobby.b.port, id, 3, 1));
    EXPECT_EQ(call(lobby.b.port, leave, "bob").at("error"), "not_member") << "only once";

    // Removed on B by its creator: gone from A's list too.
    EXPECT_EQ(call(lobby.b.port, {{"action", "pvpkillroom"}, {"room", std::to_string(id)}}, "alice")
                  .status,
              200);
    EXPECT_TRUE(listsWithin(lobby.a.port, id, 3, -1));
    EXPECT_EQ(lobby.a.stop(), 0);
    EXPECT_EQ(lobby.b.stop(), 0);
}

// Many joiners on both instances at once, each holding the same list: one gets the seat, the
// others "wrong_room", round after round.
TEST(Server, JoinersRacingOnTwoInstancesForTheLastSeatGetItExactlyOnce) {
    fakes::RedisProcess redis;
    ASSERT_TRUE(redis.ready());
    SharedLobby lobby(redis, {"--max-rooms-per-player", "100"});
    ASSERT_NE(lobby.b.port, 0);
    constexpr int ROUNDS = 30, RACERS = 12;
    for (int round = 0; round < ROUNDS; ++round) {
        const int seats = round % 2 ? 3 : 2;
        const std::int64_t id = create(round % 2 ? lobby.b.port : lobby.a.port, seats);
        ASSERT_GT(id, 0);
        int listed = 1;
        if (seats == 3) {
            ASSERT_TRUE(joined(join(lobby.a.port, id, seats, 1, "first")));
            listed = 2;
        }
        std::atomic<int> wins{0}, refusals{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> racers;
        for (int r = 0; r < RACERS; ++r) {
            racers.emplace_back([&, r] {
                while (!go)
                    std::this_thread::yield();
                const Answer a = join(r % 2 ? lobby.b.port : lobby.a.port, id, seats, listed,
                                      "racer" + std::to_string(r));
                if (joined(a)) ++wins;
                if (a.body.is_object() && a.at("pvp_connect_result") == "wrong_room") ++refusals;
            });
        }
        go = true;
        for (auto& t : racers)
            t.join();
        ASSERT_EQ(wins, 1) << "round " << round;
        ASSERT_EQ(refusals, RACERS - 1) << "round " << round;
    }
}

TEST(Server, RoomIdsStayUniqueAcrossARestartOfBothInstances) {
    fakes::RedisProcess redis;
    ASSERT_TRUE(redis.ready());
    std::set<std::int64_t> ids;
    for (int run = 0; run < 2; ++run) {
        SharedLobby lobby(redis);
        ASSERT_NE(lobby.b.port, 0);
        for (int i = 0; i < 3; ++i) {
            for (const uint16_t port : {lobby.a.port, lobby.b.port}) {
                const std::int64_t id = create(port, 2, "p" + std::to_string(run * 10 + i));
                ASSERT_GT(id, 0);
                EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
            }
        }
        EXPECT_EQ(lobby.a.stop(), 0);
        EXPECT_EQ(lobby.b.stop(), 0);
    }
    EXPECT_EQ(ids.size(), 12u);
}

// Redis stopped mid-way, then killed and started again: every lobby request is answered "busy"
// within a bound, the rest of the server answers as before, and once Redis is back the lobby
// goes on.
TEST(Server, WithRedisStoppedTheLobbyAnswersBusyAndGoesOnOnceItIsBack) {
    fakes::RedisProcess redis;
    ASSERT_TRUE(redis.ready());
    SharedLobby lobby(redis);
    ASSERT_NE(lobby.b.port, 0);
    ASSERT_GT(create(lobby.a.port, 2), 0);

    const auto allBusy = [&] {
        std::vector<std::thread> clients;
        std::atomic<int> busy{0}, late{0};
        for (int i = 0; i < 8; ++i) {
            clients.emplace_back([&, i] {
                const auto start = Clock::now();
                const Answer a =
                    i % 2 ? call(lobby.b.port, roomFields(2), "u" + std::to_string(i))
                          : call(lobby.a.port, {{"action", "pvpgetlist"}, {"gamei", "1"}},
                                 "u" + std::to_string(i));
                if (Clock::now() - start > std::chrono::milliseconds(2500)) ++late;
                if (a.status == 503 && a.at("error") == "busy") ++busy;
            });
        }
        for (auto& t : clients)
            t.join();
        EXPECT_EQ(late, 0) << "an answer took longer than its bound";
        return busy.load();
    };
    const auto backWithin = [&](std::chrono::seconds bound) {
        const auto deadline = Clock::now() + bound;
        while (Clock::now() < deadline) {
            if (create(lobby.b.port, 2, "later") > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };

    redis.pause();
    EXPECT_EQ(allBusy(), 8);
    const std::string health = fakes::rawExchange(
        lobby.a.port, "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 1000);
    EXPECT_EQ(fakes::statusOf(health), 200) << "the server itself never waits on the store";
    // Still stopped a while later: still busy, still within the bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(allBusy(), 8);
    redis.resume();
    EXPECT_TRUE(backWithin(std::chrono::seconds(5)));

    redis.kill();
    EXPECT_EQ(allBusy(), 8);
    redis.restart();
    ASSERT_TRUE(redis.ready());
    EXPECT_TRUE(backWithin(std::chrono::seconds(5)));
    EXPECT_EQ(lobby.a.stop(), 0);
    EXPECT_EQ(lobby.b.stop(), 0);
}

// The caps on rooms, per player and in all, against either store: past them a create is
// answered "busy"; an expired room gives its place back.
TEST(Server, PastTheRoomsOfOnePlayerOrOfTheWholeLobbyACreateIsAnsweredBusy) {
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "redis" : "memory");
        std::unique_ptr<fakes::RedisProcess> redis;
        std::vector<std::string> args{
            "--keys",      keysFile(), "--rate",          "0", "--max-rooms-per-player", "2",
            "--max-rooms", "4",        "--room-lifetime", "1"};
        if (shared) {
            redis = std::make_unique<fakes::RedisProcess>();
            ASSERT_TRUE(redis->ready());
            args.insert(args.end(), {"--store", redis->url()});
        }
        fakes::ServerProcess server(args);
        ASSERT_NE(server.port, 0) << server.firstLine;
        EXPECT_GT(create(server.port, 2, "ann"), 0);
        EXPECT_GT(create(server.port, 2, "ann"), 0);
        const Answer third = call(server.port, roomFields(2), "ann");
        EXPECT_EQ(third.status, 503);
        EXPECT_EQ(third.at("error"), "busy");
        EXPECT_GT(create(server.port, 2, "ben"), 0);
        EXPECT_GT(create(server.port, 2, "cat"), 0);
        EXPECT_EQ(call(server.port, roomFields(2), "dan").at("error"), "busy")
            << "the lobby is full";
        // Past their lifetime the rooms go, and their places with them.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        std::int64_t later = -1;
        while (later < 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            later = create(server.port, 2, "ann");
        }
        EXPECT_GT(later, 0);
        EXPECT_EQ(server.stop(), 0);
    }
}

}  // namespace
}  // namespace trivok
