// trivok-server: the game's room lobby over HTTP.
//   trivok-server --port N [--bind ADDR] [--store redis://HOST:PORT]
// Port 0 picks a free port. The first line on standard output is "listening on ADDR:PORT".
// SIGTERM or SIGINT stops it cleanly with status 0, once the requests already on their way are
// answered and the relay's members are told the server is going away.

#include <CLI/CLI.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "HttpServer.hpp"
#include "RedisRoomStore.hpp"
#include "RelayHub.hpp"
#include "RemoteConfig.hpp"
#include "Router.hpp"
#include "ServerSettings.hpp"
#include "Services.hpp"

int main(int argc, char** argv) {
    using namespace trivok::server;
    CLI::App cli{"trivok-server: the room lobby of Trivok's online games", "trivok-server"};
    int port = 0;
    std::string bind = "127.0.0.1";
    std::string keysFile;
    ServerLimits limits;
    cli.add_option("--port", port, "TCP port to listen on; 0 picks a free one")
        ->required()
        ->check(CLI::Range(0, 65535));
    cli.add_option("--bind", bind, "address to listen on (0.0.0.0 for the local network)");
    cli.add_option("--keys", keysFile,
                   "settings file with the signing key and salt (readable by its owner alone)");
    cli.add_option("--max-connections", limits.maxConnections, "connections open at once")
        ->check(CLI::Range(1, 1000000));
    cli.add_option("--max-body", limits.maxBodyBytes, "largest request body, in bytes")
        ->check(CLI::Range(1, 16 * 1024 * 1024));
    cli.add_option("--rate", limits.requestsPerSecond,
                   "requests per second from one address; 0 lifts the cap")
        ->check(CLI::Range(0, 10000000));
    int roomLifetime = 90;
    cli.add_option("--room-lifetime", roomLifetime,
                   "seconds a room lives unless its creator restores it")
        ->check(CLI::Range(1, 86400));
    int configVersion = 1;
    cli.add_option("--config-version", configVersion,
                   "version of the configuration published to the game")
        ->check(CLI::Range(0, 1000000000));
    std::string publicUrl;
    cli.add_option("--public-url", publicUrl,
                   "http(s)://HOST[:PORT] that the published configuration names this server by")
        ->check([](const std::string& url) {
            // A CLI11 check returns the text of its complaint, and an empty text accepts the
            // value. Since a bad address is turned away here, the result can be dereferenced
            // further down without another test.
            return trivok::server::publicUrlOf(url) ? "" : "not an http(s)://HOST[:PORT] address";
        });
    std::string relayTestMode;
    cli.add_option(
           "--relay-test-mode", relayTestMode,
           "for tests: posts the relay swaps, sends twice or loses (\"swap:1;dup:2;drop:3\")")
        ->check([](const std::string& rules) {
            return trivok::relay::RelayTestMode::parse(rules) ? "" : "not a list of relay rules";
        });
    std::string store;
    cli.add_option("--store", store,
                   "where the rooms live, shared by every server that names it: redis://HOST:PORT"
                   " (without it, in this process)")
        ->check([](const std::string& url) {
            return RedisRoomStore::parse(url) ? "" : "not of the form redis://HOST:PORT";
        });
    int maxRoomsPerPlayer = 8;
    cli.add_option("--max-rooms-per-player", maxRoomsPerPlayer, "rooms one player may hold")
        ->check(CLI::Range(1, 1000000));
    std::int64_t maxRooms = 200000;
    cli.add_option("--max-rooms", maxRooms, "rooms in the whole lobby")
        ->check(CLI::Range(1, 100000000));
    std::vector<std::string> trusted;
    cli.add_option("--trusted-proxy", trusted,
                   "a balancer's address whose X-Forwarded-For names the client (repeatable)")
        ->check([](const std::string& text) {
            boost::system::error_code ec;
            boost::asio::ip::make_address(text, ec);
            return ec ? "not an IP address" : "";
        });
    // On a bad option, and also after --help, this macro returns from main, so the code below sees
    // only values that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    // Parsing and printing again brings each address to one spelling: "0:0:0:0:0:0:0:1" is kept as
    // "::1".
    for (const auto& address : trusted)
        limits.trustedProxies.push_back(boost::asio::ip::make_address(address).to_string());

    ServiceSettings settings;
    settings.configVersion = configVersion;
    if (!publicUrl.empty()) settings.publicUrl = *trivok::server::publicUrlOf(publicUrl);
    settings.roomLifetimeSeconds = roomLifetime;
    settings.relayTestMode = relayTestMode;
    settings.store = store;
    settings.maxRoomsPerPlayer = maxRoomsPerPlayer;
    settings.maxRooms = maxRooms;
    // Without --keys the signing key and salt stay empty and the server still starts. A file that
    // was named but cannot be used ends the program with status 2, before anything listens.
    if (!keysFile.empty()) {
        std::string problem;
        if (!readServiceSettings(keysFile, settings, problem)) {
            std::cerr << "trivok-server: " << problem << '\n';
            return 2;
        }
    }

    // More connections than descriptors would leave the accept loop failing on every try: the
    // cap stays below what the open-file limit allows.
    const int fits = connectionsTheDescriptorsAllow();
    if (limits.maxConnections > fits) {
        std::cerr << "trivok-server: the open-file limit leaves room for " << fits
                  << " connections; serving at most that many\n";
        limits.maxConnections = fits;
    }

    // The hint 1 tells Asio that a single thread will run this context. The order of these
    // declarations matters: locals are destroyed in reverse, so the signal set, the services and
    // the HTTP server are gone before the router and the context they were given.
    boost::asio::io_context io(1);
    Router router;
    HttpServer http(io, router, limits);
    // The services are plugged in before listen, so that the first connection already finds them.
    const auto services = installServices(io, router, http, settings);
    // Before the first line: whoever reads it may stop us at once.
    boost::asio::signal_set signals(io, SIGTERM, SIGINT);
    // The wait is armed once, so a second signal does not call stop again; the signal set still
    // catches it, and it does not kill the process. A cancelled wait arrives here with an error
    // and must not stop anything.
    signals.async_wait([&](const boost::system::error_code& ec, int) {
        if (ec) return;
        http.stop();
    });
    // A write to a peer that has gone then returns an error instead of ending the whole server.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        http.listen(bind, static_cast<uint16_t>(port));
    } catch (const std::exception& e) {
        std::cerr << "trivok-server: cannot listen on " << bind << ':' << port << ": " << e.what()
                  << '\n';
        // The server never ran, so the pending wait is given up and the failure is reported as
        // status 1.
        signals.cancel();
        return 1;
    }
    // Prints the bound port, not the requested one, which may have been 0. endl flushes, so a
    // parent reading through a pipe, such as the bench's startServer, gets the line at once.
    std::cout << "listening on " << http.boundAddress() << ':' << http.boundPort() << std::endl;

    // A signal caught before this point is kept by the signal set and handled once the context
    // runs.
    runServing(io);
    return 0;
}
