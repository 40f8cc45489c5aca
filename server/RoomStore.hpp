#pragma once
// Where the lobby keeps its rooms. Every change is one step of the store itself (create with its
// id, join against the count the joiner saw, leave, close, restore, expire), so several lobbies
// on one shared store can never interleave into a broken room. The default keeps the rooms in
// this process's memory; RedisRoomStore (RedisRoomStore.hpp) shares them between instances.
//
// Every operation answers through its callback, on the thread that serves the lobby: at once for
// the memory store, later for a store across the network. A store that cannot answer within its
// bound answers `busy`.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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

    bool operator==(const Room&) const = default;
};

// How a change ended. `ok` and `mine` carry the room as it stands after the change.
enum class Outcome {
    ok,
    mine,          // a join by the room's own creator: nothing changes
    no_room,       // no such room, closed, past its life, or of another game form
    wrong_room,    // the join saw another count, the room is full, or the password differs
    not_owner,     // only the creator may close or restore
    not_member,    // only someone who joined (or the creator) may leave
    room_changed,  // a restore may not change the game form or the number of seats
    busy,          // the store is full or did not answer in time
};

struct RoomCaps {
    // Rooms one identity may hold at once (closed ones count until they expire).
    int perOwner = 8;
    // Rooms in the whole lobby.
    std::int64_t total = 200000;
};

class RoomStore {
  public:
    struct Result {
        Outcome outcome = Outcome::busy;
        Room room;
    };
    struct Listing {
        Outcome outcome = Outcome::busy;
        // Grows with every change to the form's open rooms.
        std::int64_t version = 0;
        // None when the version is the one the caller already had.
        std::optional<std::vector<Room>> rooms;
    };
    using Done = std::function<void(Result)>;
    using ListDone = std::function<void(Listing)>;

    virtual ~RoomStore() = default;

    // Gives the room its id from the store's one counter; busy past the caps.
    virtual void create(Room room, Done done) = 0;
    // A joiner who saw `listed` people in the room takes the next seat.
    virtual void join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
                      const std::string& password, std::int64_t now, Done done) = 0;
    virtual void leave(std::int64_t id, const std::string& identity, Done done) = 0;
    virtual void close(std::int64_t id, const std::string& identity, Done done) = 0;
    // Keeps the room alive until `update.aliveUntil` and takes the creator's fields; an open
    // room's count never drops below the joins the store has seen.
    virtual void restore(std::int64_t id, const Room& update, const std::string& identity,
                         Done done) = 0;
    // The open rooms of one form (not closed, not full), oldest first, at most `limit`;
    // `knownVersion` -1 when the caller holds none.
    virtual void list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) = 0;
    // Drops the rooms whose aliveUntil lies before `now`; costs what expires.
    virtual void expire(std::int64_t now) = 0;
    // The version of a form's open rooms when the store knows it without asking anyone.
    [[nodiscard]] virtual std::optional<std::int64_t> versionNow(int /*gameIndex*/) const {
        return std::nullopt;
    }
};

class MemoryRoomStore final : public RoomStore {
  public:
    explicit MemoryRoomStore(RoomCaps caps = {}) : _caps(caps) {}

    void create(Room room, Done done) override;
    void join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
              const std::string& password, std::int64_t now, Done done) override;
    void leave(std::int64_t id, const std::string& identity, Done done) override;
    void close(std::int64_t id, const std::string& identity, Done done) override;
    void restore(std::int64_t id, const Room& update, const std::string& identity,
                 Done done) override;
    void list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) override;
    void expire(std::int64_t now) override;
    [[nodiscard]] std::optional<std::int64_t> versionNow(int gameIndex) const override;

    [[nodiscard]] size_t size() const;

  private:
    struct Entry {
        Room room;
        // One identity per seat it took, so that only those may give a seat back.
        std::multiset<std::string> members;
    };
    // Runs `step` on the room under the lock, and answers with its result (no_room without one).
    void change(std::int64_t id, const Done& done, const std::function<Result(Entry&)>& step);
    void relist(const Room& room);
    void forget(std::map<std::int64_t, Entry>::iterator it);

    RoomCaps _caps;
    mutable std::mutex _mutex;
    std::int64_t _lastId = 0;
    std::map<std::int64_t, Entry> _rooms;
    std::set<std::pair<std::int64_t, std::int64_t>> _expiry;  // (aliveUntil, id)
    std::map<int, std::set<std::int64_t>> _open;              // game form → ids, oldest first
    std::map<int, std::int64_t> _versions;
    std::map<std::string, int> _owned;
};

}  // namespace trivok::server
