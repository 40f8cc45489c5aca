// trivok-lobby-bench: many concurrent clients on loopback against the trivok-servers it starts,
// each over one kept-alive connection for a bounded time: in the mixed mode creating, listing,
// joining, leaving and removing rooms; in the list mode asking only for the full first page; in
// the create mode creating and removing rooms beside a lobby filled beforehand. Prints requests
// per second, latency percentiles, the servers' peak memory, the answers "busy" and how many
// requests went unanswered.
//
//   trivok-lobby-bench SERVER_BINARY [--clients N] [--seconds S] [--mode mixed|list|create]
//                      [--rooms N] [--store redis://HOST:PORT] [--instances N]
//   trivok-lobby-bench --sign < FORMS   (signs each form line with the bench's keys, for wrk:
//                                        see wrk-lobby.sh)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FormCodec.hpp"
#include "Signature.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using trivok::server::FormFields;

// Used on both sides: signedFields signs with this pair, and main writes it to the keys file given
// to each server.
constexpr const char* KEY = "bench-key-123";
constexpr const char* SALT = "bench-salt1";

// One kept-alive HTTP connection for one thread. Requests are never pipelined: post waits for its
// answer before it returns. There is no destructor, so the socket stays open until its user closes
// fd.
struct Connection {
    int fd = -1;
    // Bytes received but not yet handed out. It outlives a call to post, because a recv may stop
    // anywhere in an answer.
    std::string pending;

    bool open(uint16_t port) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // One request, one answer's body; none when the connection failed.
    std::optional<std::string> post(const FormFields& fields) {
        const std::string body = trivok::server::encodeForm(fields);
        const std::string request =
            "POST /api HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        // MSG_NOSIGNAL makes a write to a closed connection return an error; without it SIGPIPE
        // would end the whole bench. A short write is treated as a failed connection too.
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size()))
            return std::nullopt;
        for (;;) {
            const size_t end = pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                // The header is looked for in exactly this spelling, 16 characters long with its
                // blank. A match past the end of the head belongs to the body and does not count.
                const size_t at = pending.find("Content-Length: ");
                if (at == std::string::npos || at > end) return std::nullopt;
                const size_t length = std::stoul(pending.substr(at + 16));
                // With the head ending at 100 and a body of 20 bytes, the answer is complete at
                // 124 bytes: 100, the four of the blank line, and 20. Until then the loop reads
                // on.
                if (pending.size() >= end + 4 + length) {
                    std::string answer = pending.substr(end + 4, length);
                    // Exactly one answer is removed, so the next call starts at the beginning of
                    // the next head.
                    pending.erase(0, end + 4 + length);
                    return answer;
                }
            }
            char buffer[8192];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // 0 means the server closed the connection, a negative value an error; either way the
            // answer can no longer be completed.
            if (n <= 0) return std::nullopt;
            pending.append(buffer, static_cast<size_t>(n));
        }
    }
};

// A uid already among the fields wins over the argument, since try_emplace leaves an existing
// entry alone, while soc and mob are overwritten. The signature comes last because it covers all
// the others; signatureOf skips an old "sig", which is then replaced.
FormFields signedFields(FormFields fields, const std::string& uid) {
    fields.try_emplace("uid", uid);
    fields["soc"] = "gp";
    fields["mob"] = "1";
    fields["sig"] = trivok::server::signatureOf(fields, KEY, SALT);
    return fields;
}

// Reads the peak resident memory that Linux keeps for a process. The process must still be
// running, so main asks before it sends SIGTERM. The result is -1 when the line is not found.
long peakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The number starts after the six characters of "VmHWM:"; stol skips the blanks and stops at
    // the unit, so "VmHWM:   5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Starts one server; its pid and port.
