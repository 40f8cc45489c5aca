/*
 * Counts runs and games in the stored settings and works out, once per run, whether a launch
 * report is due. The run is counted first, its milestone follows from the run number and the age
 * of the installation, and a stored mark per milestone stops a repeat. A due report goes to the
 * replaceable `sender` when there is one, else to the game server.
 */
#include "model/StatController.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/SystemManager.hpp"
#include "framework/core/net/GameServerManager.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
constexpr std::string_view FILE_UINFO = SharedObjectModel::FILE_UINFO;
constexpr std::int64_t HOURS_PER_DAY = 24;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
// Counts stay below the largest int, so the next one still fits.
constexpr std::int64_t MAX_COUNT = std::numeric_limits<int>::max() - 1;

std::int64_t gamesPlayed() {
    return SharedObjectModel::getInteger(FILE_UINFO, "gamesPlayed", 0, 0, MAX_COUNT);
}
}  // namespace

// The largest limit is tested first, so a run gets one milestone: 7 whole days give 5. A player
// who comes back after 12 days gets 10, and a missed 3 or 5 is not made up for.
int StatController::milestoneFor(int runNumber, std::int64_t wholeDays) {
    if (runNumber == 0) return 1;
    if (wholeDays >= 10) return 10;
    if (wholeDays >= 5) return 5;
    if (wholeDays >= 3) return 3;
    return 0;
}

void StatController::tryToSend() {
    // The number read is the count of earlier runs, 0 on the very first, which is what
    // milestoneFor tests for.
    const auto runNumber =
        int(SharedObjectModel::getInteger(FILE_UINFO, "launch", 0, 0, MAX_COUNT));
    SharedObjectModel::setSetting(FILE_UINFO, "launch", runNumber + 1);
    const std::int64_t seconds =
        Loop::main().utcMillis() / 1000 - UserIdentification::installTime();
    // Parts of an hour or day are cut off, not rounded: on a later run 71 hours are 2 days and
    // give no milestone, 72 hours are 3.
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
    // The reported days are rounded, unlike the whole days that chose the milestone: 84 hours
    // choose milestone 3 but are reported as 4 days.
    const Report due{milestone, runNumber, std::int64_t(roundHalfUp(double(hours) / HOURS_PER_DAY)),
                     gamesPlayed()};
    if (sender) {
        sender(due);
    } else {
        sendToServer(due);
    }
}

void StatController::sendToServer(const Report& report) {
    const auto& system = SystemManager::instance();
    const auto& server = system->server();
    const auto& config = system->config();
    if (!server || !config) return;
    // Nothing leaves the machine for a server that has no address.
    const std::string address =
        config->getConfigJSONSetting("platform_mobile_url." + server->getPlatformCode(), "")
            .value_or("");
    if (address.empty()) return;
    // A phone build: the game-service player is the user; there is no web host or page.
    const auto text = [](std::string_view key) {
        // Reading text from a value of another kind would throw, so such a setting is sent as
        // empty text.
        const nlohmann::json value = SharedObjectModel::getSetting(FILE_UINFO, key);
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    Log::info("StatController :: report of milestone ", report.milestone);
    server->stat(UserIdentification::vtrID(), text("gsName"), text("gsID"), "",
                 int(config->stageWidth), int(config->stageHeight), int(report.reportedDays),
                 report.runNumber, int(report.gamesPlayed), "");
}

void StatController::incrementGamesPlayed() {
    SharedObjectModel::setSetting(FILE_UINFO, "gamesPlayed", gamesPlayed() + 1);
}

}  // namespace trivok
