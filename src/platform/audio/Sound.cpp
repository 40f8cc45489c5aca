/*
 * Reads a sound's file bytes and decodes them when first played. The decoded chunk is kept for
 * later plays and freed with the Sound, while the shared AudioMixer provides the device and the
 * channels.
 */
#include "platform/audio/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "platform/audio/AudioMixer.hpp"
#include "platform/storage/StorageFiles.hpp"

namespace trivok {

std::shared_ptr<Sound> Sound::fromBytes(std::vector<std::uint8_t> bytes) {
    return std::make_shared<Sound>(std::move(bytes));
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, std::string* error) {
    storage::ReadResult read = storage::readShippedFile(path);
    if (read.status != storage::ReadStatus::Ok) {
        if (error) *error = read.error;
        return nullptr;
    }
    return fromBytes(std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end()));
}

Sound::~Sound() {
    // Chunks die with their device: close() halts the channels, and the chunk memory is ours.
    if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

bool Sound::play() {
    AudioMixer& mixer = AudioMixer::instance();
    // The device has to be open before decoding, because SDL_mixer converts the chunk to the
    // device's format.
    if (_broken || !mixer.open()) return false;
    if (_chunk == nullptr) {
        SDL_RWops* source = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        // The 1 hands the source over to SDL_mixer, which closes it even when decoding fails.
        _chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (_chunk == nullptr) {
            // Remembered so that bad bytes are not decoded again at every play.
            _broken = true;
            return false;
        }
    }
    return mixer.play(_chunk);
}

}  // namespace trivok
