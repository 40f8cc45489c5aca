#pragma once
// The room lobby of online play: the six room actions, the launch statistics and the remote
// configuration, each request checked whole before anything changes. Rooms live in a RoomStore;
// the lobby keeps nothing else of its own but counters and the list's answer, kept ready per
// game form and built again once the form's rooms changed. Its handlers may run on several
// threads at once.
//
// A room's creator is the identity ("soc" and "uid" of the signed fields) that created it; only
// that identity may remove or restore it. This keeps one player from closing another's room by
// accident; it does not stop a client that knows the key and forges another player's identity.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RoomStore.hpp"
#include "Router.hpp"
#include "Services.hpp"

namespace trivok::server {

class Lobby {
  public:
    static constexpr size_t LIST_LIMIT = 100;
    // With a store shared between instances, another instance's change reaches this one's list
    // after at most this long; this instance's own changes reach it at once.
    static constexpr std::chrono::milliseconds SHARED_LIST_AGE{100};

    using Clock = std::function<std::int64_t()>;  // epoch seconds

    Lobby(RoomStore& store, ServiceSettings settings, Clock clock);

    void install(Router& router);

    // What a client of this server is told to use, served as the remote configuration.
    [[nodiscard]] std::string configurationFor(const std::string& host) const;

  private:
    using Answer = ServerResponse;
    using Reply = Router::Reply;
    // The JSON text of a form's open rooms, or none when the store is busy.
    using RoomsDone = std::function<void(std::optional<std::string>)>;
    // The request's fields once its signature and common fields hold, else the refusal.
    [[nodiscard]] bool checkSigned(const ServerRequest& request, Answer& refusal) const;
    void sweep();
    void openRooms(int gameIndex, RoomsDone done);
    void loadRooms(int gameIndex);
    void changed(int gameIndex);

    void create(const ServerRequest& request, const Reply& reply);
    void connect(const ServerRequest& request, const Reply& reply);
    void list(const ServerRequest& request, const Reply& reply);
    void kill(const ServerRequest& request, const Reply& reply);
    void leave(const ServerRequest& request, const Reply& reply);
    void restore(const ServerRequest& request, const Reply& reply);
    void stat(const ServerRequest& request, const Reply& reply);

    // One form's list answer as it was last built.
    struct RoomsCache {
        std::int64_t version = -1;
        std::string rooms = "[]";
        std::chrono::steady_clock::time_point checked;
        // Local changes counted, and the count the held list has seen.
        std::uint64_t changes = 0, seen = 0;
        bool loading = false;
        std::uint64_t loadingAt = 0;  // the change count the running load started from
        std::vector<RoomsDone> waiting, next;
        // Each listed room's entry as it was written, so that a change writes only its own.
        std::map<std::int64_t, std::pair<Room, std::string>> entries;
    };

    RoomStore& _store;
    ServiceSettings _settings;
    Clock _clock;
    // A room that is neither created nor restored for this long is gone.
    std::int64_t _lifetime;
    std::mutex _mutex;  // guards what follows
    std::int64_t _lastSweep = 0;
    std::map<std::string, std::int64_t> _counters;
    std::map<int, RoomsCache> _lists;
};

}  // namespace trivok::server
