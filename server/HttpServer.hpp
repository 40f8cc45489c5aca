#pragma once
// The HTTP side of trivok-server: accepts connections on one io_context thread, reads each
// request with caps on its size, answers it through the Router, and keeps the connection for the
// next while the client asks. A request to a registered upgrade path (a WebSocket handshake) is
// handed over whole, socket and request, to that path's handler (see Upgrade.hpp).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Router.hpp"

namespace boost::asio {
class io_context;
}

namespace trivok::server {

struct UpgradedConnection;

struct ServerLimits {
    size_t maxHeaderBytes = 8 * 1024;
    size_t maxBodyBytes = 64 * 1024;
    // Connections open at once; one more is answered 503 and closed.
    int maxConnections = 4096;
    // Requests per second from one address, with bursts of twice that; 0 lifts the cap.
    int requestsPerSecond = 200;
    // A connection that sends nothing for this long is closed.
    std::chrono::milliseconds idleTimeout{15000};
    // On stop, how long a request already on its way may take to be read and answered.
    std::chrono::milliseconds stopGrace{1500};
    // Out of descriptors, how long accepting waits before it tries again.
    std::chrono::milliseconds acceptPause{100};
    // Balancers whose X-Forwarded-For names the client, for the rate cap and the logs.
    std::vector<std::string> trustedProxies;
};

// Raises this process's soft limit of open files as far as the hard one allows and returns how
// many connections fit below it, leaving a margin for everything else the server opens.
int connectionsTheDescriptorsAllow();

// Runs `io` until it has nothing left to do. An exception out of one connection's handler ends
// that connection (its state goes with the unwinding handler), is logged, and the rest go on.
void runServing(boost::asio::io_context& io);

class HttpServer {
  public:
    using UpgradeHandler = std::function<void(UpgradedConnection&&)>;

    HttpServer(boost::asio::io_context& io, Router& router, ServerLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts accepting; port 0 picks a free one. Throws when the address cannot be
    // bound.
    void listen(const std::string& address, uint16_t port);
    [[nodiscard]] std::string boundAddress() const;
    [[nodiscard]] uint16_t boundPort() const;

    // Requests that ask for a WebSocket on `path` go to `handler` instead of the router.
    void addUpgrade(std::string path, UpgradeHandler handler);
    // Runs once when the server stops, before the io_context runs dry.
    void onStop(std::function<void()> hook);

    // Stops accepting, answers the requests already on their way (within `stopGrace`), closes
    // the other connections and runs the stop hooks; the io_context's run() then returns once
    // nothing else is pending.
    void stop();

    // Connections open, upgraded ones included.
    [[nodiscard]] int openConnections() const;

    // The connections reach the server's state through this; nothing outside the server does.
    struct Impl;

  private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace trivok::server
