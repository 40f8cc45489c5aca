#pragma once
// Opens an address in the desktop's web browser through xdg-open. Only http and https addresses
// are opened, and the address reaches the program as one argument, never through a shell.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trivok::device {

// Whether `url` may be opened: http or https, no blanks or control characters.
bool isBrowsableUrl(std::string_view url);

// Starts the opener with `argv` (program first, looked up on PATH); answers whether it started.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// The launcher of the run: posix_spawnp, with the child reaped in the background.
bool spawnProgram(const std::vector<std::string>& argv);

// Opens `url` with `launch` (xdg-open by default); answers false for a refused address.
bool openInBrowser(std::string_view url, const ProgramLauncher& launch = spawnProgram);

}  // namespace trivok::device
