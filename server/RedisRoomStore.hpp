#pragma once
// The rooms in a Redis server, shared by every trivok-server that names it. Each change is one
// Lua script on the room's hash, which also keeps the open rooms of each game form (a sorted set
// by id), the rooms by the time they expire, the rooms each identity holds and the form's list
// version in the same step; ids come from one counter, so a restart reuses none.
//
// The calls run on a few store threads of their own, each with its own connection, fed by one
// bounded queue; answers are posted back to the io_context. A call that cannot be answered
// within ANSWER_BOUND (the queue full, Redis slow, stopped or gone) answers busy, and after a
// failure the store answers busy at once for a short pause before it tries Redis again.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "RoomStore.hpp"

namespace boost::asio {
class io_context;
}

namespace trivok::server {

class RedisRoomStore final : public RoomStore {
  public:
    static constexpr std::chrono::milliseconds ANSWER_BOUND{1000};

    struct Address {
        std::string host;
        int port = 0;
    };
    // "redis://HOST:PORT", or none.
    static std::optional<Address> parse(const std::string& url);

    RedisRoomStore(boost::asio::io_context& io, Address address, RoomCaps caps);
    ~RedisRoomStore() override;
    RedisRoomStore(const RedisRoomStore&) = delete;
    RedisRoomStore& operator=(const RedisRoomStore&) = delete;

    void create(Room room, Done done) override;
    void join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
              const std::string& password, std::int64_t now, Done done) override;
    void leave(std::int64_t id, const std::string& identity, Done done) override;
    void close(std::int64_t id, const std::string& identity, Done done) override;
    void restore(std::int64_t id, const Room& update, const std::string& identity,
                 Done done) override;
    void list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) override;
    void expire(std::int64_t now) override;

    struct Impl;

  private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace trivok::server
