/*
 * Checks which addresses openInBrowser accepts and how they reach the opener. The first test
 * passes in a launcher that only records its argument list, so no program starts. The second uses
 * the default launcher and puts a script named xdg-open at the front of PATH to catch the real
 * call.
 */
#include "platform/device/Browser.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace trivok::device {
namespace {

TEST(Browser, OpensOnlyPlainHttpAndHttpsAddresses) {
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"http://127.0.0.1:8000/?file=btns_1.txt", true},
        {"https://example.org/a;b&c$(x)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-http://x", false},
        {"http://x/ --new-window", false},
        {"http://x/\nrm", false},
        {"HTTP//x", false},
        {"", false},
    };
    // Shell characters such as ; and $( do not rule an address out, but a space, a line break, a
    // leading dash or a missing colon after the scheme does.
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> launched;
        const bool opened = openInBrowser(c.url, [&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        EXPECT_EQ(opened, c.opened) << c.url;
        if (c.opened) {
            EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
}

// The address reaches the opener as one argument: nothing in it is read by a shell.
TEST(Browser, TheOpenerGetsTheAddressAsOneArgument) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("trivok-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto opener = folder / "xdg-open";
    const auto record = folder / "args";
    const auto planted = folder / "planted";
    {
        std::ofstream script(opener);
        // The script writes its argument count and then each argument, with a bar after each. It
        // writes to a .tmp file and renames it, so the record never exists half written.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\n"
               << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.string() + ":" + path).c_str(), 1);

    // If a shell read this, ${IFS} would turn into white space and touch would create the planted
    // file, whose absence is checked below.
    const std::string url = "http://x/a;touch${IFS}" + planted.string() + "&b=$(id)`id`";
    EXPECT_TRUE(openInBrowser(url));
    // The opener runs as a process of its own, so the test polls for its record for about 5 s at
    // most.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", path.c_str(), 1);
    std::ifstream in(record);
    std::string seen((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(seen, "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(planted));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace trivok::device
