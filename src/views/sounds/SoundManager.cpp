/*
 * Keeps one table of sounds by name for the whole program, reached by each method through
 * sounds().
 */
#include "views/sounds/SoundManager.hpp"

namespace trivok {

std::map<std::string, SoundPtr, std::less<>>& SoundManager::sounds() {
    // Created at the first call, so registering works however early it happens.
    static std::map<std::string, SoundPtr, std::less<>> registered;
    return registered;
}

void SoundManager::registerSound(const std::string& name, SoundPtr sound) {
    sounds()[name] = std::move(sound);
}

bool SoundManager::playSound(const std::string& name) {
    const auto found = sounds().find(name);
    // An unknown name and a name bound to null both answer false without reaching play.
    return found != sounds().end() && found->second != nullptr && found->second->play();
}

bool SoundManager::isRegistered(const std::string& name) {
    return sounds().count(name) != 0;
}

void SoundManager::clear() {
    sounds().clear();
}

}  // namespace trivok
