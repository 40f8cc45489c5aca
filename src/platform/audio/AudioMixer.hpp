#pragma once
// The sound output of the program: the audio device, opened at the first sound, and the channels
// that sounds play on. With no device (a server, a test with the dummy driver failing, a muted
// machine) every sound is silently skipped: no device is no error.

#include <string>

struct Mix_Chunk;

namespace trivok {

class AudioMixer {
  public:
    // Channels that may sound at once; a sound started while all are busy is skipped.
    static constexpr int CHANNELS = 16;

    static AudioMixer& instance();

    // Opens the device on the first call; answers whether there is one. A failed open is not
    // retried until close().
    bool open();
    [[nodiscard]] bool isOpen() const { return _open; }
    // Why the device could not be opened, empty while it is open or untried.
    [[nodiscard]] const std::string& failure() const { return _failure; }
    // Stops every sound and closes the device.
    void close();

    // Plays the chunk once from its start at full volume on a free channel, over whatever is
    // already sounding; answers whether it started.
    bool play(Mix_Chunk* chunk);
    // How many channels are sounding now.
    [[nodiscard]] int playing() const;

  private:
    AudioMixer() = default;
    ~AudioMixer();

    bool _open = false;
    bool _tried = false;
    std::string _failure;
};

}  // namespace trivok
