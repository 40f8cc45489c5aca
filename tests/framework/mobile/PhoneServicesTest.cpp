// The game service's front over the local profile and a scripted platform, the rate link, and
// push notifications behind their scripted halves, on the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/service/LocalGameProfile.hpp"
#include "framework/mobile/model/service/MobilePushService.hpp"
#include "framework/mobile/model/service/RateService.hpp"
#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

// Gives each test its own empty data folder, virtual loop and configuration. Time moves only when
// a test advances the loop, so an answer that is posted or timed stays pending until then.
class PhoneServices : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::installMain(&loop);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trivok-services-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the buffer it is given, so the pattern has to be a
        // writable string and not a literal.
        folder = ::mkdtemp(pattern.data());
        SharedObjectModel::setDataFolder(folder);
        config->platform = "android";
        // With this off, only the stored "gs_autologin" flag can make a start sign in by itself.
        config->gameServiceAutologin = false;
        // Only android has a store page here; the rate link test relies on amazon having none.
        config->configJSONLocal = std::make_shared<const nlohmann::json>(
            nlohmann::json{{"mobile_store_links", {{"android", "https://store.example/trivok"}}}});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    VirtualLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<MobileConfigVO> config = std::make_shared<MobileConfigVO>();
};

// Collects successes and failures in one list, so a single comparison checks their kind, order and
// number.
struct Outcome {
    std::vector<std::string> reports;  // "ok" or the reason
    // The object is passed as its own listener and the handlers receive it as an argument, so they
    // capture nothing.
    void listen(GameService& service, const std::shared_ptr<Outcome>& self) {
        service.events.listen(MobileEvents::GAME_SERVICE_INITIALIZED, self,
                              [](Outcome& o) { o.reports.push_back("ok"); });
        service.events.listen(
            MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, self,
            [](Outcome& o, std::string_view, std::string& reason) { o.reports.push_back(reason); });
    }
};

TEST_F(PhoneServices, TheLocalProfileSignsInOnlyOnceAskedAndThenAtEveryStart) {
    auto first = std::make_shared<GameService>(config);
    auto heard = std::make_shared<Outcome>();
    heard->listen(*first, heard);
    first->initialize();
    // The report arrives inside initialize(), as the loop has not moved yet. The service still
    // counts as initialized: that tells that the start is over, not that a player is signed in.
    EXPECT_EQ(heard->reports, std::vector<std::string>{"need to login() from button"});
    EXPECT_TRUE(first->isInitialized());
    std::optional<bool> login;
    auto anchor = std::make_shared<int>(0);
    // The integer only gives the callback an owner; its value is not used. The result is written
    // through a reference, so login has to live until the loop has delivered the answer.
    first->login(Callback<bool>(anchor, [&](int&, bool ok) { login = ok; }));
    EXPECT_FALSE(login);  // never inside the call
    loop.advance(1);
    EXPECT_EQ(login, true);
    EXPECT_TRUE(first->authenticated());
    // This stored flag is what lets the second service sign in, since gameServiceAutologin is
    // still false in the configuration they share.
    EXPECT_TRUE(SharedObjectModel::getFlag("uinfo", "gs_autologin"));
    // It claims no identity: nothing is written for the server or the player's name.
    EXPECT_FALSE(SharedObjectModel::hasData("uinfo", "gsName"));
    EXPECT_FALSE(SharedObjectModel::hasData("uinfo", "gs_id"));
    // The next start signs in by itself.
    auto second = std::make_shared<GameService>(config);
    auto heard2 = std::make_shared<Outcome>();
    heard2->listen(*second, heard2);
    second->initialize();
    loop.advance(1);
    EXPECT_EQ(heard2->reports, std::vector<std::string>{"ok"});
}

