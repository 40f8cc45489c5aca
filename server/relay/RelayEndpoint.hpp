#pragma once
// The relay's WebSocket side: trivok-server hands it every connection upgraded on "/relay", and
// each becomes one member of the relay's hub, one JSON text frame per notice or request.

#include <memory>

#include "RelayHub.hpp"

namespace boost::asio {
class io_context;
}

namespace trivok::server {
class HttpServer;
}

namespace trivok::relay {

static constexpr const char* RELAY_PATH = "/relay";

// Registers the relay with `http`; it lives as long as the answer is kept. With a `link`, its
// groups are shared with the other instances on that link.
std::shared_ptr<void> installRelay(boost::asio::io_context& io, server::HttpServer& http,
                                   RelayTestMode testMode,
                                   std::unique_ptr<GroupLink> link = nullptr);

}  // namespace trivok::relay
