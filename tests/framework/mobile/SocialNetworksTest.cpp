// The social networks' clients against a loopback fake of their servers: sign-in through a
// scripted browser, the calls each network makes, their signatures, and the friends' tables.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/mobile/IWebBrowser.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/MobileWebBrowser.hpp"
#include "framework/mobile/model/service/socialService/FacebookExtension.hpp"
#include "framework/mobile/model/service/socialService/SocialServices.hpp"
#include "framework/mobile/model/social/SocialAPIBase.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/mobile/model/social/SocialManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

using fakes::decodeForm;
using fakes::LoopbackHttpServer;
using fakes::ReceivedRequest;
using fakes::ServerReply;

// Reports each address the test makes it arrive at, and whether the player closed it.
class ScriptedBrowser final : public IWebBrowser {
  public:
    [[nodiscard]] bool isSupported() const override { return true; }
    void show(const std::string& url) override { shown.push_back(url); }
    void dispose() override { ++disposed; }
    // Tells the listeners of an address as if the page had moved there. They run inside this call,
    // so a test can check the outcome on its next line when no request is needed.
    void arrive(const std::string& address) {
        BrowserLocation at{address};
        events.dispatch(MobileSocialEvents::SOCIAL_API_WEBBROWSER_LOCATION_CHANGED, at);
    }
    void close() { events.dispatch(MobileSocialEvents::SOCIAL_API_WEBBROWSER_CLOSED); }

    std::vector<std::string> shown;
    // Counted rather than flagged, so a test can tell a browser disposed once from one disposed
    // twice.
    int disposed = 0;
};

struct Call {
    std::string path;  // without the query
    std::map<std::string, std::string> variables;
};

// Without a question mark find answers npos, and substr(0, npos) is then the whole path, with no
// variables. "/fb.do?method=friends.get" gives the path "/fb.do" and one variable.
Call callOf(const ReceivedRequest& request) {
    const std::size_t question = request.path.find('?');
    return {request.path.substr(0, question), question == std::string::npos
                                                  ? std::map<std::string, std::string>{}
                                                  : decodeForm(request.path.substr(question + 1))};
}

// One profile per asked id; the first id, "42", has "sex" 0 and is on line.
nlohmann::json profiles(const std::string& uids) {
    nlohmann::json list = nlohmann::json::array();
    std::size_t start = 0;
    while (start < uids.size()) {
        // The last id has no comma after it, so the end of the text is taken instead. "7,8,8" is
        // cut at 1, 3 and 5, which gives three profiles, the double included. An empty text gives
        // an empty list.
        const std::size_t comma = std::min(uids.find(',', start), uids.size());
        const std::string id = uids.substr(start, comma - start);
        // The record mixes the field names of the different networks and marks each value with its
        // own letter: "p" for pic_50, "q" for pic_1, "g" for gender. A test can so tell which
        // field a client has read. The uid is a number here, while the friends' tables are keyed
        // by text.
        list.push_back({{"uid", std::stoll(id)},
                        {"first_name", "F" + id},
                        {"last_name", "L" + id},
                        {"sex", id == "42" ? 0 : 2},
                        {"online", id == "42" ? 1 : 0},
                        {"pic_50", "p" + id},
                        {"pic_1", "q" + id},
                        {"gender", "g" + id},
                        {"birthday", "b" + id}});
        start = comma + 1;
    }
    return list;
}

