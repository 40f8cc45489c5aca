// trivok-server as a program: its command line, its first line, its stop, and what it does with
// requests that are not HTTP it can serve.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "RawHttp.hpp"
#include "ServerProcess.hpp"

namespace trivok {
namespace {

using fakes::bodyOf;
using fakes::rawExchange;
using fakes::statusOf;

// A keys file of this test process alone, readable by its owner only: the server tests run side
// by side, in this checkout and in others on the same machine, and all share one temporary folder.
std::string privateKeysFile(const std::string& name, const std::string& json) {
    const std::string path =
        ::testing::TempDir() + "/" + name + "-" + std::to_string(::getpid()) + ".json";
    std::remove(path.c_str());
    const mode_t before = ::umask(077);
    std::ofstream(path) << json;
    ::umask(before);
    return path;
}

TEST(Server, ListensOnAFreePortAndStopsCleanlyOnSigterm) {
    fakes::ServerProcess server;
    ASSERT_NE(server.port, 0) << server.firstLine;
    EXPECT_EQ(server.address, "127.0.0.1");
    const auto answer = rawExchange(server.port, "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", 500);
    EXPECT_EQ(statusOf(answer), 200);
    EXPECT_EQ(nlohmann::json::parse(bodyOf(answer))["ok"], 1);
    EXPECT_EQ(server.stop(), 0);
}

TEST(Server, AnswersEveryBrokenRequestWithTheErrorShape) {
    fakes::ServerProcess server({"--max-body", "1024"});
    ASSERT_NE(server.port, 0) << server.firstLine;
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"not http", "GARBAGE\r\n\r\n", 400, "bad_request"},
        {"binary", std::string("\x00\xff\x10\r\n\r\n", 7), 400, "bad_request"},
        {"oversized body", fakes::postRequest("action=pvpgetlist&x=" + std::string(5000, 'a')), 413,
         "too_large"},
        {"oversized header", "GET /health HTTP/1.1\r\nX: " + std::string(20000, 'h') + "\r\n\r\n",
         431, "too_large"},
        {"lying length", "POST /api HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\nx", 413,
         "too_large"},
        {"no host", "GET /health HTTP/1.1\r\n\r\n", 400, "bad_request"},
        {"two hosts", "GET /health HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", 400, "bad_request"},
        {"folded field", "GET /health HTTP/1.1\r\nHost: x\r\nX-A: a\r\n b\r\n\r\n", 400,
         "bad_request"},
        {"chunked then another coding",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n"
         "6\r\naction\r\n0\r\n\r\n",
         400, "bad_request"},
        {"a coding without chunked",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n", 400, "bad_request"},
        {"long chunk size line",
         "POST /api HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1;" +
             std::string(20000, 'e') + "\r\na\r\n0\r\n\r\n",
         431, "too_large"},
        {"broken escape", fakes::postRequest("action=%zz"), 400, "bad_form"},
        {"unknown action", fakes::postRequest("action=nothing"), 400, "unknown_action"},
        {"no action", fakes::postRequest("a=1"), 400, "unknown_action"},
        {"get on the actions", "GET /api HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405,
         "method_not_allowed"},
        {"unknown path", "GET /etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404,
         "not_found"},
    };
    for (const auto& c : cases) {
        const auto answer = rawExchange(server.port, c.bytes);
        EXPECT_EQ(statusOf(answer), c.status) << c.what;
        const auto body = nlohmann::json::parse(bodyOf(answer), nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.what << ": " << answer;
        EXPECT_EQ(body.value("error", ""), c.error) << c.what;
        EXPECT_EQ(body.value("ok", -1), 0) << c.what;
    }
    EXPECT_EQ(statusOf(rawExchange(server.port, "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", 500)),
              200);
    EXPECT_EQ(server.stop(), 0);
}

TEST(Server, RefusesToStartWithKeysOthersCanRead) {
    const std::string path =
        privateKeysFile("server-keys", R"({"signing_key":"k","signing_salt":"s"})");
    ::chmod(path.c_str(), 0644);
    fakes::ChildProcess open({TRIVOK_SERVER_BIN, "--port", "0", "--keys", path});
    EXPECT_EQ(open.wait(), 2);
    ::chmod(path.c_str(), 0600);
    fakes::ServerProcess privateKeys({"--keys", path});
    EXPECT_NE(privateKeys.port, 0) << privateKeys.firstLine;
    EXPECT_EQ(privateKeys.stop(), 0);
}

}  // namespace
}  // namespace trivok

