// Whole online games between game processes: each a real game off screen on its own data folder,
// played by taps through trivok-online-player, all meeting in one trivok-server and its relay on
// loopback. The test tells each what to do and reads what each one sees.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RedisProcess.hpp"
#include "ServerProcess.hpp"
#include "support/ChildProcess.hpp"

namespace trivok {
namespace {

// One game process and every line it has said; a line is taken by the first wait that asks for
// it, so lines said in another order than awaited are still found.
class GameProcess {
  public:
    GameProcess(const std::string& keys, const std::string& address)
        : _process(std::vector<std::string>{TRIVOK_ONLINE_PLAYER_BIN, keys, address}) {}

    void tell(const std::string& command) { EXPECT_TRUE(_process.writeLine(command)) << command; }

    // The first line not yet taken that starts with `prefix`; none when it does not come.
    std::optional<std::string> await(const std::string& prefix, int timeoutMs = 90000) {
        for (std::size_t i = 0;; ++i) {
            if (i == _said.size()) {
                const auto line = _process.readLine(timeoutMs);
                if (!line) return std::nullopt;
                _said.push_back(*line);
                _taken.push_back(false);
            }
            if (!_taken[i] && _said[i].rfind(prefix, 0) == 0) {
                _taken[i] = true;
                return _said[i];
            }
        }
    }
    // The turns this game has seen, in its order: "move N FROM-TO next C" and "skip N next C".
    [[nodiscard]] std::vector<std::string> turns() const {
        std::vector<std::string> out;
        for (const auto& line : _said)
            if (line.rfind("move ", 0) == 0 || line.rfind("skip ", 0) == 0) out.push_back(line);
        return out;
    }
    std::optional<int> close() {
        tell("close");
        return _process.wait(20000);
    }

