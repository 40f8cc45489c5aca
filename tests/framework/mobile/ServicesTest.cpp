// The phone-services facade at start-up, and the sign-in's redirect watcher under hostile
// addresses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/ads/AdvertExtension.hpp"
#include "framework/core/net/GameServerManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/mobile/IWebBrowser.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/DeviceManager.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/service/socialService/RedirectWatcher.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/display/Display.hpp"
#include "platform/loop/Loop.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

// What an earlier run left as the last network: nothing at all, "no", "vk", or a text that is no
// network code.
enum class Stored { Absent, No, Vk, Junk };
// How the network's page behaves. NeverEnds leaves it open, so only the sign-in time-out can
// finish that case.
enum class SignIn { Succeeds, Fails, NeverEnds };

// Plays the network's sign-in page as the case asks, once it is shown.
class PageBrowser final : public IWebBrowser {
  public:
    explicit PageBrowser(SignIn outcome) : _outcome(outcome) {}
    [[nodiscard]] bool isSupported() const override { return true; }
    void show(const std::string& /*url*/) override {
        ++shows;
        if (_outcome == SignIn::NeverEnds) return;
        // Both addresses begin with the callback address that freshRun() configures and differ
        // only after the "#". User 42 is also the identifier that freshRun() stores.
        const std::string address = _outcome == SignIn::Succeeds
                                        ? "https://login.test/blank.html#access_token=T&user_id=42"
                                        : "https://login.test/blank.html#error=access_denied";
        // The address change is posted, not dispatched here, so show() has returned before
        // listeners hear of it, as with a real page. The posted task uses this object, which
        // therefore has to live until the loop runs it.
        Loop::main().post([this, address] {
            BrowserLocation at{address};
            events.dispatch(MobileSocialEvents::SOCIAL_API_WEBBROWSER_LOCATION_CHANGED, at);
        });
    }
    void dispose() override {}
    int shows = 0;

  private:
    SignIn _outcome;
};

// Holds what lasts for a whole test: the loop, an offscreen display and a scripted HTTP client.
// State shared by the whole process is renewed by freshRun() instead, so that one test can play
// many starts in a row.
class Services : public ::testing::Test {
  protected:
    Services() {
        // Has to be set before the display is created, because SDL reads it when its video part
        // starts. The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Loop::installMain(&loop);
        display = Display::create({.size = Size{620, 830}, .vsync = false});
        display->setDrawOnFrames(false);
        // Answers the connection probe. It matters only in online runs, since freshRun() leaves
        // the probe address out of the others.
        http.answer("http://probe.test/", {.status = 200, .body = "ok"});
    }
    ~Services() override {
        NetworkCheckerService::resetInstance();
        // Storage is pointed elsewhere before the folder is removed, so it does not go on naming a
        // folder that is gone.
        SharedObjectModel::setDataFolder(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(folder());
        // Members are destroyed in reverse order, so without this the HTTP client would go before
        // the display.
        display.reset();
    }
    // The process id keeps test programs running side by side apart. Within one process the folder
    // is the same for each run, which is why freshRun() deletes it first.
    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() /
               ("trivok-services-" + std::to_string(::getpid()));
    }

    // A run from scratch: an empty data folder, a checker online or not, the stored network.
    std::shared_ptr<MobileConfigVO> freshRun(Stored stored, bool internet, SignIn signIn) {
        // The old checker, files and friends list go first, so nothing from the previous case
        // reaches this one. The settings below can be stored only after the data folder is set, or
        // they would land in another folder.
        NetworkCheckerService::resetInstance();
        std::filesystem::remove_all(folder());
        SharedObjectModel::setDataFolder(folder());
        SocialFriendsManager::instance().reset();
        const char* code = stored == Stored::No ? "no" : stored == Stored::Vk ? "vk" : "../offline";
        // For Absent the code chosen above is not used: nothing is written, which differs from a
        // stored "no".
        if (stored != Stored::Absent) {
            SharedObjectModel::setSetting("uinfo", "last_soc_net", code);
            SharedObjectModel::setSetting("uinfo", "last_soc_uid", "42");
        }
        auto config = std::make_shared<MobileConfigVO>();
        nlohmann::json settings = {
            {"mobile_social_auth_url", {{"vk", "https://login.test/authorize"}}},
            {"mobile_social_auth_callback_url", {{"vk", "https://login.test/blank.html"}}},
            {"mobile_social_api_url", {{"vk", "https://api.test/method/"}}}};
        // Without a probe address the checker reports no internet; that is how a case is taken
        // offline.
        if (internet) settings["mobile_check_internet_url"] = "http://probe.test/";
        config->configJSONLocal = std::make_shared<const nlohmann::json>(settings);
        // Replaces the real browser. The outcome is captured by value, because the factory is
        // called long after freshRun() has returned.
        config->webBrowserClass = [signIn](Display*, std::shared_ptr<MobileConfigVO>) {
            return std::make_shared<PageBrowser>(signIn);
        };
        // The settings have to be in place by now, since the checker takes its probe address from
        // this configuration. The short advance lets the probe's answer arrive, so the caller
        // starts with a settled online or offline state.
        NetworkCheckerService::getInstance()->setConfig(config);
        loop.advance(10);
        return config;
    }

