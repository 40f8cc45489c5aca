// The game's server client against a real trivok-server on loopback, on the virtual clock: the
// signature both sides compute, a changed value refused, a server that never answers, and the
// remote configuration's pattern of fetches.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Md5Hex.hpp"
#include "RawHttp.hpp"
#include "ServerProcess.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/ServerConfigManager.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/GConfig.hpp"
#include "model/net/MyServerManager.hpp"
#include "platform/net/CurlHttpClient.hpp"

namespace trivok {
namespace {

// The server reads this pair from its keys file and the client from its configuration; the two
// must agree or every signed request is refused.
constexpr const char* KEY = "test-key-1234";
constexpr const char* SALT = "salt-567890";

// Counts what goes out, and sends it through the real client.
class CountingHttpClient : public HttpClient {
  public:
    // Takes the place of the installed client, so requests the game sends through it are recorded
    // here first. Only a reference to the real client is kept, so that one must live longer.
    explicit CountingHttpClient(HttpClient& real) : _real(real) { HttpClient::install(this); }
    ~CountingHttpClient() override { HttpClient::install(nullptr); }
    void send(const HttpRequest& request, Callback<const HttpResponse&> answer) override {
        // Recorded before sending, so a request that later fails or is never answered counts as
        // well.
        urls.push_back(request.url);
        _real.send(request, std::move(answer));
    }
    size_t countOf(const std::string& part) const {
        return static_cast<size_t>(std::count_if(urls.begin(), urls.end(), [&](const auto& u) {
            return u.find(part) != std::string::npos;
        }));
    }
    std::vector<std::string> urls;

  private:
    HttpClient& _real;
};

std::string writeKeys(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto path = folder / "keys.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its mode changes and before the server process reads it.
    std::ofstream(path) << nlohmann::json{{"signing_key", KEY}, {"signing_salt", SALT}}.dump();
    ::chmod(path.c_str(), 0600);
    return path.string();
}

// Starts a server process with its own keys, points the game's configuration at it and runs the
// game's side on a virtual clock. Tests call goOnline() first, then make the manager they need.
class Server : public ::testing::Test {
  protected:
    // The process id in the folder's name keeps test processes running side by side from sharing
    // keys or saved settings. The folder is initialised before the server because the server's
    // arguments write the keys file into it.
    Server()
        : folder(std::filesystem::temp_directory_path() /
                 ("trivok-srv-" + std::to_string(::getpid()))),
          server({"--keys", writeKeys(folder / "server")}) {
        Loop::installMain(&loop);
        SharedObjectModel::setDataFolder(folder / "game");
        GConfig::onAppStarted();
        config = GConfig::config;
        config->gameServerSigningKey = KEY;
        config->gameServerSigningSalt = SALT;
        setServer(server.port);
    }
    ~Server() override {
        // The client goes first, then the singletons, which would otherwise carry their state into
        // the next test of this process.
        client.reset();
        ServerConfigManager::resetInstance();
        NetworkCheckerService::resetInstance();
        UserIdentification::reset();
        std::filesystem::remove_all(folder);
    }
    void setServer(uint16_t port) {
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        // The address has no extension: the fetches counted below add .json or .ver and a query to
        // it.
        config->remoteConfigUrl = base + "/apps/trivok/public/config/config";
        config->settingOverrides["platform_mobile_url.gp"] = base + "/api";
        config->settingOverrides["mobile_check_internet_url"] = base + "/health";
        GameServerRequest::_mobileConfigVO = config;
    }
    // Runs the loop on real answers until `done`, moving the clock a little at a time.
    bool runUntil(const std::function<bool()>& done, int realMs = 5000) {
        // Each round waits up to 10 ms of real time and moves the clock by 1 ms. The default 5000
        // makes at most 500 rounds, so the clock gains at most 500 ms and a six-second timeout
        // cannot fire while a real answer is awaited.
        for (int waited = 0; waited < realMs && !done(); waited += 10) {
            loop.waitForPosted(10);
            loop.advance(1);
        }
        // Asked once more because the last round may have been the one that made it true.
        return done();
    }
    void goOnline() {
        const auto checker = NetworkCheckerService::getInstance();
        checker->setConfig(config);
        // A failed assertion here leaves only this helper; the test is marked as failed but goes
        // on.
        ASSERT_TRUE(runUntil([&] { return checker->hasInternet(); }));
    }

