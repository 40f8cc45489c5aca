#include "Services.hpp"

#include <nlohmann/json.hpp>

#include <chrono>

#include "HttpServer.hpp"
#include "Lobby.hpp"
#include "RelayEndpoint.hpp"
#include "RoomStore.hpp"
#include "Router.hpp"

namespace trivok::server {
namespace {

struct InstalledServices final : Services {
    explicit InstalledServices(const ServiceSettings& settings)
        : lobby(rooms, settings, [] {
              return std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                  .count();
          }) {}
    MemoryRoomStore rooms;
    Lobby lobby;
    std::shared_ptr<void> relay;
};

}  // namespace

std::unique_ptr<Services> installServices(boost::asio::io_context& io, Router& router,
                                          HttpServer& http, const ServiceSettings& settings) {
    auto services = std::make_unique<InstalledServices>(settings);
    services->relay = relay::installRelay(
        io, http,
        relay::RelayTestMode::parse(settings.relayTestMode).value_or(relay::RelayTestMode{}));
    services->lobby.install(router);
    router.addRoute("GET", "/health", [](const ServerRequest&) {
        return jsonResponse({{"ok", 1}});
    });
    return services;
}

}  // namespace trivok::server
