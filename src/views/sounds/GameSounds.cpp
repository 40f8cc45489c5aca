#include "views/sounds/GameSounds.hpp"

#include "views/sounds/SoundManager.hpp"

namespace trivok {

bool GameSounds::init(const std::string& folder) {
    bool all = true;
    for (std::string_view name : ALL) {
        SoundPtr sound = Sound::fromFile(folder + "/" + std::string(name) + ".wav");
        all = all && sound != nullptr;
        if (sound != nullptr) SoundManager::registerSound(std::string(name), std::move(sound));
    }
    return all;
}

bool GameSounds::playSound(std::string_view name) {
    return SoundManager::playSound(std::string(name));
}

}  // namespace trivok
