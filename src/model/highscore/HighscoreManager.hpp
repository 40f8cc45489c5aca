#pragma once
// Feeds the game service with the three leaderboards (rating, games played, games won) and the
// eleven achievements (ratings reached, games won, quick mates), and opens its screens. Keys are
// the game's own; the configuration maps them to the service's ids ("gs_leaderboards" and
// "gs_achievements"), and a key with no id is logged and skipped.

#include <array>
#include <string>
#include <string_view>

namespace trivok {

class GameService;

class HighscoreManager {
  public:
    static constexpr std::string_view TOTAL_RATING = "1";
    static constexpr std::string_view GAMES_PLAYED = "2";
    static constexpr std::string_view GAMES_WON = "3";

    static constexpr std::string_view ACHIVE_RATING_500 = "1";
    static constexpr std::string_view ACHIVE_RATING_1000 = "2";
    static constexpr std::string_view ACHIVE_RATING_1500 = "3";
    static constexpr std::string_view ACHIVE_RATING_2000 = "4";
    static constexpr std::string_view ACHIVE_RATING_2500 = "5";
    static constexpr std::string_view ACHIVE_WIN_100 = "6";
    static constexpr std::string_view ACHIVE_WIN_200 = "7";
    static constexpr std::string_view ACHIVE_WIN_500 = "8";
    static constexpr std::string_view ACHIVE_MATE_CHILD = "9";
    static constexpr std::string_view ACHIVE_MATE_15 = "10";
    static constexpr std::string_view ACHIVE_MATE_20 = "11";

    struct Threshold {
        int value;
        std::string_view key;
    };
    static constexpr std::array<Threshold, 5> RATING_THRESHOLDS{{{500, ACHIVE_RATING_500},
                                                                 {1000, ACHIVE_RATING_1000},
                                                                 {1500, ACHIVE_RATING_1500},
                                                                 {2000, ACHIVE_RATING_2000},
                                                                 {2500, ACHIVE_RATING_2500}}};
    static constexpr std::array<Threshold, 3> WIN_THRESHOLDS{
        {{100, ACHIVE_WIN_100}, {200, ACHIVE_WIN_200}, {500, ACHIVE_WIN_500}}};
    static constexpr std::array<std::string_view, 3> LEADERBOARD_KEYS{TOTAL_RATING, GAMES_PLAYED,
                                                                      GAMES_WON};
    static constexpr std::array<std::string_view, 11> ACHIEVEMENT_KEYS{
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};

    // The quick-mate achievement of a mate given in `rounds` rounds: 5, 15 and 20 at most;
    // empty above.
    [[nodiscard]] static constexpr std::string_view mateAchievement(int rounds) {
        if (rounds <= 5) return ACHIVE_MATE_CHILD;
        if (rounds <= 15) return ACHIVE_MATE_15;
        if (rounds <= 20) return ACHIVE_MATE_20;
        return {};
    }

    // After a rated game whose rating changed.
    static void updateTotalRating(int rating, int change);
    // After every scored game; -1 means not given. `winStep` is 1 for a game won here.
    static void updateTotalGamesPlayedAndWon(int played = -1, int won = -1, int unused = -1,
                                             int winStep = -1);
    static void unlockAchievement(std::string_view key);
    // A step of 0 or below is no progress and is not passed on.
    static void incrementAchievement(std::string_view key, int steps);
    static void updateScore(std::string_view key, int value);

    // The service's screens, behind the lock screen for a second.
    static void showLeaderboardsList();
    static void showAchievementsList();

    // The service's id of a key, empty when the configuration has none.
    [[nodiscard]] static std::string leaderboardId(std::string_view key);
    [[nodiscard]] static std::string achievementId(std::string_view key);
    // The key of a service id, empty when none maps to it.
    [[nodiscard]] static std::string leaderboardKey(std::string_view id);
    [[nodiscard]] static std::string achievementKey(std::string_view id);

    // The service fed; the phone-services facade's when unset.
    static inline GameService* service = nullptr;
};

}  // namespace trivok
