/*
 * Owns the SDL audio device for the whole process and plays decoded chunks on its mixer channels.
 * play opens the device on demand through open, which remembers a failed try so that later sounds
 * give up quickly. close undoes both steps of opening and allows a new try.
 */
#include "platform/audio/AudioMixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace trivok {

namespace {

constexpr int RATE = 44100;
constexpr int CHUNK_SAMPLES = 1024;  // about 23 ms of latency

}  // namespace

AudioMixer& AudioMixer::instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::~AudioMixer() {
    close();
}

bool AudioMixer::open() {
    if (_open || _tried) return _open;
    _tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _failure = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(RATE, MIX_DEFAULT_FORMAT, 2, CHUNK_SAMPLES) != 0) {
        _failure = Mix_GetError();
        // Gives back the subsystem started above, because close does nothing more for a device
        // that never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    _open = true;
    _failure.clear();
    return true;
}

void AudioMixer::close() {
    // Cleared even when nothing is open, so close also re-arms open after a failure.
    _tried = false;
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

bool AudioMixer::play(Mix_Chunk* chunk) {
    if (chunk == nullptr || !open()) return false;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return false;
    // Volume belongs to the channel and outlasts a sound, so it is set for each play.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return true;
}

int AudioMixer::playing() const {
    return _open ? Mix_Playing(-1) : 0;
}

}  // namespace trivok
