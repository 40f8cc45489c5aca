#pragma once
// One short sound, kept as its file's bytes and decoded at its first play, so registering the
// game's sounds at start costs nothing and a program with no audio device never decodes them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace trivok {

class Sound {
  public:
    // The bytes of a WAV (or any file SDL_mixer reads).
    static std::shared_ptr<Sound> fromBytes(std::vector<std::uint8_t> bytes);
    // None when the file cannot be read or is no regular file (a FIFO is never waited on), with
    // the reason in `error`.
    static std::shared_ptr<Sound> fromFile(const std::string& path, std::string* error = nullptr);

    explicit Sound(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Plays once from the start at full volume, over earlier plays that still sound; answers
    // whether it started (false with no device, or bytes that are not a sound).
    bool play();
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return _bytes; }

  private:
    std::vector<std::uint8_t> _bytes;
    Mix_Chunk* _chunk = nullptr;
    bool _broken = false;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace trivok
