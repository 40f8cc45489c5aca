#pragma once
// Hands a game the lobby's keys file, as a player copies it into a fresh data folder.

#include <filesystem>
#include <functional>

#include "framework/storage/SharedObjectModel.hpp"

namespace trivok::fakes {

// To run before the game starts: copies `keys` into the data folder, readable by the user alone.
inline std::function<void()> copyKeysIntoDataFolder(std::filesystem::path keys) {
    return [keys = std::move(keys)] {
        const auto copy = SharedObjectModel::dataFolder() / "keys.json";
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(keys, copy);
        std::filesystem::permissions(
            copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    };
}

}  // namespace trivok::fakes
