// trivok-server as an attacker meets it, over bare sockets: framing meant to crash it, relay
// members that stop reading or come in a crowd, and a stop while requests are on their way.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "HttpServer.hpp"
#include "RawHttp.hpp"
#include "RawWebSocket.hpp"
#include "Router.hpp"
#include "ServerProcess.hpp"
#include "Upgrade.hpp"

namespace trivok {
namespace {

using fakes::bodyOf;
using fakes::rawExchange;
using fakes::RawWebSocket;
using fakes::statusOf;
using Json = nlohmann::json;

constexpr const char* HEALTH = "GET /health HTTP/1.1\r\nHost: x\r\n\r\n";

std::string chunkedWithTrailer(const std::string& path, const std::string& trailer) {
    return "GET " + path + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n" +
           trailer + "\r\n\r\n";
}

// A trailer is header fields after the body and is held to the header's cap: one long field,
// many short ones, on any path and with any body cap, is answered and ends only its connection.
TEST(Server, ALongChunkedTrailerIsRefusedAndTheServerStaysUp) {
    for (const char* maxBody : {"1024", "65536", "1000000"}) {
        fakes::ServerProcess server({"--max-body", maxBody, "--rate", "0"});
        ASSERT_NE(server.port, 0) << server.firstLine;
        std::string manyFields;
        for (int i = 0; i < 2000; ++i)
            manyFields += "X" + std::to_string(i) + ": v\r\n";
        manyFields.resize(manyFields.size() - 2);
        for (const std::string& trailer :
             {"X: " + std::string(65534, 'a'), "X: " + std::string(300000, 'b'), manyFields}) {
            for (const char* path : {"/health", "/api", "/relay"}) {
                const auto answer = rawExchange(server.port, chunkedWithTrailer(path, trailer));
                EXPECT_EQ(statusOf(answer), 431) << maxBody << " " << path << " " << trailer.size();
                EXPECT_EQ(Json::parse(bodyOf(answer), nullptr, false).value("error", ""),
                          "too_large");
            }
        }
        // A short trailer is fine.
        EXPECT_EQ(statusOf(rawExchange(server.port, chunkedWithTrailer("/health", "X: short"))),
                  200);
        EXPECT_EQ(statusOf(rawExchange(server.port, HEALTH, 500)), 200);
        EXPECT_EQ(server.stop(), 0) << "the server ended on its own";
    }
}

// Whatever throws while one connection is handled closes that connection, not the server.
TEST(Server, AnExceptionWhileHandlingOneConnectionEndsOnlyThatConnection) {
    boost::asio::io_context io;
    server::Router router;
    router.addRoute("GET", "/health", [](const server::ServerRequest&) {
        return server::jsonResponse({{"ok", 1}});
    });
    server::HttpServer http(io, router, {.requestsPerSecond = 0});
    http.addUpgrade("/boom", [](server::UpgradedConnection&&) {
        throw std::runtime_error("upgrade handler failed");
    });
    http.listen("127.0.0.1", 0);
    std::thread serving([&] { server::runServing(io); });

    const std::string upgrade =
        "GET /boom HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rawExchange(http.boundPort(), upgrade), "") << "closed without an answer";
        EXPECT_EQ(statusOf(rawExchange(http.boundPort(), HEALTH, 500)), 200);
    }
    boost::asio::post(io, [&] { http.stop(); });
    serving.join();
    EXPECT_EQ(http.openConnections(), 0);
}

std::string post(const std::string& text) {
    return Json{{"op", "post"}, {"message", {{"a", "move"}, {"p", text}}}}.dump();
}

// Opens a relay member and joins `group`; its peer id, or "" when that failed.
std::string joinRelay(RawWebSocket& member, uint16_t port, const std::string& group,
                      int receiveBuffer = 0) {
    if (member.open(port, "/relay", receiveBuffer) != 101) return {};
    const auto connected = member.until("NetConnection.Connect.Success");
    if (!connected) return {};
    member.sendText(Json{{"op", "join"}, {"group", group}, {"max", 3}}.dump());
    if (!member.until("NetGroup.Connect.Success")) return {};
    return Json::parse(connected->payload).value("peerID", "");
}

// A member that stops reading while its room posts large records is closed once what waits for
// it passes a bound (policy, 1008); its room hears it leave and plays on.
TEST(Server, ARelayMemberThatStopsReadingIsClosedWhileItsRoomPlaysOn) {
    fakes::ServerProcess server({"--rate", "0"});
    ASSERT_NE(server.port, 0) << server.firstLine;
    RawWebSocket a, b, stalled;
    const std::string idA = joinRelay(a, server.port, "stall-room");
    const std::string idB = joinRelay(b, server.port, "stall-room");
    ASSERT_TRUE(a.until("NetGroup.Neighbor.Connect"));
    const std::string idStalled = joinRelay(stalled, server.port, "stall-room", 4096);
    ASSERT_FALSE(idA.empty() || idB.empty() || idStalled.empty());
    ASSERT_TRUE(b.until("NetGroup.Neighbor.Connect"));  // a
    ASSERT_TRUE(b.until(idStalled));

    // From here the stalled member reads nothing. A posts 60 KB records, B reads each one.
    const std::string record(60000, 'r');
    int posted = 0;
    bool stalledLeft = false;
    for (; posted < 400 && !stalledLeft; ++posted) {
        ASSERT_TRUE(a.sendText(post(record)));
        for (;;) {
            const auto frame = b.next();
            ASSERT_TRUE(frame) << "B stopped hearing after " << posted << " posts";
            if (frame->payload.find("NetGroup.Neighbor.Disconnect") != std::string::npos) {
                EXPECT_NE(frame->payload.find(idStalled), std::string::npos);
                stalledLeft = true;
                continue;
            }
            if (frame->payload.find("NetGroup.Posting.Notify") != std::string::npos) break;
        }
    }
    ASSERT_TRUE(stalledLeft) << "24 MB queued for a member that reads nothing";
    // Far less than that was held for it: a couple of MiB, plus what the sockets buffer.
    EXPECT_LT(posted, 200);
    const auto leftForA = a.until("NetGroup.Neighbor.Disconnect");
    ASSERT_TRUE(leftForA);
    EXPECT_NE(leftForA->payload.find(idStalled), std::string::npos);

    // The other two play on, both ways.
    a.sendText(post("after"));
    const auto toB = b.until("NetGroup.Posting.Notify");
    ASSERT_TRUE(toB);
    EXPECT_NE(toB->payload.find("after"), std::string::npos);
    EXPECT_NE(toB->payload.find(idA), std::string::npos);
    b.sendText(post("reply"));
    const auto toA = a.until("reply");
    ASSERT_TRUE(toA);

    // The stalled member, reading at last, finds its stream ended with the policy code.
    int closeCode = 0;
    while (const auto frame = stalled.next(3000))
        if (frame->opcode == 8) closeCode = frame->closeCode();
    EXPECT_EQ(closeCode, 1008);
    EXPECT_EQ(server.stop(), 0);
}

// Relay members are connections like any other: they count against the cap, and their upgrades
// against the rate of their address.
TEST(Server, RelayUpgradesCountAgainstTheConnectionCapAndTheRate) {
    {
        fakes::ServerProcess server({"--max-connections", "4", "--rate", "0"});
        ASSERT_NE(server.port, 0) << server.firstLine;
        std::vector<std::unique_ptr<RawWebSocket>> members;
        for (int i = 0; i < 4; ++i) {
            members.push_back(std::make_unique<RawWebSocket>());
            ASSERT_EQ(members.back()->open(server.port), 101) << i;
            ASSERT_TRUE(members.back()->until("NetConnection.Connect.Success"));
        }
        RawWebSocket extra;
        EXPECT_EQ(extra.open(server.port), 503);
        EXPECT_EQ(statusOf(rawExchange(server.port, HEALTH, 2000)), 503);
        // One leaves: its place is free again.
        members.pop_back();
        int status = 0;
        for (int i = 0; i < 100 && status != 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            status = statusOf(rawExchange(server.port, HEALTH, 2000));
        }
        EXPECT_EQ(status, 200);
        EXPECT_EQ(server.stop(), 0);
    }
    {
        // Two a second with bursts of four: the fifth upgrade in a row is refused.
        fakes::ServerProcess server({"--rate", "2"});
        ASSERT_NE(server.port, 0) << server.firstLine;
        std::vector<int> statuses;
        std::vector<std::unique_ptr<RawWebSocket>> members;
        for (int i = 0; i < 6; ++i) {
            members.push_back(std::make_unique<RawWebSocket>());
            statuses.push_back(members.back()->open(server.port));
        }
        EXPECT_EQ(statuses, (std::vector<int>{101, 101, 101, 101, 429, 429}));
        EXPECT_EQ(server.stop(), 0);
    }
}

// A kept-alive connection to the server: requests out, answers in.
class Client {
  public:
    explicit Client(uint16_t port) : _fd(fakes::connectLoopback(port)) {}
    ~Client() {
        if (_fd >= 0) ::close(_fd);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void send(const std::string& bytes) const {
        if (_fd >= 0) ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // One answer, read to the end of its body; "" when the connection ended before one came.
    std::string answer(int timeoutMs = 5000) {
        for (;;) {
            const size_t head = _in.find("\r\n\r\n");
            if (head != std::string::npos) {
                const size_t length = _in.find("Content-Length: ");
                const size_t body =
                    length == std::string::npos ? 0 : std::stoul(_in.substr(length + 16));
                if (_in.size() >= head + 4 + body) {
                    std::string out = _in.substr(0, head + 4 + body);
                    _in.erase(0, head + 4 + body);
                    return out;
                }
            }
            if (!fill(timeoutMs)) return {};
        }
    }
    // Whether the server closed the connection (within the time) with nothing more to say.
    bool closedQuietly(int timeoutMs = 5000) { return !fill(timeoutMs) && _in.empty(); }

  private:
    bool fill(int timeoutMs) { return fakes::receiveSome(_fd, _in, timeoutMs); }
    int _fd = -1;
    std::string _in;
};

// SIGTERM with requests on their way: each one already sent is answered (and its connection
// closed after), an idle connection is closed, relay members hear "going away" (1001), and the
// server exits within its grace.
TEST(Server, SigtermAnswersTheRequestsAlreadySentAndTellsRelayMembersItIsGoingAway) {
    fakes::ServerProcess server({"--rate", "0"});
    ASSERT_NE(server.port, 0) << server.firstLine;
    std::vector<std::unique_ptr<Client>> busy;
    for (int i = 0; i < 20; ++i) {
        busy.push_back(std::make_unique<Client>(server.port));
        busy.back()->send(HEALTH);
        ASSERT_EQ(statusOf(busy.back()->answer()), 200);
    }
    Client idle(server.port);
    idle.send(HEALTH);
    ASSERT_EQ(statusOf(idle.answer()), 200);
    RawWebSocket member;
    ASSERT_FALSE(joinRelay(member, server.port, "stopping-room").empty());

    // A request on every busy connection, the last one only begun, and at once the signal.
    for (size_t i = 0; i + 1 < busy.size(); ++i)
        busy[i]->send(HEALTH);
    busy.back()->send("GET /health HTTP/1.1\r\n");
    server.process().signal(SIGTERM);
    // The idle connection closing shows the server is stopping; the begun request may still end.
    EXPECT_TRUE(idle.closedQuietly());
    busy.back()->send("Host: x\r\n\r\n");

    for (size_t i = 0; i < busy.size(); ++i) {
        const auto answer = busy[i]->answer();
        EXPECT_EQ(statusOf(answer), 200) << i;
        EXPECT_TRUE(busy[i]->closedQuietly()) << i;
    }
    int closeCode = 0;
    while (const auto frame = member.next(3000))
        if (frame->opcode == 8) closeCode = frame->closeCode();
    EXPECT_EQ(closeCode, 1001);
    EXPECT_EQ(server.process().wait(5000), 0);
}

}  // namespace
}  // namespace trivok