    VirtualLoop loop;
    DisplayPtr display;
    fakes::RecordingHttpClient http;
    // An owner for listeners that have no object of their own; its value is not used.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
};

// Every start, whatever was stored, however the network and the sign-in go, ends in one
// readiness and one authorisation, and the network ends where it should.
TEST_F(Services, TheRestoreTableGivesOneReadinessAndOneAuthorisation) {
    // Four stored states, two connection states and three sign-in outcomes make 24 starts, each
    // with new managers and an emptied folder.
    for (const Stored stored : {Stored::Absent, Stored::No, Stored::Vk, Stored::Junk}) {
        for (const bool internet : {true, false}) {
            for (const SignIn signIn : {SignIn::Succeeds, SignIn::Fails, SignIn::NeverEnds}) {
                SCOPED_TRACE(testing::Message() << "stored " << int(stored) << ", internet "
                                                << internet << ", sign-in " << int(signIn));
                const auto config = freshRun(stored, internet, signIn);
                // A fatal check, because the outcomes expected below are worked out from this
                // state.
                ASSERT_EQ(NetworkCheckerService::getInstance()->hasInternet(), internet);
                const auto server = std::make_shared<GameServerManager>(config);
                const auto mobile = std::make_shared<Mobile>(display.get(), server);
                int ready = 0;
                int authorised = 0;
                // Both listeners are attached before initialize(), since readiness may be reported
                // inside that call.
                server->events.listen(MobileEvents::MOBILE_AUTHORIZED, anchor,
                                      [&] { ++authorised; });
                // What start-up does with the facade.
                mobile->events.listen(MobileEvents::MOBILE_INITIALIZED, anchor, [&] {
                    ++ready;
                    // Virtual time stands still until the advance below, so this runs after
                    // server->init() even when readiness came inside initialize(). Restoring or
                    // authorising at once could reach a server that has not been given its
                    // managers yet.
                    Loop::main().setTimeout(20, Callback<>(mobile, [](Mobile& m) {
                                                if (m.canRestorePreviousSocialNetwork()) {
                                                    m.restorePreviousSocialNetwork();
                                                } else {
                                                    m.authorize();
                                                }
                                            }));
                });
                mobile->initialize(config);
                server->init(mobile->deviceManager(), mobile->socialManager(),
                             mobile->gameService());
                // Goes past the sign-in time-out, so the NeverEnds cases are decided too. The
                // extra 5000 leaves room for the 20 ms delay and the steps around the sign-in.
                loop.advance(config->socialSignInTimeout + 5000);

                EXPECT_EQ(ready, 1);
                EXPECT_EQ(authorised, 1);
                EXPECT_TRUE(mobile->isInitialized());
                const bool vk = stored == Stored::Vk;
                // A stored network is restored in two ways. Online it takes a successful sign-in;
                // offline it is kept without one and marked by isSocOffline. With "vk" stored,
                // online and a failed sign-in, the server ends on "no" although "vk" stays in
                // storage.
                const bool signedIn = vk && internet && signIn == SignIn::Succeeds;
                const bool offline = vk && !internet;
                EXPECT_EQ(server->socialNetworkCode(), signedIn || offline ? "vk" : "no");
                EXPECT_EQ(mobile->socialManager()->isSocOffline, offline);
                // The "-" fallback tells a missing entry from a stored one, so the Absent cases
                // prove that nothing was written.
                const std::string last = SharedObjectModel::getText("uinfo", "last_soc_net", "-");
                const std::string expected = stored == Stored::Absent ? "-"
                                             : stored == Stored::No   ? "no"
                                             : stored == Stored::Vk   ? "vk"
                                                                      : "../offline";
                EXPECT_EQ(last, expected) << "only a sign-in writes it, with a network's code";
                if (signedIn) {
                    EXPECT_EQ(SharedObjectModel::getText("uinfo", "last_soc_uid"), "42");
                }
            }
        }
    }
}

