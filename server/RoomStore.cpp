/*
 * Keeps the rooms in a map by id, beside the open ids of each form, the expiry times, the count
 * per owner and a version per form. Changes to an existing room go through change(), whose step
 * edits the room and then calls relist() to bring the open ids and the version into line. Rooms
 * leave the map only when expire() calls forget(), so a closed room still counts against its owner
 * until then.
 */
#include "RoomStore.hpp"

#include <algorithm>

namespace trivok::server {

// Each operation changes the rooms under the lock and answers after it is released, so that an
// answer may start the next operation.

void MemoryRoomStore::relist(const Room& room) {
    // Needs the lock held and the room already changed.
    auto& open = _open[room.gameIndex];
    if (!room.closed && room.playersNum < room.playersMax) {
        open.insert(room.id);
    } else {
        open.erase(room.id);
    }
    // Rises even when the ids stay the same, because a listing carries whole rooms: a join from 1
    // to 2 of 3 seats must still reach callers.
    ++_versions[room.gameIndex];
}

void MemoryRoomStore::forget(std::map<std::int64_t, Entry>::iterator it) {
    const Room& room = it->second.room;
    _open[room.gameIndex].erase(room.id);
    ++_versions[room.gameIndex];
    // The pair is rebuilt from the room, so aliveUntil must still be the value that was inserted.
    _expiry.erase({room.aliveUntil, room.id});
    if (const auto owned = _owned.find(room.owner); owned != _owned.end() && --owned->second <= 0)
        _owned.erase(owned);
    // Last, since `room` refers into this entry.
    _rooms.erase(it);
}

void MemoryRoomStore::create(Room room, Done done) {
    Result result;
    {
        std::lock_guard lock(_mutex);
        // Creates a zero count for a new owner; a refusal below removes it again, so refused
        // creators leave nothing behind.
        int& owned = _owned[room.owner];
        if (static_cast<std::int64_t>(_rooms.size()) >= _caps.total || owned >= _caps.perOwner) {
            if (owned == 0) _owned.erase(room.owner);
            result.outcome = Outcome::busy;
        } else {
            ++owned;
            // Ids only grow, which is why a set ordered by id lists the oldest room first.
            room.id = ++_lastId;
            _rooms[room.id] = Entry{room, {}};
            _expiry.insert({room.aliveUntil, room.id});
            relist(room);
            result = {Outcome::ok, room};
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::change(std::int64_t id, const Done& done,
                             const std::function<Result(Entry&)>& step) {
    Result result{Outcome::no_room, {}};
    {
        std::lock_guard lock(_mutex);
        // The step runs with the mutex held, and the mutex is not recursive: a step must neither
        // lock it nor answer.
        if (const auto it = _rooms.find(id); it != _rooms.end()) result = step(it->second);
    }
    done(std::move(result));
}

void MemoryRoomStore::join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
                           const std::string& password, std::int64_t now, Done done) {
    change(id, done, [&](Entry& entry) -> Result {
        Room& room = entry.room;
        if (room.closed || room.gameIndex != gameIndex || room.aliveUntil < now)
            return {Outcome::no_room, {}};
        // Tested before the count and the password, so the creator gets `mine` even for a full
        // room.
        if (room.owner == identity) return {Outcome::mine, room};
        if (listed != room.playersNum || room.playersNum >= room.playersMax ||
            password != room.password)
            return {Outcome::wrong_room, {}};
        ++room.playersNum;
        // An identity that joins twice takes two seats and is stored twice.
        entry.members.insert(identity);
        relist(room);
        return {Outcome::ok, room};
    });
}

void MemoryRoomStore::leave(std::int64_t id, const std::string& identity, Done done) {
    change(id, done, [&](Entry& entry) -> Result {
        if (entry.room.owner == identity) return {Outcome::ok, entry.room};
        const auto member = entry.members.find(identity);
        if (member == entry.members.end()) return {Outcome::not_member, {}};
        // Erasing by iterator gives back one seat; erasing by identity would drop every seat it
        // holds.
        entry.members.erase(member);
        if (entry.room.playersNum > 1) --entry.room.playersNum;
        relist(entry.room);
        return {Outcome::ok, entry.room};
    });
}

void MemoryRoomStore::close(std::int64_t id, const std::string& identity, Done done) {
    change(id, done, [&](Entry& entry) -> Result {
        if (entry.room.owner != identity) return {Outcome::not_owner, {}};
        entry.room.closed = true;
        relist(entry.room);
        return {Outcome::ok, entry.room};
    });
}

void MemoryRoomStore::restore(std::int64_t id, const Room& update, const std::string& identity,
                              Done done) {
    change(id, done, [&](Entry& entry) -> Result {
        Room& room = entry.room;
        if (room.owner != identity) return {Outcome::not_owner, {}};
        if (update.gameIndex != room.gameIndex || update.playersMax != room.playersMax)
            return {Outcome::room_changed, {}};
        Room next = update;
        // An open room with 3 people restored with a count of 2 keeps 3; a closed one takes the 2.
        if (!room.closed) next.playersNum = std::max(next.playersNum, room.playersNum);
        next.id = room.id;
        next.created = room.created;
        next.owner = room.owner;
        next.closed = false;
        // Must come before the room is overwritten, while the old aliveUntil is still there to
        // find the pair.
        _expiry.erase({room.aliveUntil, room.id});
        _expiry.insert({next.aliveUntil, room.id});
        room = next;
        relist(room);
        return {Outcome::ok, room};
    });
}

void MemoryRoomStore::list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) {
    Listing listing{Outcome::ok, 0, std::nullopt};
    {
        std::lock_guard lock(_mutex);
        listing.version = _versions[gameIndex];
        // Versions start at 0 and grow, so a caller passing -1 always gets the rooms.
        if (listing.version != knownVersion) {
            std::vector<Room> rooms;
            for (const std::int64_t id : _open[gameIndex]) {
                if (rooms.size() >= limit) break;
                rooms.push_back(_rooms.at(id).room);
            }
            listing.rooms = std::move(rooms);
        }
    }
    done(std::move(listing));
}

void MemoryRoomStore::expire(std::int64_t now) {
    std::lock_guard lock(_mutex);
    // Pairs sort by time first, so the loop can stop at the first room still alive; one with
    // aliveUntil equal to `now` stays, as join() also accepts it. forget() removes the front pair,
    // which moves the loop on.
    while (!_expiry.empty() && _expiry.begin()->first < now)
        forget(_rooms.find(_expiry.begin()->second));
}

std::optional<std::int64_t> MemoryRoomStore::versionNow(int gameIndex) const {
    std::lock_guard lock(_mutex);
    const auto it = _versions.find(gameIndex);
    return it == _versions.end() ? 0 : it->second;
}

size_t MemoryRoomStore::size() const {
    std::lock_guard lock(_mutex);
    return _rooms.size();
}

}  // namespace trivok::server
