#include "RoomStore.hpp"

#include <algorithm>

namespace trivok::server {

// Each operation changes the rooms under the lock and answers after it is released, so that an
// answer may start the next operation.

void MemoryRoomStore::relist(const Room& room) {
    auto& open = _open[room.gameIndex];
    if (!room.closed && room.playersNum < room.playersMax) {
        open.insert(room.id);
    } else {
        open.erase(room.id);
    }
    ++_versions[room.gameIndex];
}

void MemoryRoomStore::forget(std::map<std::int64_t, Entry>::iterator it) {
    const Room& room = it->second.room;
    _open[room.gameIndex].erase(room.id);
    ++_versions[room.gameIndex];
    _expiry.erase({room.aliveUntil, room.id});
    if (const auto owned = _owned.find(room.owner); owned != _owned.end() && --owned->second <= 0)
        _owned.erase(owned);
    _rooms.erase(it);
}

void MemoryRoomStore::create(Room room, Done done) {
    Result result;
    {
        std::lock_guard lock(_mutex);
        int& owned = _owned[room.owner];
        if (static_cast<std::int64_t>(_rooms.size()) >= _caps.total || owned >= _caps.perOwner) {
            if (owned == 0) _owned.erase(room.owner);
            result.outcome = Outcome::busy;
        } else {
            ++owned;
            room.id = ++_lastId;
            _rooms[room.id] = Entry{room, {}};
            _expiry.insert({room.aliveUntil, room.id});
            relist(room);
            result = {Outcome::ok, room};
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
                           const std::string& password, std::int64_t now, Done done) {
    Result result{Outcome::no_room, {}};
    {
        std::lock_guard lock(_mutex);
        const auto it = _rooms.find(id);
        if (it != _rooms.end()) {
            Room& room = it->second.room;
            if (room.closed || room.gameIndex != gameIndex || room.aliveUntil < now) {
                result.outcome = Outcome::no_room;
            } else if (room.owner == identity) {
                result = {Outcome::mine, room};
            } else if (listed != room.playersNum || room.playersNum >= room.playersMax ||
                       password != room.password) {
                result.outcome = Outcome::wrong_room;
            } else {
                ++room.playersNum;
                it->second.members.insert(identity);
                relist(room);
                result = {Outcome::ok, room};
            }
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::leave(std::int64_t id, const std::string& identity, Done done) {
    Result result{Outcome::no_room, {}};
    {
        std::lock_guard lock(_mutex);
        const auto it = _rooms.find(id);
        if (it != _rooms.end()) {
            Entry& entry = it->second;
            const auto member = entry.members.find(identity);
            if (entry.room.owner == identity) {
                result = {Outcome::ok, entry.room};
            } else if (member == entry.members.end()) {
                result.outcome = Outcome::not_member;
            } else {
                entry.members.erase(member);
                if (entry.room.playersNum > 1) --entry.room.playersNum;
                relist(entry.room);
                result = {Outcome::ok, entry.room};
            }
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::close(std::int64_t id, const std::string& identity, Done done) {
    Result result{Outcome::no_room, {}};
    {
        std::lock_guard lock(_mutex);
        const auto it = _rooms.find(id);
        if (it != _rooms.end()) {
            Room& room = it->second.room;
            if (room.owner != identity) {
                result.outcome = Outcome::not_owner;
            } else {
                room.closed = true;
                relist(room);
                result = {Outcome::ok, room};
            }
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::restore(std::int64_t id, const Room& update, const std::string& identity,
                              Done done) {
    Result result{Outcome::no_room, {}};
    {
        std::lock_guard lock(_mutex);
        const auto it = _rooms.find(id);
        if (it != _rooms.end()) {
            Room& room = it->second.room;
            if (room.owner != identity) {
                result.outcome = Outcome::not_owner;
            } else if (update.gameIndex != room.gameIndex || update.playersMax != room.playersMax) {
                result.outcome = Outcome::room_changed;
            } else {
                Room next = update;
                if (!room.closed) next.playersNum = std::max(next.playersNum, room.playersNum);
                next.id = room.id;
                next.created = room.created;
                next.owner = room.owner;
                next.closed = false;
                _expiry.erase({room.aliveUntil, room.id});
                _expiry.insert({next.aliveUntil, room.id});
                room = next;
                relist(room);
                result = {Outcome::ok, room};
            }
        }
    }
    done(std::move(result));
}

void MemoryRoomStore::list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) {
    Listing listing{Outcome::ok, 0, std::nullopt};
    {
        std::lock_guard lock(_mutex);
        listing.version = _versions[gameIndex];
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