std::pair<pid_t, uint16_t> startServer(const std::vector<std::string>& options) {
    // The child's standard output becomes a pipe, and its first line tells the port it picked. {0,
    // 0} means that no process was started; a pid with port 0 means that one was started but did
    // not announce itself, and the caller still has to end it.
    int out[2];
    if (::pipe(out) != 0) return {0, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // posix_spawn takes pointers to writable characters, so they point into this copy, which
    // outlives the call. The list must end with a null pointer.
    std::vector<std::string> args = options;
    std::vector<char*> argvServer;
    for (auto& a : args)
        argvServer.push_back(a.data());
    argvServer.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argvServer[0], &actions, nullptr, argvServer.data(), environ) != 0)
        return {0, 0};
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // This process has closed its writing end, so if the child exits before finishing the line,
    // read returns 0 and the loop ends instead of waiting for ever.
    std::string first;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        first += c;
    ::close(out[0]);
    if (first.rfind("listening on ", 0) != 0) return {pid, 0};
    return {pid, static_cast<uint16_t>(std::stoi(first.substr(first.rfind(':') + 1)))};
}

// Rooms differ only in the uid, which goes into both cd and cn. The filling threads and the
// measured clients create their rooms from the same fields.
FormFields roomFields(const std::string& uid) {
    return {{"action", "pvpcreateroom"},
            {"gi", "0"},
            {"rc", "Trivok.bench"},
            {"f", "0"},
            {"pm", "2"},
            {"pn", "1"},
            {"cr", "1500"},
            {"cd", uid},
            {"cn", uid},
            {"g", "0.5;1;0;0;1"}};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"trivok-lobby-bench: concurrent lobby clients against trivok-server"};
    std::string serverBinary;
    int clients = 1000;
    double seconds = 10;
    bool signOnly = false;
    std::string mode = "mixed";
    long rooms = -1;
    std::string store;
    int instances = 1;
    cli.add_option("server", serverBinary, "the trivok-server program");
    cli.add_option("--clients", clients)->check(CLI::Range(1, 20000));
    cli.add_option("--seconds", seconds)->check(CLI::Range(1.0, 600.0));
    cli.add_option("--mode", mode, "mixed, list (the full first page only) or create")
        ->check(CLI::IsMember({"mixed", "list", "create"}));
    cli.add_option("--rooms", rooms, "rooms created before the clients start (list: 100, else 0)")
        ->check(CLI::Range(0L, 10000000L));
    cli.add_option("--store", store, "the servers' shared store, redis://HOST:PORT");
    cli.add_option("--instances", instances,
                   "servers started on the store, clients spread over them")
        ->check(CLI::Range(1, 16));
    cli.add_flag("--sign", signOnly,
                 "sign each form read from standard input (one a line) with the bench's keys "
                 "and print it, ready to post to a server started with them");
    CLI11_PARSE(cli, argc, argv);
    if (signOnly) {
        std::string line;
        while (std::getline(std::cin, line)) {
            // A line that does not decode as a form ends the run with status 1; the lines before
            // it have been written by then. A form without a uid is signed as "bench".
            const auto fields = trivok::server::decodeForm(line);
            if (!fields) return 1;
            std::cout << trivok::server::encodeForm(signedFields(*fields, "bench")) << '\n';
        }
        return 0;
    }
    if (serverBinary.empty()) {
        std::fprintf(stderr, "trivok-lobby-bench: the server program is needed\n");
        return 2;
    }
    // -1 means --rooms was not given. The list mode then gets 100 rooms so that its page has
    // something to show; an explicit 0 is kept.
    if (rooms < 0) rooms = mode == "list" ? 100 : 0;
    // Without a shared store each server keeps its rooms in its own memory, so clients on
    // different instances would not meet in one lobby.
    if (instances > 1 && store.empty()) {
        std::fprintf(stderr, "several instances need a shared --store\n");
        return 2;
    }

    char keysPath[] = "/tmp/trivok-bench-keysXXXXXX";
    // mkstemp fills in the X's of keysPath and creates the file for its owner alone. The servers
    // are given the resulting name, and the file is removed after they have exited.
    const int keysFd = ::mkstemp(keysPath);
    const std::string keys = nlohmann::json{{"signing_key", KEY}, {"signing_salt", SALT}}.dump();
    if (::write(keysFd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return 1;
    ::close(keysFd);

    // The limits are set out of the way so that the lobby itself is measured. All clients share
    // the loopback address, so a rate cap per address would hit them together. Port 0 lets several
    // instances run side by side, 1000 clients get 1064 connections, and the room lifetime of 3600
    // seconds exceeds the longest run of 600.
    std::vector<std::string> options = {serverBinary,
                                        "--port",
                                        "0",
                                        "--rate",
                                        "0",
                                        "--max-connections",
                                        std::to_string(clients + 64),
                                        "--max-rooms-per-player",
                                        "1000000",
                                        "--max-rooms",
                                        "100000000",
                                        "--room-lifetime",
                                        "3600",
                                        "--keys",
                                        keysPath};
    if (!store.empty()) options.insert(options.end(), {"--store", store});
    std::vector<pid_t> pids;
    std::vector<uint16_t> ports;
    for (int i = 0; i < instances; ++i) {
        const auto [pid, port] = startServer(options);
        // The pid is kept before the port is checked, so that a server which started without
        // announcing itself is ended along with the others.
        if (pid) pids.push_back(pid);
        if (!port) {
            std::fprintf(stderr, "a server did not start\n");
            for (const pid_t p : pids)
                ::kill(p, SIGTERM);
            return 1;
        }
        ports.push_back(port);
    }

    // The lobby as the clients find it, filled over a few connections.
    {
        // The fillers share this counter, so each room number is taken once. With 100 rooms they
        // create 0 to 99 between them, and each thread stops at the first number it draws from 100
        // up.
        std::atomic<long> made{0};
        std::vector<std::thread> fillers;
        for (int f = 0; f < 16; ++f) {
            fillers.emplace_back([&, f] {
                Connection connection;
                if (!connection.open(ports[static_cast<size_t>(f) % ports.size()])) return;
                for (long k = made++; k < rooms; k = made++)
                    connection.post(signedFields(roomFields("fill" + std::to_string(k)),
                                                 "fill" + std::to_string(k)));
                ::close(connection.fd);
            });
        }
        for (auto& t : fillers)
            t.join();
    }

    // Only unanswered affects the exit status. refused counts joins answered with a text instead
    // of a room, which is expected when a listed room is gone by the time of the join.
    std::atomic<long> requests{0}, unanswered{0}, refused{0}, busy{0};
    std::mutex latencyMutex;
    std::vector<double> latencies;
    // One deadline for all clients, checked only between rounds: a client in the middle of a round
    // finishes its requests first, so the run may last a little longer than asked.
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            Connection connection;
            if (!connection.open(ports[static_cast<size_t>(i) % ports.size()])) {
                ++unanswered;
                return;
            }
            // Each client collects its own latencies and merges them once at its end, so the mutex
            // does not slow down the requests being measured.
            std::vector<double> mine;
            const std::string uid = "bench" + std::to_string(i);
            // Sends one request and records its latency. The result is null when no answer came
            // and a discarded value when the body is not JSON, because parse is told not to throw;
            // callers must check before they look inside.
            const auto timed = [&](const FormFields& fields) -> nlohmann::json {
                const auto start = Clock::now();
                const auto body = connection.post(signedFields(fields, uid));
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                ++requests;
                if (!body) {
                    ++unanswered;
                    return nullptr;
                }
                auto answer = nlohmann::json::parse(*body, nullptr, false);
                if (answer.is_object() && answer.value("error", "") == "busy") ++busy;
                return answer;
            };
            // Seeded with the client's number, so each client draws the same sequence of random
            // numbers in every run.
            std::mt19937 random(static_cast<unsigned>(i));
            while (Clock::now() < deadline) {
                if (mode == "list") {
                    // Only the answer's head is read: a thousand clients parsing every page
                    // would measure themselves.
                    const auto start = Clock::now();
                    const auto body = connection.post(
                        signedFields({{"action", "pvpgetlist"}, {"gamei", "0"}}, uid));
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    ++requests;
                    if (!body) {
                        ++unanswered;
                        break;
                    }
                    // The text must open with at least one listed room; anything else, an empty
                    // page included, is counted as busy.
                    if (!body->starts_with(R"({"ok":1,"pvp_rooms":[{)")) ++busy;
                    continue;
                }
                const auto created = timed(roomFields(uid));
                // Without a readable answer the client gives up rather than go on with a
                // connection in an unknown state.
                if (created.is_discarded() || created.is_null()) break;
                // The id of the room just created, or -1 when the create was refused and the
                // result is no object; the removal at the end of the round is then skipped.
                const auto roomOf = [&]() -> long {
                    const auto& result = created["pvp_connect_result"];
                    return result.is_object() ? result["roomID"].get<long>() : -1;
                };
                if (mode == "mixed") {
                    const auto listed = timed({{"action", "pvpgetlist"}, {"gamei", "0"}});
                    if (!listed.is_object()) break;
                    const auto& open = listed["pvp_rooms"];
                    if (open.is_array() && !open.empty()) {
                        // The room may belong to any client, and its creator may remove it before
                        // the join below arrives.
                        const auto& room = open[random() % open.size()];
                        const auto joined =
                            timed({{"action", "pvpconnect"},
                                   {"gamei", "0"},
                                   {"roomid", std::to_string(room["ri"].get<long>())},
                                   {"pnum", std::to_string(room["pn"].get<int>())},
                                   {"password", ""}});
                        // A text is a refusal and an object a seat; only a seat that was taken is
                        // given back, so the room does not stay full.
                        if (joined.is_object() && joined["pvp_connect_result"].is_string())
                            ++refused;
                        if (joined.is_object() && joined["pvp_connect_result"].is_object())
                            timed({{"action", "pvpleaveroom"},
                                   {"room", std::to_string(room["ri"].get<long>())},
                                   {"pnum", "2"}});
                    }
                }
                // Each client removes the room it created, so the lobby stays near its filled size
                // however long the run lasts.
                if (roomOf() > 0)
                    timed({{"action", "pvpkillroom"}, {"room", std::to_string(roomOf())}});
            }
            ::close(connection.fd);
            const std::lock_guard lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    const auto started = Clock::now();
    for (auto& t : threads)
        t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::vector<long> peaks;
    std::vector<int> statuses;
    for (const pid_t pid : pids) {
        // The peak is read first because the entry under /proc goes away with the process.
        peaks.push_back(peakKilobytes(pid));
        ::kill(pid, SIGTERM);
    }
    // Waiting starts only after every server has been signalled, so they shut down side by side.
    for (const pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A death by signal is shown as a shell would show it: signal 9 gives 137.
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    ::unlink(keysPath);

    std::sort(latencies.begin(), latencies.end());
    // Relies on the sort above. With 1000 latencies, 0.5 takes index 500; the min keeps a p of 1
    // inside the vector.
    const auto percentile = [&](double p) {
        return latencies.empty() ? 0.0
                                 : latencies[std::min(latencies.size() - 1,
                                                      static_cast<size_t>(p * latencies.size()))];
    };
    std::printf("%s, %s store, %d instance(s), %ld rooms before\n", mode.c_str(),
                store.empty() ? "memory" : store.c_str(), instances, rooms);
    std::printf("clients %d, %.1f s: %ld requests, %.0f requests/s\n", clients, elapsed,
                requests.load(), requests.load() / elapsed);
    std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", percentile(0.5), percentile(0.99),
                latencies.empty() ? 0.0 : latencies.back());
    for (size_t i = 0; i < pids.size(); ++i)
        std::printf("server %zu: peak memory %ld KiB, exit status %d\n", i + 1, peaks[i],
                    statuses[i]);
    std::printf("busy: %ld; unanswered: %ld; stale joins refused: %ld\n", busy.load(),
                unanswered.load(), refused.load());
    // Answers "busy" and refused joins do not fail the run; a single unanswered request does.
    return unanswered.load() == 0 ? 0 : 1;
}