TEST_F(Services, InitialiseIsGuardedAndReadinessMayComeInside) {
    const auto config = freshRun(Stored::Absent, false, SignIn::Fails);
    const auto server = std::make_shared<GameServerManager>(config);
    // The facade cannot be built without a display.
    EXPECT_THROW(Mobile(nullptr, server), std::invalid_argument);
    // A device model with a stored identifier.
    SharedObjectModel::setSetting("uinfo", "adv_id", "0123456789abcdef0123456789abcdef");
    // A platform with no game service: its start fails inside initialize.
    Mobile::Services services;
    // The factory gives the game service a changed copy of the configuration. The shared one keeps
    // its platform, so only this service finds itself unsupported.
    services.gameService = [](const std::shared_ptr<MobileConfigVO>& c) {
        auto elsewhere = std::make_shared<MobileConfigVO>(*c);
        elsewhere->platform = "elsewhere";
        return std::make_shared<GameService>(elsewhere);
    };
    const auto mobile = std::make_shared<Mobile>(display.get(), server, services);
    int ready = 0;
    std::vector<std::string> relayed;
    mobile->events.listen(MobileEvents::MOBILE_INITIALIZED, anchor, [&] { ++ready; });
    mobile->events.listen(
        MobileEvents::GAME_SERVICE_INITIALIZE_FAILED, anchor,
        [&](std::string_view, std::string& reason) { relayed.push_back(reason); });
    // A refused null configuration does not use up the single initialize(): the next call with a
    // real one still works.
    EXPECT_THROW(mobile->initialize(nullptr), std::invalid_argument);
    mobile->initialize(config);
    // The loop has not moved since initialize() began. The stored identifier makes the device
    // model ready at once and the game service fails at once; a failed game service still counts
    // towards readiness.
    EXPECT_EQ(ready, 1) << "both reported inside initialize";
    EXPECT_EQ(relayed, std::vector<std::string>{"not_supported"});
    EXPECT_THROW(mobile->initialize(config), std::logic_error);
    // The stored identifier is taken over as it is, without being hashed again.
    EXPECT_EQ(UserIdentification::advertisingID(), "0123456789abcdef0123456789abcdef");
}

// Deactivation writes every file opened so far; the push upload carries the facade's fields.
TEST_F(Services, DeactivationWritesTheStorageAndPushUploadsCarryTheFacadesFields) {
    const auto config = freshRun(Stored::Vk, false, SignIn::Fails);
    const auto server = std::make_shared<GameServerManager>(config);
    const auto mobile = std::make_shared<Mobile>(display.get(), server);
    mobile->initialize(config);
    loop.advance(10);
    // Plays the application going to the background. freshRun() has put settings into "uinfo", so
    // there is something to write, and the store's name becomes the file's name.
    display->deactivated().emit();
    const std::filesystem::path uinfo = folder() / "uinfo.json";
    ASSERT_TRUE(std::filesystem::exists(uinfo));

    // The token stands for what the push side has already filled in; the facade adds its fields to
    // the same map and has to leave that one alone.
    PushUploadFields fields{{"token", "t"}};
    mobile->addPushUploadFields(fields);
    // The stored "vk" has not been restored in this test, so the upload names the current network,
    // not the remembered one.
    EXPECT_EQ(fields.at("snname"), "no");
    EXPECT_EQ(fields.at("uid"), "1");
    EXPECT_EQ(fields.at("device"), "android");
    EXPECT_EQ(fields.at("token"), "t");
    EXPECT_EQ(fields.at("vtr_id"), UserIdentification::vtrID());
    EXPECT_EQ(fields.at("vtr_id").size(), 32u);
    EXPECT_FALSE(fields.contains("advertising_id")) << "none was ever obtained";
    struct Zone {
        int offsetMinutes;
        int hours;
    };
    // Hours are rounded down, not towards zero: 330 minutes are 5.5 hours and give 5, -210 are
    // -3.5 and give -4, -30 give -1. Plain integer division would give -3 and 0 for the last two.
    for (const Zone zone : {Zone{180, 3}, Zone{330, 5}, Zone{-210, -4}, Zone{0, 0}, Zone{-30, -1}})
        EXPECT_EQ(Mobile::timeZoneHours(zone.offsetMinutes), zone.hours) << zone.offsetMinutes;
}

