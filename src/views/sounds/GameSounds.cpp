/*
 * Loads the game's fixed set of WAV files into SoundManager and plays them through it by name. It
 * keeps no state of its own, so init has to run before playSound can find anything.
 */
#include "views/sounds/GameSounds.hpp"

#include <cstdio>

#include "views/sounds/SoundManager.hpp"

namespace trivok {

bool GameSounds::init(const std::string& folder) {
    bool all = true;
    for (std::string_view name : ALL) {
        std::string why;
        SoundPtr sound = Sound::fromFile(folder + "/" + std::string(name) + ".wav", &why);
        if (!sound) {
            // The game goes on without it: that sound stays silent.
            std::fprintf(stderr, "trivok: sound refused: %s\n", why.c_str());
        }
        // Tested before the next line, where the move leaves the pointer empty.
        all = all && sound != nullptr;
        if (sound != nullptr) SoundManager::registerSound(std::string(name), std::move(sound));
    }
    return all;
}

bool GameSounds::playSound(std::string_view name) {
    return SoundManager::playSound(std::string(name));
}

}  // namespace trivok
