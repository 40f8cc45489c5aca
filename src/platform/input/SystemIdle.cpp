/*
 * Remembers the last request and passes it either to the observer or to SDL's screen saver switch,
 * not to both.
 */
#include "platform/input/SystemIdle.hpp"

#include <SDL.h>

namespace trivok::systemIdle {

namespace {
bool gKeepAwake = false;
std::function<void(bool)>& observer() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::function<void(bool)> instance;
    return instance;
}
}  // namespace

void setKeepAwake(bool keep) {
    gKeepAwake = keep;
    if (observer()) {
        observer()(keep);
        return;
    }
    // Both do nothing before the video subsystem is up.
    if (keep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool keepAwake() {
    return gKeepAwake;
}

void setObserver(std::function<void(bool)> watcher) {
    observer() = std::move(watcher);
}

}  // namespace trivok::systemIdle