TEST_F(Services, TheDeviceModelNamesTheDeviceAndInventsNoIdentifier) {
    struct Case {
        const char* os;
        const char* name;
    };
    // The first text holds both "iphone" and "ipad4,1", and the tablet's name wins. An iPhone
    // model that is not known gives "unknown", while a system that names no Apple device gives
    // "android".
    for (const Case c : {Case{"iphone os 9 ipad4,1", "ipad3"}, Case{"ipad2,5", "ipad2"},
                         Case{"iphone4,1", "iphone4"}, Case{"ipod5,1", "ipod5"},
                         Case{"iphone9,9", "unknown"}, Case{"linux 6.1", "android"}})
        EXPECT_EQ(DeviceManager::deviceNameFor(c.os), c.name) << c.os;
    EXPECT_EQ(DeviceManager::hashAdvertisingId("abc", false), "b202a7dbfb1730a6879cbb063cce7e3e");

    const auto config = freshRun(Stored::Absent, false, SignIn::Fails);
    // The identifier is shared by the whole process, so one left by another test has to be cleared
    // first.
    UserIdentification::setAdvertisingID("");
    const auto device = std::make_shared<DeviceManager>(display.get());
    int reports = 0;
    device->events.listen(MobileEvents::DEVICE_MANAGER_INITIALIZED, anchor, [&] { ++reports; });
    device->initialize(config);
    EXPECT_EQ(reports, 1) << "no advert extension: ready at once";
    EXPECT_FALSE(SharedObjectModel::hasData("uinfo", "adv_id"));

    config->isMobile = true;
    // The size in inches is the first number divided by the second: 1536 / 264 is about 5.8, and
    // 1080 / 420 below is about 2.6. The limit for a tablet lies somewhere between the two.
    device->setScreenFacts(1536, 264);
    EXPECT_TRUE(device->isTablet()) << "5.8 inches";
    const auto phone = std::make_shared<DeviceManager>(display.get());
    phone->initialize(config);
    phone->setScreenFacts(1080, 420);
    EXPECT_FALSE(phone->isTablet()) << "2.6 inches";
    // The third model gets the same screen as the tablet, so only this flag can make the
    // difference.
    config->isMobile = false;
    const auto desktop = std::make_shared<DeviceManager>(display.get());
    desktop->initialize(config);
    desktop->setScreenFacts(1536, 264);
    EXPECT_FALSE(desktop->isTablet()) << "not a phone build";
}