namespace trivok {
namespace {

// Thousands of requests in a row, every kind of wrong: each is answered with the error shape and
// the server is still there at the end and stops cleanly.
TEST(Server, AnswersThousandsOfHostileRequestsInARowAndStaysUp) {
    const std::string keys =
        privateKeysFile("hostile-keys", R"({"signing_key":"k","signing_salt":"s"})");
    fakes::ServerProcess server({"--rate", "0", "--keys", keys});
    ASSERT_NE(server.port, 0) << server.firstLine;
    std::mt19937 random(17);
    const std::vector<std::string> forms = {
        "action=pvpcreateroom&gi=9&pm=99&sig=00",
        "action=pvpconnect&gamei=0&roomid=-1&pnum=x&uid=a&soc=gp&sig=" + std::string(32, 'f'),
        "action=pvpgetlist&gamei=%7B%22a%22%3A%5B%5B%5B%5B&sig=1",
        "action=%00%ff&x=" + std::string(3000, '%'),
        "action=stat&s=99999999999999999999999&sig=",
        "{\"action\":\"pvpgetlist\"}",
        "action=pvpkillroom&room=1&room=2",
    };
    int answered = 0;
    const int total = 3000;
    for (int i = 0; i < total; ++i) {
        std::string bytes;
        switch (i % 4) {
            case 0:
                bytes = fakes::postRequest(forms[static_cast<size_t>(i / 4) % forms.size()]);
                break;
            case 1: {
                bytes.resize(1 + random() % 600);
                for (char& c : bytes)
                    c = static_cast<char>(random());
                bytes += "\r\n\r\n";
                break;
            }
            case 2:
                bytes = "POST /api HTTP/1.1\r\nContent-Length: " + std::to_string(random()) +
                        "\r\nConnection: close\r\n\r\naction=pvpgetlist";
                break;
            default:
                bytes = "GET /" + std::string(random() % 9000, 'a') + " HTTP/1.1\r\n\r\n";
        }
        const auto answer = fakes::rawExchange(server.port, bytes, 2000);
        const auto body = nlohmann::json::parse(fakes::bodyOf(answer), nullptr, false);
        if (fakes::statusOf(answer) >= 400 && body.is_object() && body.contains("error"))
            ++answered;
    }
    EXPECT_EQ(answered, total);
    EXPECT_EQ(fakes::statusOf(
                  fakes::rawExchange(server.port, "GET /health HTTP/1.1\r\nHost: x\r\n\r\n", 500)),
              200);
    EXPECT_EQ(server.stop(), 0);
}

// The rate cap counts each client behind a trusted balancer apart, by the address the balancer
// reports; from anyone else that header is the client's own word and changes nothing.
TEST(Server, KeysTheRateCapOnTheForwardedAddressOnlyFromATrustedBalancer) {
    const auto healthFrom = [](uint16_t port, const std::string& client) {
        return fakes::statusOf(fakes::rawExchange(
            port,
            "GET /health HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Forwarded-For: 10.9.9.9, " +
                client + "\r\n\r\n",
            1000));
    };
    // The cap lets a burst of two through, then one a second.
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        std::vector<std::string> args{"--rate", "1"};
        if (trusted) args.insert(args.end(), {"--trusted-proxy", "127.0.0.1"});
        fakes::ServerProcess server(args);
        ASSERT_NE(server.port, 0) << server.firstLine;
        int refused = 0;
        for (int i = 0; i < 3; ++i)
            refused += healthFrom(server.port, "192.0.2.1") == 429;
        EXPECT_EQ(refused, 1) << "one client past its burst";
        // Other clients behind the balancer each have their own allowance.
        int others = 0;
        for (int i = 2; i < 8; ++i)
            others += healthFrom(server.port, "192.0.2." + std::to_string(i)) == 200;
        EXPECT_EQ(others, trusted ? 6 : 0);
        // A header that names no address counts against the connection's own address.
        int broken = 0;
        for (int i = 0; i < 3; ++i)
            broken += healthFrom(server.port, "not-an-address") == 429;
        EXPECT_EQ(broken, trusted ? 1 : 3);
        EXPECT_EQ(server.stop(), 0);
    }
}

}  // namespace
}  // namespace trivok