TEST_F(PhoneServices, TheLocalProfileKeepsBestAndLatestScoresAndAchievements) {
    auto service = std::make_shared<GameService>(config);
    EXPECT_FALSE(service->submitScore(10, "lb"));  // signed out: refused
    // An empty callback is allowed when nobody waits for the result; the sign-in still completes
    // once the loop moves.
    service->login({});
    loop.advance(1);
    EXPECT_TRUE(service->submitScore(1500, "lb"));
    EXPECT_TRUE(service->submitScore(1480, "lb"));
    EXPECT_EQ(LocalGameProfile::score("lb")->best, 1500);
    // The lower 1480 replaces the latest score but leaves the best at 1500.
    EXPECT_EQ(LocalGameProfile::score("lb")->last, 1480);
    EXPECT_TRUE(service->incrementAchievement("wins", 1));
    // Only a positive step count is accepted. The two refused calls leave the stored count at 1.
    EXPECT_FALSE(service->incrementAchievement("wins", -1));
    EXPECT_FALSE(service->incrementAchievement("wins", 0));
    EXPECT_EQ(LocalGameProfile::achievement("wins")->steps, 1);
    EXPECT_TRUE(service->unlockAchievement("wins"));
    EXPECT_TRUE(LocalGameProfile::achievement("wins")->unlocked);
    // A damaged stored entry reads as none.
    SharedObjectModel::getSharedObjectData(LocalGameProfile::FILE)["leaderboards"]["lb"]["best"] =
        "many";
    // One bad field is enough to drop the whole entry, although the latest score beside it is
    // still a number.
    EXPECT_FALSE(LocalGameProfile::score("lb"));
}

// A platform service that never answers a sign-in.
class SilentService final : public IGameService {
  public:
    [[nodiscard]] bool isSupported() const override { return true; }
    void initialize() override {
        // Counts the platform sign-ins begun, so the test can tell a joined request from a second
        // attempt.
        ++attempts;
        isConnecting = true;
    }
    void login() override {
        autoLogin = true;
        // A request made during an attempt does not start another one.
        if (!isConnecting) initialize();
    }
    void cancelInitialize() override { isConnecting = false; }
    void deactivate() override {}
    bool showLeaderboard(const std::string&) override { return false; }
    bool showAchievements() override { return false; }
    bool submitScore(int, const std::string&) override { return false; }
    bool unlockAchievement(const std::string&, int) override { return false; }
    bool incrementAchievement(const std::string&, int) override { return false; }
    int attempts = 0;
};

TEST_F(PhoneServices, ASignInThatNeverAnswersEndsAtItsTimeOut) {
    // In milliseconds of the virtual loop: after 29999 there must be no answer, and one more
    // brings it.
    config->gameServiceInitializingTimeout = 30000;
    auto platform = std::make_shared<SilentService>();
    auto service = std::make_shared<GameService>(config, platform);
    std::optional<bool> login;
    auto anchor = std::make_shared<int>(0);
    service->login(Callback<bool>(anchor, [&](int&, bool ok) { login = ok; }));
    // The second request comes while the first is still connecting, so it has to join that
    // attempt.
    service->login(Callback<bool>(anchor, [&](int&, bool ok) { login = ok; }));
    EXPECT_EQ(platform->attempts, 1);  // one platform sign-in
    loop.advance(29999);
    EXPECT_FALSE(login);
    loop.advance(1);
    EXPECT_EQ(login, false);
    // The front has to cancel the platform's attempt at the time-out. Were isConnecting left true,
    // SilentService::login() would never call initialize() again.
    EXPECT_FALSE(platform->isConnecting);
}

TEST_F(PhoneServices, AnUnknownPlatformHasNoServiceAndSaysSo) {
    config->platform = "web";
    auto service = std::make_shared<GameService>(config);
    auto heard = std::make_shared<Outcome>();
    heard->listen(*service, heard);
    service->initialize();
    // Reported inside initialize(): the loop is not advanced in this test.
    EXPECT_EQ(heard->reports, std::vector<std::string>{"not_supported"});
    EXPECT_FALSE(service->showLeaderboard());
}

TEST_F(PhoneServices, TheRateLinkOpensTheStorePageInTheBrowser) {
    std::vector<std::string> opened;
    // Stands in for the browser: it records the address and reports success, so gotoStore() can
    // return true.
    const auto opener = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    config->androidAppID = "com.example.game";
    RateService android(config, opener);
    // Two different addresses are in play: storeAddress() is built from the application id, while
    // gotoStore() opens the page from mobile_store_links.
    EXPECT_EQ(android.storeAddress(), "market://details?id=com.example.game");
    EXPECT_TRUE(android.gotoStore());
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/trivok"});
    // The platform is switched in the shared configuration before the second service is made. No
    // link exists for amazon, so the opener is not called and the list keeps its one entry.
    config->platform = "amazon";
    RateService amazon(config, opener);
    EXPECT_FALSE(amazon.gotoStore());
    EXPECT_EQ(opened.size(), 1u);
    android.initialize();
    EXPECT_THROW(android.initialize(), std::logic_error);
}

