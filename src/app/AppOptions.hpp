#pragma once
// What the command line sets for a run of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.hpp"

namespace trivok {

struct AppOptions {
    std::optional<Size> size;
    bool fullscreen = false;
    bool dev = false;
    std::string dataDir;
    std::string server;
    std::string logServer;   // the live log's server of development builds
    int searchThreads = 0;   // the computer player's threads; 0: the cores, at most 8
    std::uint64_t seed = 0;  // 0: from the clock
    std::string language;    // empty: from the locale
    std::string screenshot;
    bool quitAfterScreenshot = false;
    // The command line as given, kept as the run's launch parameters.
    std::vector<std::string> arguments;
};

}  // namespace trivok