// The three networks' servers in one: VK under /method/, MM at /platform/api, OK at /fb.do.
ServerReply fakeNetworks(const ReceivedRequest& request) {
    const Call call = callOf(request);
    // A variable that was not sent reads as empty, so the comparisons below simply do not match.
    const auto var = [&](const char* name) {
        const auto found = call.variables.find(name);
        return found == call.variables.end() ? std::string() : found->second;
    };
    if (call.path == "/oauth/token") return {200, R"({"access_token":"mmtok"})"};
    if (call.path == "/method/users.get") {
        return {200, nlohmann::json{{"response", profiles(var("uids"))}}.dump()};
    }
    if (call.path == "/method/friends.getAppUsers") return {200, R"({"response":[7]})"};
    // 8 comes twice, to show what the client does with a double.
    if (call.path == "/method/friends.get") return {200, R"({"response":[7,8,8]})"};
    // MM and OK have one address for their calls and name the call in this variable, while VK puts
    // it into the path.
    const std::string method = var("method");
    // Answered before the path is looked at, so this one line serves both MM and OK.
    if (method == "users.getInfo") return {200, profiles(var("uids")).dump()};
    if (call.path == "/platform/api" && method == "friends.getAppUsers") return {200, "[]"};
    if (call.path == "/platform/api" && method == "friends.get") {
        nlohmann::json ids = nlohmann::json::array();
        // 150 ids, 1000 to 1149, more than the client asks profiles for at once.
        for (int i = 1000; i < 1150; ++i)
            ids.push_back(std::to_string(i));
        return {200, ids.dump()};
    }
    // An object where a list is expected: the OK client has to take it as no friends in the app.
    if (call.path == "/fb.do" && method == "friends.getAppUsers") return {200, "{}"};
    if (call.path == "/fb.do" && method == "friends.get") return {200, R"(["5"])"};
    // A call that no line above knows gets a 404, so a wrong path or method does not pass for an
    // answer.
    return {404, "{}"};
}

class SocialNetworks : public ::testing::Test {
  protected:
    SocialNetworks() : server(fakeNetworks) {
        Loop::installMain(&loop);
        HttpClient::install(&http);
        // The friends' tables are one instance for the process, so what an earlier test loaded has
        // to go first.
        SocialFriendsManager::instance().reset();
        const std::string api = server.url();
        // The words between percent signs are filled in by the clients. The addresses under "api"
        // lead to the loopback server. The .test ones are only shown to the scripted browser and
        // never fetched. MM's callback is itself a request to the server, which exchanges the
        // token, while those of VK and OK are addresses the browser has to arrive at.
        config->configJSONLocal = std::make_shared<const nlohmann::json>(nlohmann::json{
            {"mobile_social_app_id", {{"vk", "vkapp"}, {"mm", "mmapp"}, {"ok", "okapp"}}},
            {"mobile_social_auth_url",
             {{"vk", "https://login.test/authorize?client_id=%APP_ID%&redirect_uri=%REDIRECT_URL%"},
              {"mm", "https://connect.test/oauth?client_id=%APP_ID%&redirect_uri=%REDIRECT_URL%"},
              {"ok", "https://ok.test/oauth?client_id=%APP_ID%&redirect_uri=%REDIRECT_URL%"}}},
            {"mobile_social_auth_callback_url",
             {{"vk", "https://login.test/blank.html"},
              {"mm", api + "/oauth/token?code=%ACCESS_TOKEN%"},
              {"ok", "https://ok.test/cb"}}},
            {"mobile_social_auth_success_url", {{"mm", "https://connect.test/oauth/success.html"}}},
            {"mobile_social_api_url",
             {{"vk", api + "/method/"}, {"mm", api + "/platform/api"}, {"ok", api + "/fb.do"}}}});
        config->socialMailruSecretKey = "mm-secret";
        config->socialOKSecretKey = "ok-app-key";
        // The sign-in makes its browser through this function. The fixture keeps the latest one,
        // so a test can script it after switchApiTo has returned.
        config->webBrowserClass = [this](Display*, std::shared_ptr<MobileConfigVO>) {
            browser = std::make_shared<ScriptedBrowser>();
            return browser;
        };
    }
    // The installed client is a member of this fixture, so it is taken out before the members are
    // destroyed.
    ~SocialNetworks() override { HttpClient::install(nullptr); }

    // Runs the loop, letting the client's answers in, until `done`.
    bool runUntil(const std::function<bool()>& done) {
        // Real answers come from the loopback server, so the loop has to wait for them as well as
        // move its virtual time. The 400 rounds bound a test whose condition never comes true: it
        // gets false instead of hanging. The second look at the condition spares a wait once it
        // holds.
        for (int i = 0; i < 400 && !done(); ++i) {
            loop.advance(1);
            if (!done()) loop.waitForPosted(20);
        }
        return done();
    }

    // The manager, with the network's outcome counted.
    std::shared_ptr<SocialManager> makeManager() {
        auto manager = SocialManager::create(nullptr, config);
        // The listeners are added after create, so the manager's own first switch, to "no", is not
        // counted.
        manager->events.listen(MobileSocialEvents::SOCIAL_API_INITIALIZED, anchor,
                               [this] { ++initialized; });
        manager->events.listen(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED, anchor,
                               [this] { ++failed; });
        return manager;
    }

