/*
 * Counts launches and finished milestones in stored settings and passes a usage report to sender
 * when a milestone is due. tryToSend is meant to run once per launch, since each call raises the
 * launch count.
 */
#include "core/controller/StatController.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
constexpr std::string_view FILE_UINFO = SharedObjectModel::FILE_UINFO;
constexpr std::int64_t HOURS_PER_DAY = 24;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
}  // namespace

// Tested from the highest down, so one call yields one milestone: 7 days give 5, and a user away
// until day 12 gets 10 without 3 or 5. A negative age gives 0, except on the first run.
int StatController::milestoneFor(int runNumber, std::int64_t wholeDays) {
    if (runNumber == 0) return 1;
    if (wholeDays >= 10) return 10;
    if (wholeDays >= 5) return 5;
    if (wholeDays >= 3) return 3;
    return 0;
}

void StatController::tryToSend() {
    const auto runNumber = int(SharedObjectModel::getInteger(FILE_UINFO, "launch", 0));
    SharedObjectModel::setSetting(FILE_UINFO, "launch", runNumber + 1);
    const std::int64_t seconds =
        Loop::main().utcMillis() / 1000 - UserIdentification::installTime();
    // Whole hours, rounded down. 84 hours make 3 whole days for the milestone, while the report
    // rounds 3.5 up to 4.
    const std::int64_t hours = seconds / SECONDS_PER_HOUR;
    if (const int milestone = milestoneFor(runNumber, hours / HOURS_PER_DAY)) {
        report(milestone, runNumber, hours);
    }
}

void StatController::report(int milestone, int runNumber, std::int64_t hours) {
    const std::string key = "sent" + std::to_string(milestone);
    if (SharedObjectModel::getInteger(FILE_UINFO, key, 0) == 1) return;
    // Marked first: a report is tried once per milestone, whatever its answer.
    SharedObjectModel::setSetting(FILE_UINFO, key, 1);
    // Without a sender the milestone still stays marked.
    if (!sender) return;
    sender(Report{milestone, runNumber, std::int64_t(roundHalfUp(double(hours) / HOURS_PER_DAY)),
                  SharedObjectModel::getInteger(FILE_UINFO, "gamesPlayed", 0)});
}

void StatController::incrementGamesPlayed() {
    SharedObjectModel::setSetting(FILE_UINFO, "gamesPlayed",
                                  SharedObjectModel::getInteger(FILE_UINFO, "gamesPlayed", 0) + 1);
}

}  // namespace trivok
