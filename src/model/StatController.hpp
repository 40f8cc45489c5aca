#pragma once
// Counts this device's runs and games in "uinfo" and decides, at the milestones of the
// installation's life (the first run, then the first runs 3, 5 and 10 days after installing),
// that a launch report is due, at most once per milestone. The report goes to the game server
// when one is configured (or to `sender`, when set); with none it is only marked as sent.

#include <cstdint>
#include <functional>

namespace trivok {

class StatController {
  public:
    // What a launch report carries beyond the device and screen, which the sender adds.
    struct Report {
        int milestone = 0;
        int runNumber = 0;
        std::int64_t reportedDays = 0;
        std::int64_t gamesPlayed = 0;
    };
    static inline std::function<void(const Report&)> sender;

    // Once per run: counts the run and reports the milestone it reaches, if any and not yet sent.
    void tryToSend();
    void incrementGamesPlayed();

    // The milestone of a run: 1 for the very first, else 3, 5 or 10 by whole days since
    // installing; 0 for none.
    [[nodiscard]] static int milestoneFor(int runNumber, std::int64_t wholeDays);

  private:
    void report(int milestone, int runNumber, std::int64_t hours);
    static void sendToServer(const Report& report);
};

}  // namespace trivok