    std::vector<Call> calls() {
        std::vector<Call> out;
        for (const ReceivedRequest& request : server.requests())
            out.push_back(callOf(request));
        return out;
    }

    VirtualLoop loop;
    CurlHttpClient http;
    LoopbackHttpServer server;
    std::shared_ptr<MobileConfigVO> config = std::make_shared<MobileConfigVO>();
    std::shared_ptr<ScriptedBrowser> browser;
    // The value is never read. The object is only what the listeners are registered with.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    int initialized = 0;
    int failed = 0;
};

TEST_F(SocialNetworks, VkSignsInThroughItsRedirectAndLoadsTheUserAndFriends) {
    std::vector<std::string> logged;
    // The hook refers to the local list, so it is taken out again before the list goes out of
    // scope.
    Log::onTrace = [&](const std::string& line) { logged.push_back(line); };
    const auto manager = makeManager();
    ASSERT_TRUE(manager->switchApiTo("vk"));
    EXPECT_FALSE(manager->switchApiTo("ok")) << "a switch is under way";
    ASSERT_EQ(browser->shown.size(), 1u);
    EXPECT_EQ(browser->shown[0],
              "https://login.test/authorize?client_id=vkapp&redirect_uri=https://login.test/"
              "blank.html");

    // An address of the login pages that is not the callback decides nothing: the sign-in waits
    // for the next one.
    browser->arrive("https://login.test/authorize?step=2");
    // The token and the user's id are read from behind the '#'. %2B is a plus sign, so the token
    // is "tok+secret".
    browser->arrive("https://login.test/blank.html#access_token=tok%2Bsecret&user_id=42");
    ASSERT_TRUE(runUntil([&] { return initialized == 1; }));
    Log::onTrace = nullptr;
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(browser->disposed, 1);
    EXPECT_EQ(manager->userID(), "42");

    const std::vector<Call> made = calls();
    std::vector<std::string> paths;
    for (const Call& call : made)
        paths.push_back(call.path);
    // The order is fixed: the user's own profile, the ids of friends in the app, their profiles,
    // the ids of all friends, their profiles.
    EXPECT_EQ(paths, (std::vector<std::string>{"/method/users.get", "/method/friends.getAppUsers",
                                               "/method/users.get", "/method/friends.get",
                                               "/method/users.get"}));
    // The server decodes what it received, so the plus must have been encoded again on the way
    // out. In a form a bare plus stands for a space.
    for (const Call& call : made)
        EXPECT_EQ(call.variables.at("access_token"), "tok+secret") << call.path;
    EXPECT_EQ(made[0].variables.at("uids"), "42");
    EXPECT_EQ(made[0].variables.at("fields"),
              "uid,first_name,last_name,photo_medium,sex,bdate,online");
    EXPECT_EQ(made[1].variables.at("count"), "100");
    EXPECT_EQ(made[4].variables.at("uids"), "7,8,8") << "VK keeps every id that comes back";

    const SocialFriendsManager& friends = SocialFriendsManager::instance();
    EXPECT_EQ(friends.me()->getFullName(), "F42 L42");
    EXPECT_EQ(friends.me()->gender, "") << "sex 0 is no gender";
    EXPECT_TRUE(friends.me()->online);
    EXPECT_TRUE(friends.me()->inApp);
    // Three profiles came back for "7,8,8", but the table is keyed by id, so the second 8 takes no
    // place of its own.
    ASSERT_EQ(friends.allFriends().size(), 2u);
    ASSERT_TRUE(friends.appFriends().contains("7"));
    EXPECT_TRUE(friends.appFriends().at("7")->inApp);
    // 7 is in the list of app friends as well as in that of all friends, and the first one
    // decides: only 8 counts as not in the app.
    EXPECT_FALSE(friends.notInAppFriends().contains("7"));
    EXPECT_TRUE(friends.notInAppFriends().contains("8"));
    // This compares the pointers, not the contents.
    EXPECT_EQ(friends.appFriends().at("7"), friends.allFriends().at("7")) << "one shared record";

    // The token was chosen to contain this word, so a logged address or answer that showed it,
    // encoded or not, would be caught.
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(SocialNetworks, MmExchangesItsTokenAndSignsEveryCallWithItsSecret) {
    const auto manager = makeManager();
    ASSERT_TRUE(manager->switchApiTo("mm"));
    ASSERT_EQ(browser->shown.size(), 1u);
    // MM's sign-in gets the success address as its redirect, percent-encoded, where VK's above is
    // its plain callback address.
    EXPECT_NE(
        browser->shown[0].find("redirect_uri=https%3A%2F%2Fconnect.test%2Foauth%2Fsuccess.html"),
        std::string::npos)
        << browser->shown[0];
    browser->arrive("https://connect.test/oauth/success.html#access_token=mmtok&x_mailru_vid=77");
    ASSERT_TRUE(runUntil([&] { return initialized == 1; }));

    const std::vector<Call> made = calls();
    // The app friends come back as an empty list, so no profiles are asked for them. With friends
    // there would be a sixth call.
    ASSERT_EQ(made.size(), 5u) << "exchange, profile, app friends (none), all friends, profiles";
    EXPECT_EQ(made[0].path, "/oauth/token");
    // The token from the redirect takes the place of %ACCESS_TOKEN% in the callback address.
    EXPECT_EQ(made[0].variables.at("code"), "mmtok");

    const Call& profile = made[1];
    // The signed text is the user's id, then the variables as name=value in the order of their
    // names with nothing between them, then the secret: "77", "app_id=mmapp",
    // "method=users.getInfo", "session_key=mmtok", "uids=77", "mm-secret". A changed order or an
    // added separator gives another digest.
    EXPECT_EQ(
        profile.variables.at("sig"),
        crypto::md5Hex("77app_id=mmappmethod=users.getInfosession_key=mmtokuids=77mm-secret"));
    EXPECT_EQ(made[2].variables.at("method"), "friends.getAppUsers");
    EXPECT_EQ(made[2].variables.at("sig"),
              crypto::md5Hex("77app_id=mmappmethod=friends.getAppUserssession_key=mmtokmm-secret"));
    EXPECT_EQ(made[2].variables.count("mm-secret"), 0u);

    // 150 friends: the profiles of the first 100 only.
    const std::string uids = made[4].variables.at("uids");
    // 99 commas stand between 100 ids, and the first 100 run from 1000 to 1099.
    EXPECT_EQ(std::count(uids.begin(), uids.end(), ','), 99);
    EXPECT_EQ(uids.substr(0, 10), "1000,1001,");
    EXPECT_EQ(uids.substr(uids.size() - 4), "1099");

    const SocialFriendsManager& friends = SocialFriendsManager::instance();
    EXPECT_EQ(friends.me()->gender, SocialMobileUserModel::FEMALE) << "sex 2";
    // The letter p shows that MM's photo comes from pic_50. pic_1 would have given "q77".
    EXPECT_EQ(friends.me()->photo, "p77");
    EXPECT_EQ(friends.notInAppFriends().size(), 100u);
    for (const Call& call : made) {
        for (const auto& [name, value] : call.variables)
            EXPECT_EQ(value.find("mm-secret"), std::string::npos) << "the secret is never sent";
    }
}

TEST_F(SocialNetworks, OkSignsWithItsSessionKeyAndLeavesTheTokenOutOfTheSignature) {
    const auto manager = makeManager();
    ASSERT_TRUE(manager->switchApiTo("ok"));
    browser->arrive("https://ok.test/cb?state=1");  // the redirect without the token: not yet
    // The browser is still open, so the sign-in goes on and the next address can complete it.
    EXPECT_EQ(browser->disposed, 0);
    browser->arrive("https://ok.test/cb?access_token=oktok&uid=55&auth_key=ak9");
    ASSERT_TRUE(runUntil([&] { return initialized == 1; }));

    const std::vector<Call> made = calls();
    // The object sent for the app friends holds no ids, so the chain goes straight on to all
    // friends.
    ASSERT_EQ(made.size(), 4u) << "profile, app friends without a list, all friends, profiles";
    const Call& profile = made[0];
    EXPECT_EQ(profile.variables.at("access_token"), "oktok");
    EXPECT_EQ(profile.variables.at("application_key"), "ok-app-key");
    // The variables stand in the order of their names and end with "ak9", the auth_key of the
    // redirect. The access_token is sent but has no place in the signed text, and the application
    // key is in it as an ordinary variable.
    EXPECT_EQ(profile.variables.at("sig"),
              crypto::md5Hex("application_key=ok-app-keyfields=first_name,last_name,name,pic_1,"
                             "gender,birthdayformat=JSONmethod=users.getInfouids=55ak9"));
    EXPECT_EQ(made[1].variables.at("method"), "friends.getAppUsers");
    EXPECT_EQ(made[2].variables.at("method"), "friends.get");
    EXPECT_EQ(made[3].variables.at("uids"), "5");

    const SocialFriendsManager& friends = SocialFriendsManager::instance();
    EXPECT_EQ(friends.me()->id, "55");
    // OK's gender is a text and is kept as it came, unlike the numbers in "sex".
    EXPECT_EQ(friends.me()->gender, "g55");
    EXPECT_TRUE(friends.appFriends().empty());
    EXPECT_TRUE(friends.notInAppFriends().contains("5"));
}

// Without its key a network's calls are not made; the chain still ends, with an empty user.
TEST_F(SocialNetworks, AMissingKeySendsNothingAndStillEndsTheChain) {
    config->socialOKSecretKey.clear();
    const auto manager = makeManager();
    ASSERT_TRUE(manager->switchApiTo("ok"));
    browser->arrive("https://ok.test/cb?access_token=oktok&uid=55&auth_key=ak9");
    // The network still reports itself as initialized, not as failed, though no request reached
    // the server.
    ASSERT_TRUE(runUntil([&] { return initialized == 1; }));
    EXPECT_TRUE(server.requests().empty());
    // The redirect did name uid 55, but the id of this record is filled from a profile, and none
    // was loaded.
    EXPECT_EQ(SocialFriendsManager::instance().me()->id, "");
    EXPECT_TRUE(SocialFriendsManager::instance().me()->inApp);
}

// However it goes, a sign-in ends once, and a failed one keeps the network's code.
TEST_F(SocialNetworks, EverySignInEnds) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // Each act runs after the switch and reaches the browser through the fixture, so it finds the
    // one made for its own case. The bare redirect ends VK's sign-in as failed, and the last case
    // moves the virtual clock by the whole timeout without real waiting.
    const std::vector<Case> cases = {
        {"closed by the player", [this] { browser->close(); }},
        {"an error page", [this] { browser->arrive("https://login.test/x?error=1"); }},
        {"the bare redirect", [this] { browser->arrive("https://login.test/blank.html"); }},
        {"never decided", [this] { loop.advance(config->socialSignInTimeout); }},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the counters start again for each.
        initialized = failed = 0;
        const auto manager = makeManager();
        ASSERT_TRUE(manager->switchApiTo("vk"));
        c.act();
        // The loop is not run after the act, so the failure must have been reported inside it.
        EXPECT_EQ(failed, 1) << c.name;
        EXPECT_EQ(initialized, 0) << c.name;
        EXPECT_EQ(browser->disposed, 1) << c.name;
        EXPECT_EQ(manager->socialNetwork(), "vk") << c.name;
        EXPECT_FALSE(manager->isNoSocialNetwork()) << c.name;
        EXPECT_EQ(manager->userID(), "") << c.name;
        // A complete redirect that comes late must not revive a sign-in that has failed.
        browser->arrive("https://login.test/blank.html#access_token=T&user_id=1");
        EXPECT_EQ(initialized, 0) << c.name << ": nothing after the end";
    }
    // On this computer the browser is unsupported: the sign-in ends inside the switch.
    config->webBrowserClass = [](Display* stage, std::shared_ptr<MobileConfigVO> c) {
        return std::make_shared<MobileWebBrowser>(stage, std::move(c));
    };
    initialized = failed = 0;
    const auto manager = makeManager();
    ASSERT_TRUE(manager->switchApiTo("mm"));
    // The switch itself answered true and had already reported the failure, so a listener has to
    // be in place before switchApiTo is called.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SocialNetworks, TheManagerStartsOnNoAndSwitchesByCode) {
    const auto manager = makeManager();
    EXPECT_EQ(manager->socialNetwork(), "no");
    EXPECT_TRUE(manager->isNoSocialNetwork());
    EXPECT_EQ(manager->getLanguage(), "ru");
    EXPECT_EQ(initialized + failed, 0) << "its own first switch is heard by nobody";
    // Switching to the network already in use is refused, unless the second argument asks for it.
    EXPECT_FALSE(manager->switchApiTo("no"));
    EXPECT_TRUE(manager->switchApiTo("no", true));
    EXPECT_EQ(initialized, 1) << "reported before the switch returns";
    // The switch takes a code it does not know and reports it as initialized at once. Narrowing
    // such codes to "no" is left to knownCodeOr, checked below.
    EXPECT_TRUE(manager->switchApiTo("xx"));
    EXPECT_EQ(initialized, 2);
    EXPECT_EQ(manager->socialNetwork(), "xx");
    EXPECT_FALSE(manager->isNoSocialNetwork());
    EXPECT_EQ(SocialManager::knownCodeOr("xx"), "no");
    EXPECT_EQ(SocialManager::knownCodeOr("../offline"), "no");
    EXPECT_EQ(SocialManager::knownCodeOr("mm"), "mm");
}