    // Members are destroyed in reverse order, so the loop outlives the server, the HTTP clients
    // and the manager. In the same way http, which refers to curl, uninstalls itself before curl
    // goes.
    VirtualLoop loop;
    std::filesystem::path folder;
    fakes::ServerProcess server;
    std::shared_ptr<MobileConfigVO> config;
    CurlHttpClient curl;
    CountingHttpClient http{curl};
    std::shared_ptr<MyServerManager> client;
};

TEST_F(Server, BothSidesSignTheSortedFieldsAndOneChangedValueIsRefused) {
    ASSERT_NE(server.port, 0);
    goOnline();
    client = std::make_shared<MyServerManager>(config);
    // Stays null until the handler stores a response, which is what the wait below looks for.
    nlohmann::json answer;
    client->pvpGetList(GameServerRequest::Handler::unowned(
                           [&answer](GameServerRequest& r) { answer = r.responseJSON; }),
                       0);
    ASSERT_TRUE(runUntil([&] { return !answer.is_null(); }));
    EXPECT_EQ(answer["ok"], 1) << answer.dump();

    // The same form signed here, by the rule alone: accepted; with one value changed after
    // signing: refused.
    std::map<std::string, std::string> form = {
        {"action", "pvpgetlist"}, {"gamei", "1"}, {"uid", "tester"}, {"soc", "gp"},
        {"cn", "Алиса & Боб"},    {"s", "1"},     {"si", "2"},       {"sx", "3"}};
    std::vector<std::string> entries;
    for (const auto& [k, v] : form)
        entries.push_back(k + "=" + v);
    // Whole entries are sorted, not names. '=' sorts before letters, so s=1 comes ahead of si=2,
    // but after digits, so a1=x would come ahead of a=x although the map holds them the other way
    // round.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& e : entries)
        text += e;
    // Made from the raw values, joined without separators and before any URL encoding. The text is
    // complete by now, so sig is not part of its own input.
    form["sig"] = fakes::md5Hex(text + KEY + SALT);
    const auto encode = [](const std::map<std::string, std::string>& f) {
        std::string body;
        for (const auto& [k, v] : f) {
            if (!body.empty()) body += '&';
            body += k + '=';
            // The unsigned type matters: a negative char would print as more than two hex digits
            // and is not a valid argument for isalnum. A blank, 0x20, becomes %20.
            for (const unsigned char c : v) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                body += std::isalnum(c) ? std::string(1, char(c)) : std::string(hex);
            }
        }
        return body;
    };
    auto ok = fakes::rawExchange(server.port, fakes::postRequest(encode(form)));
    EXPECT_EQ(fakes::statusOf(ok), 200) << ok;
    // The signature still belongs to gamei=1. The new value is a valid game index in itself, so
    // the refusal comes from the signature.
    form["gamei"] = "0";
    auto refused = fakes::rawExchange(server.port, fakes::postRequest(encode(form)));
    EXPECT_EQ(fakes::statusOf(refused), 403);
    EXPECT_EQ(nlohmann::json::parse(fakes::bodyOf(refused))["error"], "bad_signature");
}

TEST_F(Server, AStalledServerCompletesOnceAtSixSecondsAndTheCheckerGoesOffline) {
    // Done against the real server, so that the checker is online and has a state to lose.
    goOnline();
    // A socket that accepts and never says a word.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one at bind, and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // No accept() is needed: the system completes connections within the backlog, so the client
    // connects, sends its request and waits.
    ASSERT_EQ(::listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The whole server stalls, its health check too: a quick health answer would bring the
    // checker back online before it could be seen offline.
    const std::string stalled = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    config->settingOverrides["platform_mobile_url.gp"] = stalled + "/api";
    config->settingOverrides["mobile_check_internet_url"] = stalled + "/health";

    client = std::make_shared<MyServerManager>(config);
    int calls = 0;
    const auto request = client->pvpGetList(
        GameServerRequest::Handler::unowned([&calls](GameServerRequest&) { ++calls; }), 0);
    const Millis start = loop.now();
    // 300 allows at most 30 rounds, about 30 ms on the clock, so the rounds run out long before
    // 5990. Their use is real time, in which a too early completion would show.
    runUntil([&] { return loop.now() - start >= 5990; }, 300);
    loop.waitForPosted(100);
    EXPECT_EQ(calls, 0);
    // Lands exactly 6000 ms after the start: with 30 ms gone it advances 5970.
    loop.advance(6000 - (loop.now() - start));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->errorKind, GameServerRequest::TIME_OUT_ERROR);
    EXPECT_TRUE(request->isNetworkError);
    EXPECT_FALSE(NetworkCheckerService::getInstance()->hasInternet());
    // Leaves room for a late failure or a second timer, neither of which may call the handler
    // again.
    loop.advance(20000);
    EXPECT_EQ(calls, 1) << "one completion, whatever happens later";
    ::close(listener);
}

TEST_F(Server, FetchesTheConfigurationOnFirstStartAfterADayAndForAHigherVersion) {
    goOnline();
    // Plays a restart of the game: the manager is made anew, while the settings saved in the data
    // folder stay.
    const auto start = [&] {
        ServerConfigManager::resetInstance();
        bool done = false;
        const auto manager = ServerConfigManager::instance();
        manager->setConfig(config);
        manager->update(Callback<>::unowned([&done] { done = true; }));
        EXPECT_TRUE(runUntil([&] { return done; }));
    };
    start();  // first start: the configuration file alone
    EXPECT_EQ(http.countOf(".json?"), 1u);
    EXPECT_EQ(http.countOf(".ver?"), 0u);
    EXPECT_EQ(SharedObjectModel::getSetting("config", "v"), 1);
    const auto cached = ServerConfigManager::instance()->localConfig();
    ASSERT_TRUE(cached);
    // The server has published the address it was reached at, port included.
    EXPECT_EQ((*cached)["platform_mobile_url"]["gp"],
              "http://127.0.0.1:" + std::to_string(server.port) + "/api");

    start();  // a restart within the day: nothing
    // Counts are totals since the fixture was built, so this 1 is still the first start's fetch.
    EXPECT_EQ(http.countOf("/config/config"), 1u);

    // A day in milliseconds: 24 * 3600 * 1000.
    loop.advance(86'400'000);
    start();  // a day later: the version file, unchanged, so nothing more
    EXPECT_EQ(http.countOf(".ver?"), 1u);
    EXPECT_EQ(http.countOf(".json?"), 1u);

    // A higher version on a new server: the version file, then the configuration.
    fakes::ServerProcess newer(
        {"--keys", (folder / "server" / "keys.json").string(), "--config-version", "2"});
    // The new server has a port of its own, so the addresses move to it. Its version 2 is above
    // the saved 1, which makes the .json fetch follow the .ver one.
    setServer(newer.port);
    loop.advance(86'400'000);
    start();
    EXPECT_EQ(http.countOf(".ver?"), 2u);
    EXPECT_EQ(http.countOf(".json?"), 2u);
    EXPECT_EQ(SharedObjectModel::getSetting("config", "v"), 2);
}

}  // namespace
}  // namespace trivok