namespace trivok {
namespace {

// How long a game process may take to reach its main screen: seconds under the sanitizers on a
// busy machine.
constexpr int STARTUP_MS = 90000;

// Two real games and one server: A creates a room and, alone, keeps it alive every 30 s of its
// clock past the server's (shortened) lifetime; B lists it and joins; a third game that still
// counts one person in the room is refused, so two joiners never claim one seat.
TEST(Server, TwoGamesMeetInARoomThatItsLoneCreatorKeepsAlive) {
    const std::string keys = privateKeysFile(
        "lobby-keys", R"({"signing_key":"lobby-key-123","signing_salt":"lobby-salt1"})");
    fakes::ServerProcess server({"--keys", keys, "--room-lifetime", "2"});
    ASSERT_NE(server.port, 0) << server.firstLine;
    const std::string address = "127.0.0.1:" + std::to_string(server.port);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto player = [&](std::vector<std::string> role) {
        std::vector<std::string> args{TRIVOK_LOBBY_PLAYER_BIN, keys, address};
        args.insert(args.end(), role.begin(), role.end());
        return std::make_unique<fakes::ChildProcess>(args);
    };

    auto a = player({"create"});
    EXPECT_EQ(a->readLine(STARTUP_MS), "started");
    const auto room = a->readLine();
    ASSERT_TRUE(room && room->rfind("room ", 0) == 0) << room.value_or("(nothing)");
    const std::string id = room->substr(5);
    // Six keep-alives span more real time than the room would live without them.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(a->readLine(), "alive " + std::to_string(i) + " {\"ok\":1}");

    auto b = player({"join"});
    EXPECT_EQ(b->readLine(STARTUP_MS), "started");
    EXPECT_EQ(b->readLine(), "listed " + id + " Алиса");
    const auto joined = b->readLine().value_or("");
    EXPECT_NE(joined.find("\"roomID\":" + id), std::string::npos) << joined;
    EXPECT_NE(joined.find("mine 0"), std::string::npos) << joined;
    EXPECT_EQ(b->wait(), 0);

    auto stale = player({"join-as-listed", id, "1"});
    EXPECT_EQ(stale->readLine(STARTUP_MS), "started");
    EXPECT_EQ(stale->readLine(), "refused wrong_room");
    EXPECT_EQ(stale->wait(), 0);

    a->signal(SIGTERM);
    a->wait();
    EXPECT_EQ(server.stop(), 0);
}

// Two real games beside one trivok-server: the second picks the first's room from the new-game
// dialog's list and joins it with OK, which opens its waiting room.
TEST(Online, AGameJoinsARoomPickedFromTheListOfARealServer) {
    const std::string keys = privateKeysFile(
        "list-keys", R"({"signing_key":"lobby-key-123","signing_salt":"lobby-salt1"})");
    fakes::ServerProcess server({"--keys", keys});
    ASSERT_NE(server.port, 0) << server.firstLine;
    const std::string address = "127.0.0.1:" + std::to_string(server.port);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto player = [&](const std::string& role) {
        return std::make_unique<fakes::ChildProcess>(
            std::vector<std::string>{TRIVOK_LOBBY_PLAYER_BIN, keys, address, role});
    };
    auto a = player("create");
    EXPECT_EQ(a->readLine(STARTUP_MS), "started");
    const auto room = a->readLine();
    ASSERT_TRUE(room && room->rfind("room ", 0) == 0) << room.value_or("(nothing)");

    auto b = player("join-from-dialog");
    EXPECT_EQ(b->readLine(STARTUP_MS), "started");
    EXPECT_EQ(b->readLine(), "listed " + room->substr(5));
    EXPECT_EQ(b->readLine(), "waiting room");
    EXPECT_EQ(b->wait(), 0);
    a->signal(SIGTERM);
    a->wait();
}

}  // namespace
}  // namespace trivok
