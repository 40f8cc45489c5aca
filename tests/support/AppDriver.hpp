#pragma once
// Starts the real application off screen, on the virtual clock, with a temporary data folder and
// a seed, and lets a test move time, read the screen and save a picture of it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Display.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class PrePreloaderMobile;

namespace fakes {

struct AppLaunch {
    Size size{1080, 1920};
    std::string language = "en";  // the device's language
    std::uint64_t seed = 1;
    // Where the virtual clock starts, in UTC milliseconds (1 January 2026).
    std::int64_t utcStartMillis = 1'767'225'600'000;
    bool dev = false;
    std::string server;
    // The banner's unit id in the embedded configuration; "" leaves the shipped "-" (no banner).
    std::string bannerId;
    // A data folder of this test's own, kept when the run ends (a second run reads it); a
    // fresh temporary one when empty.
    std::filesystem::path dataFolder;
    // Runs once the data folder is set, before the first object: stored settings of a former run.
    std::function<void()> beforeStart;
};

class AppDriver {
  public:
    explicit AppDriver(const AppLaunch& launch = {});
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    // Time moves only here; frames run as on the device, but nothing is drawn until asked.
    void advance(Millis ms) { loop.advance(ms); }
    // Advances frame by frame until `done`, for at most `limit` ms; answers `done`.
    bool advanceUntil(const std::function<bool()>& done, Millis limit = 10000) {
        return loop.advanceUntil(done, limit);
    }
    // Advances a frame at a time until `done`, for at most `limit` ms, waiting for the computer
    // player's worker whenever it owes an answer; answers `done`.
    bool runUntil(const std::function<bool()>& done, Millis limit);
    // The first visible view named `name` on the game's screens (the main screen, the game screen
    // and the dialogs), depth first; none when there is none.
    [[nodiscard]] NodePtr visibleNamed(const std::string& name) const;
    // Presses and lifts a finger on the middle of visibleNamed(name) through the real hit testing;
    // false when there is none.
    bool tapVisible(const std::string& name);
    // Runs the start-up chain until the main view shows.
    bool startUp(Millis limit = 10000);
    [[nodiscard]] bool mainViewShown() const;

    // Draws the screen now and saves it as `name`.png in the screenshot folder; answers the path.
    std::string screenshot(const std::string& name);
    [[nodiscard]] Bitmap picture() { return display->snapshot(); }

    [[nodiscard]] const std::filesystem::path& dataFolder() const { return _dataFolder; }

    VirtualLoop loop;
    DisplayPtr display;
    std::shared_ptr<PrePreloaderMobile> first;
    // How many times the run was told to end, as the program's loop would be.
    int quitRequests = 0;

  private:
    std::filesystem::path _dataFolder;
    bool _keepData = false;
};

// The folder where tests leave their pictures for a person to open.
std::filesystem::path screenshotFolder();

}  // namespace fakes
}  // namespace trivok