  private:
    fakes::ChildProcess _process;
    std::vector<std::string> _said;
    std::vector<bool> _taken;
};

// The colour to move after a turn line.
int nextColour(const std::string& turn) {
    return std::stoi(turn.substr(turn.rfind(' ') + 1));
}
// What follows the first word and a space: the room's number, a seat's colour, a podium.
std::string after(const std::optional<std::string>& line, std::size_t words = 1) {
    std::size_t at = 0;
    for (std::size_t w = 0; line && w < words && at != std::string::npos; ++w)
        at = line->find(' ', at + (w ? 1 : 0));
    return line && at != std::string::npos ? line->substr(at + 1) : std::string();
}

// A turn line without the colour to move after it, which a game reads when it reports the line
// (a quick computer move may already have passed the turn on).
std::string cellsOf(const std::string& turn) {
    return turn.substr(0, turn.rfind(" next "));
}
std::vector<std::string> cellsOf(const std::vector<std::string>& turns) {
    std::vector<std::string> out;
    for (const auto& turn : turns)
        out.push_back(cellsOf(turn));
    return out;
}

// One trivok-server, or several on one store, and the games that meet in them.
class Match {
  public:
    // Each entry starts one server with those options; game i talks to server i modulo their
    // number.
    explicit Match(const std::vector<std::vector<std::string>>& serverOptions = {{}}) {
        FILE* file = std::fopen(_keys.c_str(), "w");
        std::fputs(R"({"signing_key":"online-key-12","signing_salt":"online-salt"})", file);
        std::fclose(file);
        ::chmod(_keys.c_str(), 0600);
        for (auto options : serverOptions) {
            options.insert(options.begin(), {"--keys", _keys});
            servers.push_back(std::make_unique<fakes::ServerProcess>(options));
        }
        server = servers.front().get();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~Match() {
        players.clear();
        for (auto& each : servers)
            EXPECT_EQ(each->stop(), 0);
        std::remove(_keys.c_str());
    }
    // The first server dies outright, as `kill -9` ends it; a new one may start on its port.
    void killServer() {
        _port = server->port;
        server->kill();
        servers.erase(servers.begin());
        server = nullptr;
    }
    void restartServer() {
        servers.insert(servers.begin(), std::make_unique<fakes::ServerProcess>(
                                            std::vector<std::string>{"--keys", _keys}, _port));
        server = servers.front().get();
    }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // Starts that many games; each says "started" once its main screen shows.
    void start(int count) {
        for (int i = 0; i < count; ++i) {
            const auto& to = *servers[static_cast<size_t>(i) % servers.size()];
            players.push_back(
                std::make_unique<GameProcess>(_keys, "127.0.0.1:" + std::to_string(to.port)));
        }
        for (auto& player : players)
            ASSERT_EQ(player->await("started", 60000), "started");
    }
    // The seats: each game says its colour once its game is on.
    void takeSeats() {
        for (auto& player : players) {
            const auto game = player->await("game ");
            ASSERT_TRUE(game) << "a game did not start";
            seats[std::stoi(after(game))] = player.get();
        }
        ASSERT_EQ(seats.size(), players.size());
    }
    // Each game present sees the next turn, the same one; answers it.
    std::string nextTurn(const std::vector<GameProcess*>& watching) {
        std::string seen;
        for (GameProcess* game : watching) {
            const auto turn = game->await("move ").value_or("(no move)");
            if (seen.empty()) seen = turn;
            EXPECT_EQ(turn, seen);
        }
        return seen;
    }

  private:
    // One file per test process: the tests of this fixture run side by side.
    std::string _keys =
        ::testing::TempDir() + "/online-games-keys-" + std::to_string(::getpid()) + ".json";
    uint16_t _port = 0;

  public:
    std::vector<std::unique_ptr<fakes::ServerProcess>> servers;
    fakes::ServerProcess* server = nullptr;
    std::vector<std::unique_ptr<GameProcess>> players;
    std::map<int, GameProcess*> seats;  // by colour: white 1, black 2, red 4
};

// A creates a room for three, B and C join it from the list, and the three play: every move
// shows on all three in the same order; B lets its clock run out, C gives up, and A's and B's end
// dialogs tell the same podium; the lobby lists the room only while it waits for players.
void playARoomForThreeToItsEnd(Match& match) {
    for (const auto& server : match.servers)
        ASSERT_NE(server->port, 0) << server->firstLine;
    ASSERT_NO_FATAL_FAILURE(match.start(3));
    auto& players = match.players;
    auto& seats = match.seats;
    GameProcess& a = *players[0];
    GameProcess& b = *players[1];
    GameProcess& c = *players[2];
    a.tell("create you,person,person");
    const auto room = a.await("room ");
    ASSERT_TRUE(room);
    b.tell("list");
    EXPECT_EQ(b.await("rooms "), "rooms 1");
    b.tell("join");
    ASSERT_TRUE(b.await("waiting room"));
    c.tell("join");
    ASSERT_TRUE(c.await("waiting room"));
    ASSERT_NO_FATAL_FAILURE(match.takeSeats());
    ASSERT_EQ(seats[1], &a) << "the creator plays white";
    const std::vector<GameProcess*> all{&a, &b, &c};

    // Two rounds, then on to B's turn.
    int next = 1;
    for (int turn = 0; turn < 6 || seats[next] != &b; ++turn) {
        seats[next]->tell("move");
        next = nextColour(match.nextTurn(all));
    }
    const int colourB = next;
    b.tell("timeout");
    for (GameProcess* game : all)
        EXPECT_TRUE(game->await("out " + std::to_string(colourB))) << "B's time-out";
    const auto endB = b.await("end ");
    EXPECT_EQ(after(endB), "dlg_end_title_lose " + after(endB, 2));

    // C is to move next, and gives up.
    const auto skipped = a.await("skip ");
    ASSERT_TRUE(skipped);
    GameProcess* toMove = seats[nextColour(*skipped)];
    ASSERT_EQ(toMove, &c);
    c.tell("giveup");
    EXPECT_TRUE(c.await("left game"));
    int colourC = 0;
    for (const auto& [colour, game] : seats)
        if (game == &c) colourC = colour;
    EXPECT_TRUE(a.await("out " + std::to_string(colourC)));
    a.tell("continue");
    const auto endA = a.await("end ");
    EXPECT_EQ(after(endA), "dlg_end_title_win " + after(endB, 2));
    const std::string podium =
        "1," + std::to_string(colourC) + "," + std::to_string(colourB);  // winner, second, third
    EXPECT_EQ(after(endA, 2), podium);
    EXPECT_EQ(after(endB, 2), podium);

    // Everyone saw the same turns in the same order; B's stop where it left.
    const auto turnsA = a.turns();
    EXPECT_EQ(c.turns(), turnsA);
    const auto turnsB = b.turns();
    ASSERT_LE(turnsB.size(), turnsA.size());
    EXPECT_TRUE(std::equal(turnsB.begin(), turnsB.end(), turnsA.begin()));
    EXPECT_GE(turnsA.size(), 7u);

    a.tell("list");
    EXPECT_EQ(a.await("rooms "), "rooms 0");
    for (GameProcess* game : all)
        EXPECT_EQ(game->close(), 0);
}

TEST(Online, ThreeGamesPlayARoomForThreeToItsEndAndTheLobbyDropsTheRoom) {
    Match match;
    playARoomForThreeToItsEnd(match);
}

// The same game with each of the three talking to a server of its own, the three servers on one
// Redis: the lobby and the relay span them, and every board sees every move in the same order.
TEST(Server, ThreeGamesEachOnAnotherInstancePlayOneRoomForThreeToItsEnd) {
    fakes::RedisProcess redis;
    ASSERT_TRUE(redis.ready());
    const std::vector<std::string> shared{"--store", redis.url()};
    Match match({shared, shared, shared});
    playARoomForThreeToItsEnd(match);
}

// A room for three with a computer seat: A hosts and so plays the computer's moves; A closes its
// window in the middle of the game, B becomes the host and plays the computer from then on.
TEST(Online, WhenTheHostClosesItsWindowTheNextHostPlaysTheComputerSeat) {
    Match match;
    ASSERT_NE(match.server->port, 0) << match.server->firstLine;
    ASSERT_NO_FATAL_FAILURE(match.start(2));
    auto& players = match.players;
    auto& seats = match.seats;
    GameProcess& a = *players[0];
    GameProcess& b = *players[1];
    a.tell("create you,computer,person");  // white, red, black
    ASSERT_TRUE(a.await("room "));
    b.tell("join");
    ASSERT_TRUE(b.await("waiting room"));
    ASSERT_NO_FATAL_FAILURE(match.takeSeats());
    ASSERT_EQ(seats[1], &a);
    ASSERT_EQ(seats[2], &b);
    constexpr int COMPUTER = 4;

    // White, the computer (played by A), black, white, the computer.
    int next = 1;
    std::vector<int> movers;
    while (movers.size() < 5) {
        movers.push_back(next);
        if (next != COMPUTER) seats[next]->tell("move");
        next = nextColour(match.nextTurn({&a, &b}));
    }
    EXPECT_EQ(movers, (std::vector<int>{1, COMPUTER, 2, 1, COMPUTER}));

    EXPECT_EQ(a.close(), 0);
    EXPECT_TRUE(b.await("out 1"));
    EXPECT_TRUE(b.await("host"));
    // B moves; white's turn is skipped; the computer's move now comes from B's game.
    ASSERT_EQ(next, 2);
    b.tell("move");
    EXPECT_EQ(nextColour(b.await("move ").value_or("")), COMPUTER);
    EXPECT_TRUE(b.await("skip "));
    EXPECT_EQ(nextColour(b.await("move ").value_or("")), 2) << "the computer moved";
    EXPECT_EQ(b.close(), 0);
}

// The server is killed in the middle of a game: white moves while it is gone. When a new server
// comes back on the same port within the bound, both games join the group again, white's move
// arrives and the game goes on with every move on both boards. When none comes back, each player
// is told so, white hears that its move never left, and each game puts the other player out.
TEST(Online, AGameOutlivesItsServerRestartingAndSaysSoWhenItDoesNot) {
    for (const bool comeBack : {true, false}) {
        SCOPED_TRACE(comeBack ? "restarted" : "gone");
        Match match;
        ASSERT_NE(match.server->port, 0) << match.server->firstLine;
        ASSERT_NO_FATAL_FAILURE(match.start(2));
        GameProcess& a = *match.players[0];
        GameProcess& b = *match.players[1];
        a.tell("create you,computer,person");  // white, red, black
        ASSERT_TRUE(a.await("room "));
        b.tell("join");
        ASSERT_TRUE(b.await("waiting room"));
        ASSERT_NO_FATAL_FAILURE(match.takeSeats());
        ASSERT_EQ(match.seats[1], &a);
        constexpr int COMPUTER = 4;
        int next = 1;
        for (int turn = 0; turn < 3; ++turn) {  // white, the computer, black
            if (next != COMPUTER) match.seats[next]->tell("move");
            next = nextColour(match.nextTurn({&a, &b}));
        }
        ASSERT_EQ(next, 1);

        match.killServer();
        for (GameProcess* game : {&a, &b})
            EXPECT_EQ(game->await("toast "), "toast Connection to the game lost. Reconnecting…");
        a.tell("move");
        const auto made = a.await("move 4 ");
        ASSERT_TRUE(made) << "white moves while the server is gone";

        if (comeBack) {
            match.restartServer();
            ASSERT_NE(match.server->port, 0) << match.server->firstLine;
            for (GameProcess* game : {&a, &b})
                EXPECT_EQ(game->await("toast Connected again"),
                          "toast Connected again. The game goes on");
            EXPECT_EQ(cellsOf(b.await("move 4 ").value_or("")), cellsOf(*made))
                << "white's move reached black";
            // The computer (played by A), black and white go on; both boards see the same turns.
            b.tell("move");
            a.tell("move");
            for (int n = 5; n <= 7; ++n)
                for (GameProcess* game : {&a, &b})
                    EXPECT_TRUE(game->await("move " + std::to_string(n) + " ")) << n;
            EXPECT_EQ(cellsOf(a.turns()), cellsOf(b.turns()));
            EXPECT_EQ(a.turns().size(), 7u);
        } else {
            EXPECT_EQ(a.await("box "),
                      "box The connection to the game could not be restored. Your last move was "
                      "not delivered to the other players. The game is over on this device.");
            EXPECT_EQ(b.await("box "),
                      "box The connection to the game could not be restored. "
                      "The game is over on this device.");
            // Each puts the other out, as for any player who leaves, and plays on against the
            // computer alone.
            EXPECT_TRUE(a.await("out 2"));
            EXPECT_TRUE(b.await("out 1"));
            const auto turnsB = b.turns();
            const auto cellsB = cellsOf(turnsB);
            EXPECT_EQ(std::count(cellsB.begin(), cellsB.end(), cellsOf(*made)), 0)
                << "white's move never reached black";
        }
        for (GameProcess* game : {&a, &b})
            EXPECT_EQ(game->close(), 0);
    }
}

}  // namespace
}  // namespace trivok