// The queue: a finished call starts the next before its own callback runs; a 502 is an error.
TEST(SocialQueue, RunsOneCallAtATimeInOrder) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    fakes::RecordingHttpClient http;
    http.answer("https://vk.test/method/a", {.status = 200, .body = "{}"});
    // The body looks like a good answer, so only the status can make this an error.
    http.answer("https://vk.test/method/b", {.status = 502, .body = "{\"response\":1}"});
    http.answer("https://vk.test/method/c", {.status = 200, .body = "{}"});
    auto config = std::make_shared<MobileConfigVO>();
    config->configJSONLocal = std::make_shared<const nlohmann::json>(
        nlohmann::json{{"mobile_social_api_url", {{"vk", "https://vk.test/method/"}}}});
    const auto service = std::make_shared<VKSocialService>(nullptr, nullptr, config);
    const auto anchor = std::make_shared<int>(0);
    std::vector<std::string> outcomes;
    std::size_t sentAtFirstAnswer = 0;
    // The text is captured by value because the callback runs long after this call has returned.
    // The list is captured by reference, so it has to outlive the loop's work.
    const auto record = [&](std::string what) {
        return SocialCallback(anchor,
                              [&outcomes, what](const SocialAnswer&) { outcomes.push_back(what); });
    };
    service->call("a", {},
                  SocialCallback(anchor,
                                 [&](const SocialAnswer&) {
                                     outcomes.push_back("a ok");
                                     sentAtFirstAnswer = http.requests.size();
                                 }),
                  record("a error"));
    service->call("b", {}, record("b ok"), record("b error"));
    service->call("c", {}, record("c ok"), record("c error"));
    // Three calls are queued, but only the first has been sent, since the loop has not run yet.
    EXPECT_EQ(http.requests.size(), 1u);
    loop.advance(10);
    // When a's callback ran, b was already on its way: 2 requests, not 1. A callback that makes a
    // call therefore queues it behind b and c.
    EXPECT_EQ(sentAtFirstAnswer, 2u);
    // The error of b goes to its own callback and does not hold back c.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a ok", "b error", "c ok"}));
    EXPECT_EQ(http.requests.size(), 3u);
}

