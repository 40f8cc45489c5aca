/*
 * Translates the game's own keys into service ids through the configuration and passes scores and
 * achievement progress to the game service. The two methods for totals turn one result into score
 * submissions and, for each threshold, either an unlock or a step. Those calls look up the id
 * first and the service second, so a missing id is logged while a missing service is passed over
 * in silence. Searching the key lists with the same lookup turns a service id back into a key.
 */
#include "model/highscore/HighscoreManager.hpp"

#include "framework/core/SystemManager.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr Millis SCREENS_LOCK_MS = 1000;

// The service is looked up anew on each call, so one set or replaced later is picked up. The
// result may be null, and callers here test it before use.
GameService* gameService() {
    if (HighscoreManager::service) return HighscoreManager::service;
    const auto system = SystemManager::instance();
    if (!system || !system->mobile()) return nullptr;
    return system->mobile()->gameService().get();
}

std::string idOf(std::string_view map, std::string_view key) {
    if (!GConfig::config) return {};
    return GConfig::config->getConfigJSONSetting(std::string(map) + "." + std::string(key), "")
        .value();
}

template <std::size_t N>
std::string keyOf(std::string_view map, const std::array<std::string_view, N>& keys,
                  std::string_view id) {
    for (std::string_view key : keys) {
        // A key without an id also looks up as empty text, so an empty `id` must be refused or it
        // would match the first such key.
        if (!id.empty() && idOf(map, key) == id) return std::string(key);
    }
    return {};
}

void showScreen(bool leaderboards) {
    // The wait screen covers the game while the service opens its screen.
    EVENTS::instance().dispatch(EVENTS::ev_SCREEN_LOCK);
    // The unlock is scheduled before the service is looked up, so the wait screen is lifted even
    // when there is no service to open.
    Loop::main().setTimeout(SCREENS_LOCK_MS, Callback<>::unowned([] {
                                EVENTS::instance().dispatch(EVENTS::ev_SCREEN_UNLOCK);
                            }));
    GameService* service = gameService();
    if (!service) return;
    if (leaderboards) {
        service->showLeaderboard();
    } else {
        service->showAchievements();
    }
}
}  // namespace

std::string HighscoreManager::leaderboardId(std::string_view key) {
    return idOf("gs_leaderboards", key);
}
std::string HighscoreManager::achievementId(std::string_view key) {
    return idOf("gs_achievements", key);
}
std::string HighscoreManager::leaderboardKey(std::string_view id) {
    return keyOf("gs_leaderboards", LEADERBOARD_KEYS, id);
}
std::string HighscoreManager::achievementKey(std::string_view id) {
    return keyOf("gs_achievements", ACHIEVEMENT_KEYS, id);
}

void HighscoreManager::updateTotalRating(int rating, int change) {
    updateScore(TOTAL_RATING, rating);
    for (const Threshold& t : RATING_THRESHOLDS) {
        // With a rating of 1200 and a change of 15, the 500 and 1000 achievements are unlocked and
        // the other three get 15 steps each. After a loss the unlocks are still sent, but
        // incrementAchievement drops the steps.
        if (rating >= t.value) {
            unlockAchievement(t.key);
        } else {
            incrementAchievement(t.key, change);
        }
    }
}

void HighscoreManager::updateTotalGamesPlayedAndWon(int played, int won, int /*unused*/,
                                                    int winStep) {
    // Each total is tested by itself, so a caller may give just one. With 150 games won and a step
    // of 1, the 100 achievement is unlocked and those for 200 and 500 move on by one; the default
    // step of -1 moves nothing.
    if (won != -1) {
        for (const Threshold& t : WIN_THRESHOLDS) {
            if (won >= t.value) {
                unlockAchievement(t.key);
            } else {
                incrementAchievement(t.key, winStep);
            }
        }
    }
    if (played != -1) updateScore(GAMES_PLAYED, played);
    if (won != -1) updateScore(GAMES_WON, won);
}

void HighscoreManager::unlockAchievement(std::string_view key) {
    const std::string id = achievementId(key);
    if (id.empty()) {
        Log::error("HighscoreManager :: unlockAchievement :: code '" + std::string(key) +
                   "' is not found in ANDROID_ACHIEVE_CODES");
        return;
    }
    if (GameService* s = gameService()) s->unlockAchievement(id);
}

void HighscoreManager::incrementAchievement(std::string_view key, int steps) {
    // A game not won, or a rating lost, is no step towards an achievement.
    if (steps <= 0) return;
    const std::string id = achievementId(key);
    if (id.empty()) {
        Log::error("HighscoreManager :: incrementAchievement :: code '" + std::string(key) +
                   "' is not found in ANDROID_ACHIEVE_CODES");
        return;
    }
    if (GameService* s = gameService()) s->incrementAchievement(id, steps);
}

void HighscoreManager::updateScore(std::string_view key, int value) {
    const std::string id = leaderboardId(key);
    if (id.empty()) {
        Log::error("HighscoreManager :: updateScoreAndroid :: code '" + std::string(key) +
                   "' is not found in ANDROID_CODES");
        return;
    }
    if (GameService* s = gameService()) s->submitScore(value, id);
}

void HighscoreManager::showLeaderboardsList() {
    showScreen(true);
}

void HighscoreManager::showAchievementsList() {
    showScreen(false);
}

}  // namespace trivok