// With an advert extension, the device model waits for its answer unless an id is stored, and
// stores only the first real id, hashed, before it reports.
TEST_F(Services, TheDeviceModelKeepsTheFirstRealAdvertisingId) {
    // Holds on to the request instead of answering, so the test can look at the device model while
    // it waits. The other calls do nothing.
    class ScriptedAdverts final : public AdvertExtension {
      public:
        [[nodiscard]] bool isSupported() const override { return true; }
        void init(const std::string& /*unitId*/) override {}
        void enableTestDevices() override {}
        void showBannerAtBottom() override {}
        void requestAdvertisingId(Callback<const std::string&> answer) override {
            pending = std::move(answer);
        }
        Callback<const std::string&> pending;
    };
    // An empty stored text means that no identifier was saved before the start. The answers
    // "limited" and "" both mean that the platform gives no real one. What is kept is the stored
    // value if there is one, else the digest of a real answer, else nothing.
    struct Case {
        const char* stored;
        const char* answer;
        bool readyAtOnce;
        std::string kept;
    };
    // For an international build the digest is taken over the identifier followed by "int"; the
    // flag is set in each case below.
    const std::string hashed = crypto::md5Hex("SYS-1int");
    for (const Case& c :
         {Case{"", "limited", false, ""}, Case{"", "", false, ""}, Case{"", "SYS-1", false, hashed},
          Case{"0123456789abcdef0123456789abcdef", "SYS-1", true,
               "0123456789abcdef0123456789abcdef"}}) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.answer);
        const auto config = freshRun(Stored::Absent, false, SignIn::Fails);
        config->isInternational = true;
        // Identifiers are process-wide, so without this the one from the previous case would still
        // be there.
        UserIdentification::reset();
        // Comes after freshRun(), which would have deleted it together with the folder.
        if (*c.stored) SharedObjectModel::setSetting("uinfo", "adv_id", c.stored);
        ScriptedAdverts adverts;
        // The extension is a local object installed by address, so it has to be taken out again
        // before the end of this round.
        AdvertExtension::install(&adverts);
        const auto device = std::make_shared<DeviceManager>(display.get());
        int reports = 0;
        std::string onDiskAtReport;
        device->events.listen(MobileEvents::DEVICE_MANAGER_INITIALIZED, anchor, [&] {
            ++reports;
            // Reads the file inside the listener to catch what is on disk at the moment of the
            // report. Read after the event, a later write would look the same. If there is no file
            // yet, the text stays empty.
            std::ifstream file(folder() / "uinfo.json");
            onDiskAtReport.assign(std::istreambuf_iterator<char>(file), {});
        });
        device->initialize(config);
        EXPECT_EQ(reports, c.readyAtOnce ? 1 : 0);
        // The platform is asked even when a stored identifier made the model ready at once, so
        // there is a request to answer in each case. In that last case the answer must not cause a
        // second report.
        adverts.pending(std::string(c.answer));
        AdvertExtension::install(nullptr);
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(UserIdentification::advertisingID(), c.kept);
        EXPECT_EQ(SharedObjectModel::getText("uinfo", "adv_id"), c.kept);
        if (std::string(c.answer) == "SYS-1") {
            // The current identifier follows the platform's latest answer, while the advertising
            // identifier checked above stays with the stored one. The two differ in the last case.
            EXPECT_EQ(UserIdentification::currentAdvertisingID(), hashed);
        }
        // Only the case that saves a new identifier can show the order of writing and reporting.
        if (!c.readyAtOnce && !c.kept.empty()) {
            EXPECT_NE(onDiskAtReport.find(c.kept), std::string::npos)
                << "flushed before the report";
        }
    }
}

