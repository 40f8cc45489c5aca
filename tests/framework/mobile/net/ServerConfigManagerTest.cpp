/*
 * Exercises the remote configuration manager against a recording HTTP client: what it requests,
 * which bodies it caches and that an update calls back once. The fixture builds a fresh data
 * folder and a virtual loop, so replies and completions arrive only as a test advances time. Tests
 * that need the network call goOnline() first, then update(), and then compare the recorded
 * requests with what is stored under "config".
 */
#include "framework/mobile/net/ServerConfigManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

constexpr const char* BASE = "http://127.0.0.1:1/cfg/config";
constexpr const char* PROBE = "http://127.0.0.1:1/probe";

class ServerConfigManagerTest : public ::testing::Test {
  protected:
    ServerConfigManagerTest() {
        Loop::installMain(&loop);
        folder =
            std::filesystem::temp_directory_path() / ("trivok-cfg-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would be read as a cached
        // configuration.
        std::filesystem::remove_all(folder);
        SharedObjectModel::setDataFolder(folder);
        GConfig::onAppStarted();
        config = GConfig::config;
    }
    ~ServerConfigManagerTest() override {
        // Both singletons outlive the fixture, so without the resets the next test in this process
        // would start with this one's state.
        ServerConfigManager::resetInstance();
        NetworkCheckerService::resetInstance();
        std::filesystem::remove_all(folder);
    }
    // Online: a remote address and a probe that answers.
    void goOnline() {
        config->remoteConfigUrl = BASE;
        config->configJSONLocal = std::make_shared<const nlohmann::json>(
            nlohmann::json{{"mobile_check_internet_url", PROBE}});
        // The answer has to be in place before the checker gets its configuration and the loop
        // runs, or the probe finds nothing.
        http.answer(PROBE, {.status = 200, .body = "ok"});
        NetworkCheckerService::getInstance()->setConfig(config);
        loop.advance(1);
        ASSERT_TRUE(NetworkCheckerService::getInstance()->hasInternet());
    }
    // Returns how many times the completion ran within 10 ms of virtual time, so 0 (lost) and 2
    // (doubled) both fail a comparison with 1.
    int update() {
        int calls = 0;
        const auto manager = ServerConfigManager::instance();
        manager->setConfig(config);
        manager->update(Callback<>(owner, [&calls] { ++calls; }));
        loop.advance(10);
        return calls;
    }

    VirtualLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<MobileConfigVO> config;
    fakes::RecordingHttpClient http;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(ServerConfigManagerTest, WithoutARemoteAddressCallsBackAtOnceAndSendsNothing) {
    EXPECT_EQ(update(), 1);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_FALSE(ServerConfigManager::instance()->localConfig());
}

// Only a JSON object with a version replaces the configuration; anything else parsable would
// stand in for every setting for a day.
TEST_F(ServerConfigManagerTest, CachesOnlyAConfigurationObjectWithAVersion) {
    goOnline();
    struct Case {
        const char* body;
        bool cached;
    };
    for (const Case c :
         {Case{"[1, 2]", false}, Case{"7", false}, Case{"\"text\"", false},
          Case{"{\"admob_id\": \"x\"}", false}, Case{"{\"v\": \"seven\"}", false},
          Case{"not json", false}, Case{"{\"v\": \"7\", \"admob_id\": \"-\"}", true}}) {
        // With no stored version the manager asks for the whole .json file, so a copy left by the
        // previous case would change the path taken.
        SharedObjectModel::clear("config");
        http.clear();
        http.answer(PROBE, {.status = 200, .body = "ok"});
        http.answer(std::string(BASE) + ".json", {.status = 200, .body = c.body});
        EXPECT_EQ(update(), 1) << c.body;
        EXPECT_EQ(ServerConfigManager::instance()->localConfig().has_value(), c.cached) << c.body;
        ServerConfigManager::resetInstance();
    }
    // The body carries the text "7" but the number 7 is stored, which is why "seven" is refused
    // above. The accepted case stands last so that its version is the one left here.
    EXPECT_EQ(SharedObjectModel::getSetting("config", "v"), 7);
}

TEST_F(ServerConfigManagerTest, ReadsTheVersionFirstAndWaitsForTheExpiry) {
    goOnline();
    SharedObjectModel::setSetting("config", "config", {{"v", "7"}});
    SharedObjectModel::setSetting("config", "v", 7);
    http.answer(std::string(BASE) + ".ver", {.status = 200, .body = "{\"v\": 7}"});
    EXPECT_EQ(update(), 1);
    ASSERT_EQ(http.requests.size(), 2u);  // the probe, then the version file
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the question mark is left open.
    EXPECT_EQ(http.requests[1].url.rfind(std::string(BASE) + ".ver?", 0), 0u);

    // Not yet expired: no request at all.
    const std::size_t sent = http.requests.size();
    // A new instance has to learn of the expiry from stored data, not from its predecessor's
    // memory.
    ServerConfigManager::resetInstance();
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(http.requests.size(), sent);
}

}  // namespace
}  // namespace trivok
