/*
 * Keeps one process-wide table of named openers and sign-in hooks, which the static methods fill,
 * query and clear. Openers may be registered in any order and a later one under the same name
 * replaces the earlier. Unset sign-in hooks have fallback answers, so callers need no check of
 * their own.
 */
#include "views/globalMap/MainScreenActions.hpp"

#include <map>

#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
struct Table {
    // The transparent std::less<> lets open() look up a string_view without building a
    // std::string.
    std::map<std::string, std::function<void()>, std::less<>> openers;
    MainScreenActions::SignIn signIn;
};

// The table is built on first use, so registering does not depend on the order of static
// initialisation.
Table& table() {
    static Table t;
    return t;
}
}  // namespace

void MainScreenActions::setOpener(std::string_view name, std::function<void()> opener) {
    table().openers[std::string(name)] = std::move(opener);
}

bool MainScreenActions::open(std::string_view name) {
    const auto it = table().openers.find(name);
    if (it == table().openers.end() || !it->second) {
        Log::warn("MainScreenActions :: nothing opens", std::string(name));
        return false;
    }
    const auto opener = it->second;  // a copy: the opener may register others
    opener();
    return true;
}

void MainScreenActions::setSignIn(SignIn signIn) {
    table().signIn = std::move(signIn);
}

bool MainScreenActions::isConnecting() {
    const auto& f = table().signIn.isConnecting;
    return f && f();
}

bool MainScreenActions::authenticated() {
    const auto& f = table().signIn.authenticated;
    return f && f();
}

// Unset counts as true here, while the two queries above read unset as false.
bool MainScreenActions::signInNeedsInternet() {
    const auto& f = table().signIn.needsInternet;
    return !f || f();
}

void MainScreenActions::login(Callback<bool> done) {
    if (const auto& f = table().signIn.login) {
        f(std::move(done));
        return;
    }
    // No service: the attempt fails, on the next turn as a real one would.
    Loop::main().setTimeout(0, Callback<>::unowned([done] { done(false); }));
}

void MainScreenActions::reset() {
    table() = Table{};
}

}  // namespace trivok