// A scripted Facebook extension: a signed-in user, and graph answers by path.
class ScriptedFacebook final : public FacebookExtension {
  public:
    [[nodiscard]] bool isSupported() const override { return true; }
    [[nodiscard]] bool isFacebookSupported() const override { return true; }
    void init(const std::string& id) override { inits.push_back(id); }
    [[nodiscard]] bool hasSignedInUser() const override { return signedIn; }
    void login(const std::string&, Callback<LoginOutcome> done) override {
        // The answer is posted, so it comes only when the loop runs, after login has returned. The
        // outcome is copied at the time of the call, and a later change does not touch it.
        Loop::main().post([done, outcome = loginOutcome] { done(outcome); });
    }
    void graphRequest(const std::string& path, const std::map<std::string, std::string>& params,
                      Callback<bool, const nlohmann::json&> done) override {
        paths.push_back(path);
        lastParams = params;
        // A path without a scripted answer reports false with a null value, in the same posted way
        // as the others.
        const auto found = answers.find(path);
        const bool answered = found != answers.end();
        Loop::main().post([done, answered, answer = answered ? found->second : nlohmann::json()] {
            done(answered, answer);
        });
    }

    bool signedIn = true;
    // Plays a part only when no user is signed in, as the second half of the test arranges.
    LoginOutcome loginOutcome = LoginOutcome::Cancelled;
    std::vector<std::string> inits;
    std::vector<std::string> paths;
    std::map<std::string, std::string> lastParams;
    std::map<std::string, nlohmann::json> answers;
};

