#pragma once
// Plays sounds by name. A name is bound to a sound once at start; the sound is decoded at its
// first play and then serves every later play of that name for the rest of the run.

#include <map>
#include <string>

#include "platform/audio/Sound.hpp"

namespace trivok {

class SoundManager {
  public:
    // Binds the name to the sound; a second binding of a name replaces the first.
    static void registerSound(const std::string& name, SoundPtr sound);
    // Plays the sound once from its start at full volume, over earlier plays that still sound.
    // A name never registered, or no audio device, plays nothing; answers whether it sounded.
    static bool playSound(const std::string& name);
    [[nodiscard]] static bool isRegistered(const std::string& name);
    // Forgets every binding (tests).
    static void clear();

  private:
    static std::map<std::string, SoundPtr, std::less<>>& sounds();
};

}  // namespace trivok
