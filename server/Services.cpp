/*
 * Builds the room store, the lobby and the relay, and connects them to the router and the HTTP
 * server. The store setting picks between memory and Redis, and a Redis address also gives the
 * relay its link. The returned object owns the parts.
 */
#include "Services.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

#include "HttpServer.hpp"
#include "Lobby.hpp"
#include "RedisGroupLink.hpp"
#include "RedisRoomStore.hpp"
#include "RelayEndpoint.hpp"
#include "RoomStore.hpp"
#include "Router.hpp"

namespace trivok::server {
namespace {

std::unique_ptr<RoomStore> storeFor(boost::asio::io_context& io, const ServiceSettings& settings) {
    const RoomCaps caps{.perOwner = settings.maxRoomsPerPlayer, .total = settings.maxRooms};
    if (settings.store.empty()) return std::make_unique<MemoryRoomStore>(caps);
    const auto address = RedisRoomStore::parse(settings.store);
    // Stops the start instead of falling back to memory, where the rooms would not be shared.
    if (!address) throw std::invalid_argument("not a store address: " + settings.store);
    return std::make_unique<RedisRoomStore>(io, *address, caps);
}

struct InstalledServices final : Services {
    InstalledServices(boost::asio::io_context& io, const ServiceSettings& settings)
        : rooms(storeFor(io, settings)), lobby(*rooms, settings, [] {
              return std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                  .count();
          }) {}
    // Declared before the lobby because members are built in this order and the lobby is built
    // from *rooms; destruction runs in reverse, so the store goes last.
    std::unique_ptr<RoomStore> rooms;
    Lobby lobby;
    std::shared_ptr<void> relay;
};

}  // namespace

std::unique_ptr<Services> installServices(boost::asio::io_context& io, Router& router,
                                          HttpServer& http, const ServiceSettings& settings) {
    // Built first, so a bad store address throws before any route is added.
    auto services = std::make_unique<InstalledServices>(io, settings);
    // The rooms' store, when shared, also carries the relay's groups between the instances.
    std::unique_ptr<relay::GroupLink> link;
    if (const auto address = RedisRoomStore::parse(settings.store))
        link = std::make_unique<relay::RedisGroupLink>(io, address->host, address->port);
    // A test mode that does not parse becomes the default one, and the link is null without a
    // Redis address.
    services->relay = relay::installRelay(
        io, http,
        relay::RelayTestMode::parse(settings.relayTestMode).value_or(relay::RelayTestMode{}),
        std::move(link));
    services->lobby.install(router);
    router.addRoute("GET", "/health", [](const ServerRequest&) {
        return jsonResponse({{"ok", 1}});
    });
    return services;
}

}  // namespace trivok::server
