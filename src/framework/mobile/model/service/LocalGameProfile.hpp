#pragma once
// The game service of this computer: a profile kept in the storage file "gameprofile" that holds
// the best and the latest score of each leaderboard and the state of each achievement. It claims
// no platform identity (no player id, no name), signs in at once when asked and always answers.
// Its screens are drawn by the game, which installs them as `views`; they say the profile is
// local.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/mobile/model/service/IGameService.hpp"

namespace trivok {

class LocalGameProfile : public IGameService,
                         public std::enable_shared_from_this<LocalGameProfile> {
  public:
    static constexpr std::string_view FILE = "gameprofile";

    struct Score {
        std::int64_t best = 0;
        std::int64_t last = 0;
        std::int64_t timeMs = 0;  // when the latest came, UTC
    };
    struct Achievement {
        bool unlocked = false;
        std::int64_t steps = 0;
        std::int64_t timeMs = 0;  // when it was unlocked, UTC
    };
    // A stored entry, read strictly: a damaged one reads as none.
    [[nodiscard]] static std::optional<Score> score(std::string_view id);
    [[nodiscard]] static std::optional<Achievement> achievement(std::string_view id);

    // The game's screens of the profile.
    class Views {
      public:
        virtual ~Views() = default;
        // `id` empty: every leaderboard.
        virtual void showLeaderboards(const std::string& id) = 0;
        virtual void showAchievements() = 0;
    };
    static inline std::shared_ptr<Views> views;

    [[nodiscard]] bool isSupported() const override { return true; }
    void initialize() override;
    void login() override;
    void cancelInitialize() override;
    void deactivate() override;

    bool showLeaderboard(const std::string& id) override;
    bool showAchievements() override;
    bool submitScore(int score, const std::string& id) override;
    bool unlockAchievement(const std::string& id, int value = 100) override;
    // A step of 0 or less changes nothing.
    bool incrementAchievement(const std::string& id, int steps = 100) override;

  private:
    void report(bool success);
    bool _reported = false;
    int _attempt = 0;  // the running attempt's number; a cancelled one's answer is dropped
};

}  // namespace trivok
