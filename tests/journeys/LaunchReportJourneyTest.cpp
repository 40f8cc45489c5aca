// The launch reports of the running program: a player opens the game on several days after
// installing, each run a fresh program on the virtual clock over one data folder. With a game
// server on loopback each milestone reaches it once; with none, nothing leaves the machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/core/SystemManager.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "model/net/MyServerManager.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "support/AppDriver.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

using fakes::AppDriver;
using fakes::AppLaunch;

constexpr std::int64_t INSTALLED_SECONDS = 1'767'225'600;
constexpr std::int64_t HOUR = 3600;

class LaunchReports : public ::testing::Test {
  protected:
    LaunchReports()
        : folder(std::filesystem::temp_directory_path() /
                 ("trivok-launches-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
    }
    ~LaunchReports() override {
        UserIdentification::reset();
        std::filesystem::remove_all(folder);
    }

    // One run of the program `hours` after installing: until the run is counted, then until
    // everything queued before a later lobby call has gone (the client sends in queue order).
    void runAt(std::int64_t hours, const std::string& server) {
        SCOPED_TRACE(hours);
        UserIdentification::reset();
        const bool first = !std::filesystem::exists(folder);
        AppDriver app(AppLaunch{.utcStartMillis = (INSTALLED_SECONDS + hours * HOUR) * 1000,
                                .server = server,
                                .dataFolder = folder,
                                .beforeStart = [&] {
                                    if (first)
                                        SharedObjectModel::setSetting("uinfo", "install_time",
                                                                      INSTALLED_SECONDS);
                                    if (!server.empty()) writeKeys();
                                }});
        // The client's thread posts each answer to this run's loop. Declared after the run, its
        // thread ends before the loop goes, with any request still out.
        CurlHttpClient curl;
        if (!server.empty()) HttpClient::install(&curl);
        const auto launches = [] { return SharedObjectModel::getInteger("uinfo", "launch", 0); };
        const auto before = launches();
        ASSERT_TRUE(runUntil(app, [&] { return launches() == before + 1; }));
        deviceIds.push_back(UserIdentification::vtrID());
        if (!server.empty()) {
            const auto client =
                std::dynamic_pointer_cast<MyServerManager>(SystemManager::instance()->server());
            ASSERT_TRUE(client);
            bool listed = false;
            client->pvpGetList(GameServerRequest::Handler::unowned(
                                   [&listed](GameServerRequest&) { listed = true; }),
                               0);
            ASSERT_TRUE(runUntil(app, [&] { return listed; }));
        }
        SharedObjectModel::flushData();
        HttpClient::install(nullptr);
    }

    // Moves the virtual clock while real answers come in.
    static bool runUntil(AppDriver& app, const std::function<bool()>& done) {
        for (int waited = 0; waited < 20000 && !done(); waited += 5) {
            app.loop.waitForPosted(5);
            app.advance(16);
        }
        return done();
    }

    void writeKeys() const {
        const auto path = SharedObjectModel::dataFolder() / "keys.json";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << R"({"signing_key":"launch-key-1","signing_salt":"launch-salt"})";
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    std::filesystem::path folder;
    std::vector<std::string> deviceIds;
};

// First run, then later runs on days 0, 1, 3, 3, 5, 6, 10 and 12: milestones 1, 3, 5 and 10
// reach the server once each, with the run number, the rounded days and the device.
TEST_F(LaunchReports, EachMilestoneReachesALoopbackServerOnceOnItsFirstRun) {
    fakes::LoopbackHttpServer lobby([](const fakes::ReceivedRequest& request) {
        if (request.path.find("/health") == 0) return fakes::ServerReply{200, "{}"};
        return fakes::ServerReply{200, R"({"ok":1,"pvp_rooms":[]})"};
    });
    const std::string address = lobby.url().substr(std::string("http://").size());
    for (const std::int64_t hours : {0, 1, 30, 72, 80, 125, 150, 240, 300}) {
        runAt(hours, address);
        if (HasFatalFailure()) return;
    }
    std::vector<std::map<std::string, std::string>> reports;
    for (const auto& request : lobby.requests()) {
        auto form = fakes::decodeForm(request.body);
        if (form["action"] == "stat") reports.push_back(std::move(form));
    }
    ASSERT_EQ(reports.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> runAndDays{
        {"0", "0"}, {"3", "3"}, {"5", "5"}, {"7", "10"}};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i]["s"], runAndDays[i].first);
        EXPECT_EQ(reports[i]["d"], runAndDays[i].second);
        EXPECT_EQ(reports[i]["uid"], deviceIds.front());
        EXPECT_EQ(reports[i]["sx"], "1080");
        EXPECT_EQ(reports[i]["sy"], "1920");
        EXPECT_EQ(reports[i]["g"], "0");
        EXPECT_FALSE(reports[i]["sig"].empty());
    }
    for (const char* milestone : {"sent1", "sent3", "sent5", "sent10"}) {
        EXPECT_EQ(SharedObjectModel::getInteger("uinfo", milestone, 0), 1) << milestone;
    }
}

// Without a server the milestones are marked as done, and no request reaches any transport.
TEST_F(LaunchReports, WithoutAServerNothingLeavesTheMachine) {
    fakes::RecordingHttpClient transport;
    for (const std::int64_t hours : {0, 72, 125, 240}) {
        HttpClient::install(&transport);
        runAt(hours, "");
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(transport.requests.empty());
    for (const char* milestone : {"sent1", "sent3", "sent5", "sent10"}) {
        EXPECT_EQ(SharedObjectModel::getInteger("uinfo", milestone, 0), 1) << milestone;
    }
}

}  // namespace
}  // namespace trivok
