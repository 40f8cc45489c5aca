#pragma once
// One run of the game on the real loop and a real window, and the settings that the command line
// gives the run before its first object starts.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/AppOptions.hpp"

namespace trivok {

class Display;
struct MobileConfigVO;

// The storage folder, the device language and the build's name, set before the first object.
void applyLaunchOptions(const AppOptions& options);
// The launch parameters and the server address, which outranks the embedded and the cached
// configuration.
void applyServerOption(const AppOptions& options);
// The keys file in the data folder: the signing key and salt of the game server and the other
// secrets, a JSON object readable by its owner alone. One open to others is not used.
inline constexpr const char* KEYS_FILE = "keys.json";
bool applyKeysFile(MobileConfigVO& config, const std::filesystem::path& path);

// Closing the window writes the storage files and then calls `quit`.
void stopOnClose(Display& display, std::function<void()> quit);

// Lets go of the run-long objects in a fixed order, while the window and the loop still exist.
void endRun();

// Opens the window and runs until it is closed or `watchStop`'s stop is called (from any
// thread); writes the storage files on the way out. Answers the exit code.
int runApp(const AppOptions& options,
           const std::function<void(std::function<void()> stop)>& watchStop);

}  // namespace trivok
