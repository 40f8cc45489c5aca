/*
 * Checks an address and starts xdg-open on it as a child process. The check runs before the
 * launcher, so a refused address starts nothing, whichever launcher is passed in.
 */
#include "platform/device/Browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace trivok::device {

bool isBrowsableUrl(std::string_view url) {
    const bool http = url.starts_with("http://") || url.starts_with("https://");
    if (!http) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Read as unsigned, the bytes of UTF-8 letters lie above 0x7F and pass; as negative chars
        // they would compare below 0x20 and be refused.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool spawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp answers an error number, with 0 for success.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener ends on its own; its exit status is of no interest, only its reaping.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool openInBrowser(std::string_view url, const ProgramLauncher& launch) {
    if (!isBrowsableUrl(url)) return false;
    return launch({"xdg-open", std::string(url)});
}

}  // namespace trivok::device
