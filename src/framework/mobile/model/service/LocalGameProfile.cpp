/*
 * Keeps scores and achievements as JSON entries in one shared object and answers sign-in locally.
 * Sign-in goes through initialize, either directly or by way of login, and ends in report, which
 * dispatches one event per attempt. The score and achievement calls refuse to work until
 * authenticated is set, then read the stored entry, merge the new value and write the whole entry
 * back. Reads and writes both reach the data through section, so they share its repair of
 * malformed data.
 */
#include "framework/mobile/model/service/LocalGameProfile.hpp"

#include <nlohmann/json.hpp>

#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr const char* LEADERBOARDS = "leaderboards";
constexpr const char* ACHIEVEMENTS = "achievements";

// Returns a live reference into the shared data, so assigning through it changes the stored
// profile. A root or section that is not an object is replaced by an empty one, which discards its
// old content; a mere read can therefore create a section.
nlohmann::json& section(const char* name) {
    nlohmann::json& data = SharedObjectModel::getSharedObjectData(LocalGameProfile::FILE);
    if (!data.is_object()) data = nlohmann::json::object();
    nlohmann::json& part = data[name];
    if (!part.is_object()) part = nlohmann::json::object();
    return part;
}

// The pointer refers into the stored data, so callers copy what they need before that entry is
// overwritten. An entry that is not an object counts as absent.
const nlohmann::json* entry(const char* name, std::string_view id) {
    const nlohmann::json& part = section(name);
    const auto found = part.find(std::string(id));
    return found != part.end() && found->is_object() ? &*found : nullptr;
}

// Only JSON integers pass: 12 is accepted, while 12.0 and "12" give nullopt.
std::optional<std::int64_t> integer(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

std::int64_t now() {
    return Loop::main().utcMillis();
}
}  // namespace

std::optional<LocalGameProfile::Score> LocalGameProfile::score(std::string_view id) {
    const nlohmann::json* record = entry(LEADERBOARDS, id);
    if (!record) return std::nullopt;
    const auto best = integer(*record, "best");
    const auto last = integer(*record, "last");
    const auto time = integer(*record, "time");
    // One bad field rejects the whole entry. submitScore then sees no earlier score and its write
    // replaces the damaged entry.
    if (!best || !last || !time) {
        Log::warn("LocalGameProfile :: a damaged score is ignored ::", std::string(id));
        return std::nullopt;
    }
    return Score{*best, *last, *time};
}

std::optional<LocalGameProfile::Achievement> LocalGameProfile::achievement(std::string_view id) {
    const nlohmann::json* record = entry(ACHIEVEMENTS, id);
    if (!record) return std::nullopt;
    const auto unlocked = record->find("unlocked");
    const auto steps = integer(*record, "steps");
    const auto time = integer(*record, "time");
    if (unlocked == record->end() || !unlocked->is_boolean() || !steps || *steps < 0 || !time) {
        Log::warn("LocalGameProfile :: a damaged achievement is ignored ::", std::string(id));
        return std::nullopt;
    }
    return Achievement{unlocked->get<bool>(), *steps, *time};
}

void LocalGameProfile::initialize() {
    if (isConnecting || authenticated) return;
    _reported = false;
    isSignInDeclined = false;
    // Without permission to sign in, the failure is reported inside this call, unlike success,
    // which comes on a later turn. Listeners must be attached beforehand.
    if (!autoLogin) {
        errorReason = "need to login() from button";
        report(false);
        return;
    }
    isConnecting = true;
    // Nothing to ask of anyone: the attempt ends on the loop's next turn.
    const int attempt = ++_attempt;
    // The number ties this callback to its attempt. If attempt 1 is cancelled and another begins
    // before the timer fires, the counter stands at 3, so the first callback returns and only the
    // one holding 3 signs in. The object must be owned by a shared_ptr, or shared_from_this
    // throws.
    Loop::main().setTimeout(0, Callback<>(shared_from_this(), [attempt](LocalGameProfile& p) {
                                if (attempt != p._attempt || !p.isConnecting) return;
                                p.isConnecting = false;
                                p.authenticated = true;
                                p.report(true);
                            }));
}

void LocalGameProfile::login() {
    autoLogin = true;
    _reported = false;
    if (isConnecting) return;  // the running attempt answers this login too
    initialize();
}

void LocalGameProfile::cancelInitialize() {
    ++_attempt;
    isConnecting = false;
}

// Scores and achievements are refused from here on, and initialize can sign in again because
// authenticated is clear.
void LocalGameProfile::deactivate() {
    authenticated = false;
}

void LocalGameProfile::report(bool success) {
    if (_reported) return;
    // Set before dispatching, so a listener that calls back into the profile cannot cause a second
    // report of the same attempt.
    _reported = true;
    if (success) {
        events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZED);
    } else {
        std::string reason = errorReason;
        events.dispatch(MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, reason);
    }
}

bool LocalGameProfile::showLeaderboard(const std::string& id) {
    if (!authenticated || !views) return false;
    views->showLeaderboards(id.empty() ? leaderboard : id);
    return true;
}

bool LocalGameProfile::showAchievements() {
    if (!authenticated || !views) return false;
    views->showAchievements();
    return true;
}

bool LocalGameProfile::submitScore(int value, const std::string& givenId) {
    const std::string& id = givenId.empty() ? leaderboard : givenId;
    if (!authenticated || id.empty()) return false;
    // A first score seeds best with the value itself, not with 0, so a first score of -5 is kept
    // as best -5. With best 120 stored, submitting 100 leaves best 120 and sets last to 100.
    Score next = score(id).value_or(Score{value, value, 0});
    next.best = std::max<std::int64_t>(next.best, value);
    next.last = value;
    next.timeMs = now();
    section(LEADERBOARDS)[id] = {{"best", next.best}, {"last", next.last}, {"time", next.timeMs}};
    return true;
}

bool LocalGameProfile::unlockAchievement(const std::string& id, int /*value*/) {
    if (!authenticated || id.empty()) return false;
    Achievement state = achievement(id).value_or(Achievement{});
    // Returning before the write keeps the time of the first unlock.
    if (state.unlocked) return true;
    section(ACHIEVEMENTS)[id] = {{"unlocked", true}, {"steps", state.steps}, {"time", now()}};
    return true;
}

bool LocalGameProfile::incrementAchievement(const std::string& id, int steps) {
    if (!authenticated || id.empty()) return false;
    if (steps <= 0) return false;
    // Adds to the stored count without unlocking: 30 steps plus 20 gives 50, with the unlocked
    // flag and its time carried over unchanged.
    const Achievement state = achievement(id).value_or(Achievement{});
    section(ACHIEVEMENTS)[id] = {
        {"unlocked", state.unlocked}, {"steps", state.steps + steps}, {"time", state.timeMs}};
    return true;
}

}  // namespace trivok
