#pragma once
// Where the lobby keeps its rooms. The default keeps them in this process's memory; a lobby
// spread over several machines puts a shared store behind this same interface.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trivok::server {

struct Room {
    std::int64_t id = 0;
    int gameIndex = 0;      // "gi": 0 chess for two, 1 chess for three
    std::string cirrusId;   // "rc": the peers' group name
    std::string password;   // "p"
    int fast = 0;           // "f"
    int playersMax = 2;     // "pm": seats for people
    int playersNum = 1;     // "pn": people in the room now
    int creatorRating = 0;  // "cr"
    std::string creatorImage, creatorPlatform, creatorUid, creatorName;  // "cu", "cp", "cd", "cn"
    std::string settings;                                                // "g"
    std::int64_t created = 0;                                            // "ct", epoch seconds
    // The identity ("soc" and "uid") that created the room; only it may remove or restore it.
    std::string owner;
    // Epoch seconds after which a room that was not restored is gone.
    std::int64_t aliveUntil = 0;
    // Removed by its creator: no longer listed or joinable, but its creator may restore it.
    bool closed = false;
};

class RoomStore {
  public:
    virtual ~RoomStore() = default;
    virtual std::int64_t nextId() = 0;
    virtual void put(const Room& room) = 0;
    [[nodiscard]] virtual std::optional<Room> get(std::int64_t id) const = 0;
    virtual void remove(std::int64_t id) = 0;
    // The open rooms of one game form (not closed, not full), oldest first, at most `limit`.
    [[nodiscard]] virtual std::vector<Room> listOpen(int gameIndex, size_t limit) const = 0;
    // Drops every room whose aliveUntil lies before `now`.
    virtual void expire(std::int64_t now) = 0;
    [[nodiscard]] virtual size_t size() const = 0;
};

class MemoryRoomStore final : public RoomStore {
  public:
    std::int64_t nextId() override { return ++_lastId; }
    void put(const Room& room) override { _rooms[room.id] = room; }
    [[nodiscard]] std::optional<Room> get(std::int64_t id) const override;
    void remove(std::int64_t id) override { _rooms.erase(id); }
    [[nodiscard]] std::vector<Room> listOpen(int gameIndex, size_t limit) const override;
    void expire(std::int64_t now) override;
    [[nodiscard]] size_t size() const override { return _rooms.size(); }

  private:
    std::int64_t _lastId = 0;
    // Ordered by id, so a list walks the oldest rooms first and stops at its limit.
    std::map<std::int64_t, Room> _rooms;
};

}  // namespace trivok::server