// The sign-in's redirect watcher: only the redirect address itself, exactly, with a token and a
// user id, signs in; anything that holds "error" fails; everything else goes on.
TEST_F(Services, TheRedirectWatcherRefusesHostileAddresses) {
    using V = RedirectWatcher::Verdict;
    // The token is compared only for Authorized, so the other cases leave it empty.
    struct Case {
        const char* address;
        V verdict;
        const char* token = "";
    };
    const std::string token = "#access_token=T&user_id=1";
    // Scheme and host match in any letter case and port 443 equals no port, but the path is exact,
    // so "Blank.html" goes on. The real host decides: text before an "@" or an address inside a
    // query does not count. Values are decoded once, so "a%2526b" gives "a%26b", and a cut-off
    // escape as in "1%" fails. At the redirect address itself a missing or empty token or user id
    // fails at once, while "error" fails on any host.
    const std::vector<Case> cases = {
        {"https://login.test/blank.html#access_token=T&user_id=1", V::Authorized, "T"},
        {"HTTPS://LOGIN.TEST:443/blank.html#access_token=T&user_id=1", V::Authorized, "T"},
        {"https://login.test/blank.html#access_token=a%2526b&user_id=1", V::Authorized, "a%26b"},
        // A name given twice refuses the whole answer, as the server refuses such a form.
        {"https://login.test/blank.html#access_token=T&user_id=1&access_token=U", V::Failed},
        {"http://login.test/blank.html#access_token=T&user_id=1", V::Continue},
        {"https://login.test.evil.example/blank.html#access_token=T&user_id=1", V::Continue},
        {"https://login.test:8443/blank.html#access_token=T&user_id=1", V::Continue},
        {"https://login.test/blank.html.evil#access_token=T&user_id=1", V::Continue},
        {"https://login.test/blank.html/more#access_token=T&user_id=1", V::Continue},
        {"https://login.test/Blank.html#access_token=T&user_id=1", V::Continue},
        {"https://login.test@evil.example/blank.html#access_token=T&user_id=1", V::Continue},
        {"https://login.test\\@evil.example/blank.html#access_token=T&user_id=1", V::Continue},
        {"https://evil.example/?next=https://login.test/blank.html#access_token=T&user_id=1",
         V::Continue},
        {"javascript:alert(1)//https://login.test/blank.html#access_token=T&user_id=1",
         V::Continue},
        {"https://login.test/blank.html", V::Failed},
        {"https://login.test/blank.html#", V::Failed},
        {"https://login.test/blank.html#access_token=&user_id=1", V::Failed},
        {"https://login.test/blank.html#access_token=T", V::Failed},
        {"https://login.test/blank.html#access_token=T&user_id=", V::Failed},
        {"https://login.test/blank.html#access_token=T&user_id=1%", V::Failed},
        {"https://login.test/blank.html#error=access_denied&access_token=T&user_id=1", V::Failed},
        {"https://evil.example/error", V::Failed},
    };
    for (const Case& c : cases) {
        // A new watcher for each case, because one that has authorised a sign-in ignores whatever
        // follows.
        RedirectWatcher watcher("https://login.test/blank.html", {});
        ASSERT_TRUE(watcher.valid());
        const RedirectWatcher::Decision decision = watcher.look(c.address);
        EXPECT_EQ(decision.verdict, c.verdict) << c.address;
        if (c.verdict == V::Authorized) {
            EXPECT_EQ(decision.variables.at("access_token"), c.token) << c.address;
            // This address would fail on a new watcher. Here it is ignored, so a late page change
            // cannot undo a sign-in already granted.
            EXPECT_EQ(watcher.look("https://login.test/blank.html#error=1").verdict, V::Ignored)
                << "the first deciding address is the only one";
        }
    }
    // A watcher needs a usable web address to compare with: an empty one and an ftp one both leave
    // it invalid.
    EXPECT_FALSE(RedirectWatcher("", {}).valid());
    EXPECT_FALSE(RedirectWatcher("ftp://login.test/x", {}).valid());
}

// Whatever a caller logs, tokens, keys, session keys and signatures come out masked.
TEST_F(Services, EveryLoggedLineMasksSecrets) {
    // The shown text is only a part to look for, as the logged line also holds the words around
    // it.
    struct Case {
        const char* logged;
        const char* shown;
    };
    // A value is replaced up to the next "&", "#" or closing quote, and its name and neighbours
    // stay readable. Whole names count: "monkey", "keyboard" and "tokens" contain key or token but
    // are left as they are.
    const std::vector<Case> cases = {
        {"GET https://api.test/m?uids=1&access_token=abc123&v=5", "uids=1&access_token=***&v=5"},
        {"sig=0123abcd&session_key=s3cr3t#x", "sig=***&session_key=***#x"},
        {R"({"token": "push-token", "name":"Olga"})", R"({"token": "***", "name":"Olga"})"},
        {R"({"auth_key":"ak9","secret_key":"k"})", R"({"auth_key":"***","secret_key":"***"})"},
        {"Authorization at https://ok.test/cb?access_token=T&uid=55", "access_token=***&uid=55"},
        {"monkey=1 keyboard=2 tokens=3", "monkey=1 keyboard=2 tokens=3"},
    };
    std::vector<std::string> lines;
    // The hook is shared by the whole program and writes into a local list, so it is cleared right
    // after the calls, before a failed check could leave the test early.
    Log::onTrace = [&](const std::string& line) { lines.push_back(line); };
    for (const Case& c : cases)
        Log::info("Test :: masks ::", c.logged);
    Log::onTrace = nullptr;
    // Fatal, because the loop below pairs lines with cases by index.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NE(lines[i].find(cases[i].shown), std::string::npos) << lines[i];
    // Looks for each secret in all the lines, so a copy elsewhere in a line is found too. The
    // one-letter values T and k are not listed, since those letters also occur in the ordinary
    // words logged.
    for (const std::string secret : {"abc123", "0123abcd", "s3cr3t", "push-token", "ak9"}) {
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace trivok
