#pragma once
// What the main screen's buttons open, by name: the dialogs, the store page and the game
// service's sign-in. The owners of those register their openers at start-up, so the main screen
// needs none of their classes; a name with no opener is logged and does nothing, and with no
// sign-in service the player stays signed out.

#include <functional>
#include <string>
#include <string_view>

#include "platform/loop/Callback.hpp"

namespace trivok {

class MainScreenActions {
  public:
    static constexpr std::string_view START_GAME = "DialogStartGame";
    static constexpr std::string_view HOW_TO_PLAY = "DialogHowToPlay";
    static constexpr std::string_view STATISTICS = "DialogStatistics";
    static constexpr std::string_view LEADERBOARDS = "DialogLeaderBoards";
    static constexpr std::string_view SETTINGS = "DialogSettings";
    static constexpr std::string_view RATE = "rate";

    static void setOpener(std::string_view name, std::function<void()> opener);
    // Runs the opener of that name; false when none is registered.
    static bool open(std::string_view name);

    // The game service's sign-in as the button row sees it.
    struct SignIn {
        std::function<bool()> isConnecting;
        std::function<bool()> authenticated;
        // Starts a sign-in; the handler hears true on success, false on failure or time-out.
        std::function<void(Callback<bool>)> login;
        // Whether signing in talks to a network; unset: it does.
        std::function<bool()> needsInternet;
    };
    static void setSignIn(SignIn signIn);
    [[nodiscard]] static bool isConnecting();
    [[nodiscard]] static bool authenticated();
    [[nodiscard]] static bool signInNeedsInternet();
    static void login(Callback<bool> done);

    // Forgets every opener (tests).
    static void reset();
};

}  // namespace trivok
