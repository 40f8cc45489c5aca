#include "RoomStore.hpp"

#include <algorithm>

namespace trivok::server {

std::optional<Room> MemoryRoomStore::get(std::int64_t id) const {
    const auto it = _rooms.find(id);
    if (it == _rooms.end()) return std::nullopt;
    return it->second;
}

std::vector<Room> MemoryRoomStore::listOpen(int gameIndex, size_t limit) const {
    std::vector<Room> open;
    for (const auto& [id, room] : _rooms) {
        if (open.size() >= limit) break;
        if (room.gameIndex == gameIndex && !room.closed && room.playersNum < room.playersMax)
            open.push_back(room);
    }
    return open;
}

void MemoryRoomStore::expire(std::int64_t now) {
    std::erase_if(_rooms, [now](const auto& entry) { return entry.second.aliveUntil < now; });
}

}  // namespace trivok::server