TEST(Facebook, ReadsTheProfileAndFriendsFromGraphAnswers) {
    VirtualLoop loop;
    Loop::installMain(&loop);
    SocialFriendsManager::instance().reset();
    ScriptedFacebook facebook;
    FacebookExtension::install(&facebook);
    // Declared after the extension and so destroyed before it. It also takes the extension out
    // when an ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { FacebookExtension::install(nullptr); }
    } uninstall;
    // The picture's address lies two levels down here, under data and url, while the invitable
    // friend below has it as a plain text. The country is the last part of the location's name:
    // "Kyiv, Kyiv City, Ukraine" gives "Ukraine".
    facebook.answers["/me"] = {{"id", "900"},
                               {"first_name", "Olga"},
                               {"locale", "uk_UA"},
                               {"picture", {{"data", {{"url", "https://pic/900"}}}}},
                               {"location", {{"name", "Kyiv, Kyiv City, Ukraine"}}}};
    facebook.answers["/me/friends"] = {{"data", {{{"id", "901"}, {"first_name", "A"}}}}};
    // There is no first_name here, so the whole name becomes the first name. Friends from this
    // list count as not in the app, those from /me/friends as in it.
    facebook.answers["/me/invitable_friends"] = {
        {"data", {{{"id", "902"}, {"name", "Whole Name"}, {"picture", "https://pic/902"}}}}};
    auto config = std::make_shared<MobileConfigVO>();
    const auto manager = SocialManager::create(nullptr, config);
    const auto anchor = std::make_shared<int>(0);
    int initialized = 0;
    manager->events.listen(MobileSocialEvents::SOCIAL_API_INITIALIZED, anchor,
                           [&] { ++initialized; });
    ASSERT_TRUE(manager->switchApiTo("fb"));
    loop.advance(20);
    ASSERT_EQ(initialized, 1);
    EXPECT_EQ(facebook.paths,
              (std::vector<std::string>{"/me", "/me/friends", "/me/invitable_friends"}));
    // Only the parameters of the latest request are kept, so this is the limit sent with
    // /me/invitable_friends.
    EXPECT_EQ(facebook.lastParams.at("limit"), "100");
    const SocialFriendsManager& friends = SocialFriendsManager::instance();
    EXPECT_EQ(friends.me()->country, "Ukraine");
    EXPECT_EQ(friends.me()->photo, "https://pic/900");
    EXPECT_EQ(manager->getLanguage(), "ru") << "uk_UA";
    EXPECT_EQ(manager->userID(), "") << "Facebook's id comes only from the profile";
    EXPECT_TRUE(friends.appFriends().contains("901"));
    EXPECT_EQ(friends.notInAppFriends().at("902")->firstName, "Whole Name");

    // Not signed in: a cancelled login fails the network; init ran once for the run.
    facebook.signedIn = false;
    int failed = 0;
    manager->events.listen(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED, anchor,
                           [&] { ++failed; });
    // "fb" is already the current network, so the switch has to be forced.
    ASSERT_TRUE(manager->switchApiTo("fb", true));
    loop.advance(20);
    EXPECT_EQ(failed, 1);
    // Two sign-ins have run by now, but the extension was initialized only for the first.
    EXPECT_EQ(facebook.inits.size(), 1u);
    FacebookExtension::install(nullptr);

    // The extension of this computer is unsupported: the sign-in ends inside the switch.
    ASSERT_TRUE(manager->switchApiTo("fb", true));
    // The count moved from 1 to 2 without the loop being run.
    EXPECT_EQ(failed, 2);
}

}  // namespace
}  // namespace trivok