// The two halves of a push platform, scripted.
struct ScriptedRegistration final : PushRegistration {
    [[nodiscard]] bool isSupported() const override { return true; }
    // Keeps the token callback without calling it, so the test decides when a token arrives. The
    // failure callback is dropped.
    void registerDevice(std::function<void(const std::string&)> onToken,
                        std::function<void()>) override {
        token = std::move(onToken);
    }
    // Empty until registerDevice() has run; calling it earlier would throw std::bad_function_call.
    std::function<void(const std::string&)> token;
};
// Records the code and due time of each notification; the texts are left out.
struct ScriptedNotifications final : LocalNotifications {
    [[nodiscard]] bool isSupported() const override { return true; }
    void schedule(int code, int due, const std::string&, const std::string&) override {
        scheduled.emplace_back(code, due);
    }
    void cancelAll() override { ++cancels; }
    std::vector<std::pair<int, int>> scheduled;
    int cancels = 0;
};

// Puts tokens and failure reasons into one list, where the "token " prefix tells them apart.
struct PushEar {
    std::vector<std::string> heard;
    void listen(MobilePushService& push, const std::shared_ptr<PushEar>& self) {
        push.events.listen(
            MobilePushEvents::PUSH_SERVICE_INITIALIZED, self,
            [](PushEar& e, std::string_view, std::string& t) { e.heard.push_back("token " + t); });
        push.events.listen(
            MobilePushEvents::PUSH_SERVICE_INITIALIZE_FAILED, self,
            [](PushEar& e, std::string_view, std::string& r) { e.heard.push_back(r); });
    }
};

TEST_F(PhoneServices, PushesReportWhyTheyAreNotThereAndAScriptedTokenArrives) {
    auto none = std::make_shared<MobilePushService>(config);
    auto ear = std::make_shared<PushEar>();
    ear->listen(*none, ear);
    none->initialize();
    // Neither service has a registration half, yet the first reports the missing project id: that
    // is checked before platform support. With the id set, the next reason comes through.
    config->pushGCMProjectID = "1234";
    auto here = std::make_shared<MobilePushService>(config);
    ear->listen(*here, ear);
    here->initialize();
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"pushGCMProjectID_not_set", "unsupported"}));
    // A scripted platform while offline: the attempt reports at once, and a token that comes
    // later is still kept.
    auto registration = std::make_shared<ScriptedRegistration>();
    auto scripted = std::make_shared<MobilePushService>(config, registration);
    // The same ear has listened to the two earlier services, so their reports are cleared first.
    ear->heard.clear();
    ear->listen(*scripted, ear);
    scripted->initialize();
    EXPECT_EQ(ear->heard, std::vector<std::string>{"no_network_yet"});
    loop.advance(MobilePushService::WAIT_INIT_TIMEOUT);
    // The callback is there to call, so the device was registered even while offline. The attempt
    // has already reported, so the late token changes the state but adds no second report.
    registration->token("abc");
    EXPECT_EQ(ear->heard.size(), 1u);
    EXPECT_TRUE(scripted->isInitializedSuccessfully());
    // The network checker is a shared instance that outlives this test; dropping it keeps its
    // state from the next one.
    NetworkCheckerService::resetInstance();
}

TEST_F(PhoneServices, LocalNotificationsAreScheduledOnlyInTheBackgroundAndWhenAllowed) {
    auto local = std::make_shared<ScriptedNotifications>();
    // No registration half is given: local notifications work without remote pushes.
    auto push = std::make_shared<MobilePushService>(config, nullptr, local);
    push->initializeLocalPushes();
    // Starting up clears what an earlier run may have left scheduled.
    EXPECT_EQ(local->cancels, 1);
    for (const auto& [code, seconds] : {std::pair{1, 3600}, std::pair{2, 0}}) {
        // Each setting decides through its handler whether to schedule. The seconds are copied
        // into the handler, because it runs after the loop variable is gone.
        push->pushLocalSettings.push_back(
            std::make_shared<LocalPushSetting>(code, [s = seconds](int, LocalPushSetting& setting) {
                setting.schedule("title", "message", s);
            }));
    }
    push->onNativeAppDeactivated();
    // Setting 2 asks for 0 seconds and is left out, while 3600 reaches the platform unchanged.
    EXPECT_EQ(local->scheduled, (std::vector<std::pair<int, int>>{{1, 3600}}));
    push->onNativeAppActivated();
    EXPECT_EQ(local->cancels, 2);
    push->setLocalPushEnabled(false);
    push->onNativeAppDeactivated();
    // Still the one entry from the first trip to the background: with local pushes disabled, the
    // second trip adds nothing.
    EXPECT_EQ(local->scheduled.size(), 1u);
}

}  // namespace
}  // namespace trivok
