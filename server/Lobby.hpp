#pragma once
// The room lobby of online play: the six room actions, the launch statistics and the remote
// configuration, each request checked whole before anything changes. Rooms live in a RoomStore;
// the lobby keeps nothing else of its own but counters.
//
// A room's creator is the identity ("soc" and "uid" of the signed fields) that created it; only
// that identity may remove or restore it. This keeps one player from closing another's room by
// accident; it does not stop a client that knows the key and forges another player's identity.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "RoomStore.hpp"
#include "Router.hpp"
#include "Services.hpp"

namespace trivok::server {

class Lobby {
  public:
    static constexpr size_t LIST_LIMIT = 100;

    using Clock = std::function<std::int64_t()>;  // epoch seconds

    Lobby(RoomStore& store, ServiceSettings settings, Clock clock);

    void install(Router& router);

    // What a client of this server is told to use, served as the remote configuration.
    [[nodiscard]] std::string configurationFor(const std::string& host) const;

  private:
    using Answer = ServerResponse;
    // The request's fields once its signature and common fields hold, else the refusal.
    [[nodiscard]] bool checkSigned(const ServerRequest& request, Answer& refusal) const;
    void sweep();

    Answer create(const ServerRequest& request);
    Answer connect(const ServerRequest& request);
    Answer list(const ServerRequest& request);
    Answer kill(const ServerRequest& request);
    Answer leave(const ServerRequest& request);
    Answer restore(const ServerRequest& request);
    Answer stat(const ServerRequest& request);

    RoomStore& _store;
    ServiceSettings _settings;
    Clock _clock;
    std::int64_t _lastSweep = 0;
    // A room that is neither created nor restored for this long is gone.
    std::int64_t _lifetime;
    std::map<std::string, std::int64_t> _counters;
};

}  // namespace trivok::server
