#pragma once
// Where the server's parts are plugged in: the lobby's actions into the router, and the services
// that take over upgraded connections (the group relay) into the HTTP server. main() and the
// in-process tests build the same server through this one function.

#include <cstdint>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace trivok::server {

class HttpServer;
class Router;

struct ServiceSettings {
    // Shared with the game: the texts that sign the lobby's requests. Empty keys refuse every
    // signed action.
    std::string signingKey;
    std::string signingSalt;
    // The version of the configuration the server publishes to its clients.
    int configVersion = 1;
    // The address the published configuration names this server by; empty: the Host a client
    // used.
    std::string publicUrl;
    // Seconds a room lives unless its creator restores it (shorter in tests).
    int roomLifetimeSeconds = 90;
    // The relay's test mode ("swap:1;dup:2;drop:3"); empty in normal service.
    std::string relayTestMode;
    // Where the rooms live: empty for this process's memory, else "redis://HOST:PORT", shared
    // by every instance that names it.
    std::string store;
    // Rooms one identity may hold, and rooms in all; a create past either is answered "busy".
    int maxRoomsPerPlayer = 8;
    std::int64_t maxRooms = 200000;
};

// Keeps what the services own alive for as long as the server runs.
struct Services {
    virtual ~Services() = default;
};

std::unique_ptr<Services> installServices(boost::asio::io_context& io, Router& router,
                                          HttpServer& http, const ServiceSettings& settings);

}  // namespace trivok::server
