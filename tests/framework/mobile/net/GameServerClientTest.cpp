// The game-server client on the virtual clock, against an HTTP client whose answers the test
// gives by hand: the transport's attempts, time-outs and refusals, the queue and its retries, the
// signature and the common fields, the Base64 form, the social switch, and the lobby calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/DeviceManager.hpp"
#include "framework/mobile/model/OfflineGameModel.hpp"
#include "framework/mobile/model/Timestamp.hpp"
#include "framework/mobile/net/NetworkCheckerService.hpp"
#include "framework/mobile/net/UserIdentification.hpp"
#include "framework/mobile/net/gameServer/GameServerRequest.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "model/MainGameModel.hpp"
#include "model/net/MyServerManager.hpp"
#include "model/vo/GameSessionInfoVO.hpp"
#include "platform/crypto/Digest.hpp"

namespace trivok {
namespace {

// The two addresses share a host but neither is a prefix of the other, so matching by prefix tells
// probes from calls.
constexpr const char* PROBE = "http://lobby.test/health";
constexpr const char* API = "http://lobby.test/api";

// Holds every request until the test answers it.
class HeldHttpClient : public HttpClient {
  public:
    // Installs itself as the process-wide client; the destructor puts null back so that no pointer
    // to a dead object remains.
    HeldHttpClient() { HttpClient::install(this); }
    ~HeldHttpClient() override { HttpClient::install(nullptr); }
    struct Held {
        HttpRequest request;
        Callback<const HttpResponse&> reply;
    };
    void send(const HttpRequest& request, Callback<const HttpResponse&> reply) override {
        // The reply is stored and not called here, so the code under test sees a request in flight
        // until answer is called.
        held.push_back({request, std::move(reply)});
    }
    // Answers the oldest request still held that goes to `prefix`.
    bool answer(const std::string& prefix, HttpResponse response) {
        for (auto it = held.begin(); it != held.end(); ++it) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // starts-with test.
            if (it->request.url.rfind(prefix, 0) == 0) {
                // The entry is moved out and erased before its reply runs, because the reply may
                // send again, and that push_back could invalidate the iterator.
                const Held h = std::move(*it);
                held.erase(it);
                h.reply(response);
                return true;
            }
        }
        return false;
    }
    // Counts abandoned requests too: an entry leaves the list only through answer, so a cancelled
    // or timed-out one still shows here.
    size_t heldFor(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(held.begin(), held.end(), [&](const Held& h) {
            return h.request.url.rfind(prefix, 0) == 0;
        }));
    }
    std::vector<Held> held;
};

class ServerClient : public ::testing::Test {
  protected:
    ServerClient() {
        Loop::installMain(&loop);
        folder = std::filesystem::temp_directory_path() /
                 ("trivok-client-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        SharedObjectModel::setDataFolder(folder);
        GConfig::onAppStarted();
        // The fixture shares GConfig's own object, so what a test changes through config is what
        // the code under test reads.
        config = GConfig::config;
        // The signature test spells out both values at the end of its expected text, so a change
        // here has to be made there too.
        config->gameServerSigningKey = "thirteen-char";
        config->gameServerSigningSalt = "eleven-char";
        config->settingOverrides["mobile_check_internet_url"] = PROBE;
        config->settingOverrides["platform_mobile_url.gp"] = API;
        // Set by hand because many tests create requests directly, without a MyServerManager.
        GameServerRequest::_mobileConfigVO = config;
    }
    ~ServerClient() override {
        // The manager goes first, while the singletons and the HTTP client still exist. The static
        // state is then reset so that nothing carries over to the next test.
        server.reset();
        NetworkCheckerService::resetInstance();
        UserIdentification::reset();
        Timestamp::reset();
        std::filesystem::remove_all(folder);
    }
    // Leaves the checker online, which most sending tests need before their first load. A failed
    // assertion here returns from this helper only, not from the calling test.
    void goOnline() {
        NetworkCheckerService::getInstance()->setConfig(config);
        // The monitor's poll and any probe after a failure: only a probe clears a failure.
        ASSERT_TRUE(http.answer(PROBE, {.status = 200, .body = "{}"}));
        // The condition does the work: it answers held probes one by one, including any sent
        // meanwhile, and ends when answer finds none.
        while (http.answer(PROBE, {.status = 200, .body = "{}"})) {
        }
        ASSERT_TRUE(NetworkCheckerService::getInstance()->hasInternet());
    }
    std::shared_ptr<MyServerManager> makeServer() {
        // The fixture keeps its own reference, so a client outlives the test body and is released
        // in the destructor. A second call replaces the first client.
        server = std::make_shared<MyServerManager>(config);
        return server;
    }
    // A completion that counts its calls and keeps the last request.
    GameServerRequest::Handler counting(int& calls, GameServerRequest** last = nullptr) {
        // The handler refers to the caller's counter without owning it, so the counter must live
        // for as long as an answer can still arrive.
        return GameServerRequest::Handler::unowned([&calls, last](GameServerRequest& r) {
            ++calls;
            if (last) *last = &r;
        });
    }

    // Members are destroyed in reverse order, so the loop, declared first, outlives the HTTP
    // client and the server. All of them exist before the constructor body runs.
    VirtualLoop loop;
    std::filesystem::path folder;
    std::shared_ptr<MobileConfigVO> config;
    HeldHttpClient http;
    std::shared_ptr<MyServerManager> server;
};

// -- the transport --------------------------------------------------------------------------

TEST_F(ServerClient, ReadsEachKindOfAnswerWithOneCompletionPerAttempt) {
    goOnline();
    struct Case {
        const char* body;
        int status;
        bool success;
        bool networkError;
        bool json;
    };
    // The status decides first: 503 and 404 are network errors and their JSON is not parsed. With
    // 200, text that does not look like JSON succeeds without an object, while "[1, 2}" looks like
    // JSON, fails to parse, and is a failure but not a network error.
    const std::vector<Case> cases = {
        {"{}", 200, true, false, true},
        {"", 200, true, false, false},
        {"[1, 2}", 200, false, false, false},
        {"<html>hi</html>", 200, true, false, false},
        {"{\"error\":\"x\"}", 503, false, true, false},
        {"{\"a\": 1}", 404, false, true, false},
    };
    for (const auto& c : cases) {
        int calls = 0;
        auto request = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
        request->load();
        ASSERT_EQ(http.held.back().request.method, HttpRequest::Method::Post);
        http.answer(API, {.status = c.status, .body = c.body});
        EXPECT_EQ(calls, 1) << c.body;
        EXPECT_EQ(request->isSuccess, c.success) << c.body;
        EXPECT_EQ(request->isNetworkError, c.networkError) << c.body;
        EXPECT_EQ(request->responseJSON.is_object(), c.json) << c.body;
    }
    EXPECT_TRUE(NetworkCheckerService::getInstance()->hasInternet())
        << "a server that answers with an error status is reachable";
    int calls = 0;
    // The absence of fields selects GET; an empty object, as in the cases above, still goes out as
    // POST.
    auto get = GameServerRequest::create(API, std::nullopt, counting(calls));
    get->load();
    EXPECT_EQ(http.held.back().request.method, HttpRequest::Method::Get);
}

TEST_F(ServerClient, RefusesInsideLoadWhileOfflineButSendsTheProbes) {
    NetworkCheckerService::getInstance()->setConfig(config);
    // An answer with an error and no status means the transport failed, and that is what turns the
    // checker offline.
    ASSERT_TRUE(http.answer(PROBE, {.error = "refused"}));
    ASSERT_FALSE(NetworkCheckerService::getInstance()->hasInternet());
    int calls = 0;
    auto request = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
    // Offline, the completion runs before load returns, so whatever a handler touches must be
    // ready before the call.
    request->load();
    EXPECT_EQ(calls, 1) << "completed inside load";
    EXPECT_TRUE(request->isNetworkError);
    EXPECT_EQ(http.heldFor(API), 0u);

    auto probe = GameServerRequest::create(API, std::nullopt, counting(calls));
    // With the flag off the request leaves although the checker says offline; a probe needs this
    // to find out that the network is back.
    probe->doSupportNetworkChecker = false;
    probe->load();
    EXPECT_EQ(http.heldFor(API), 1u);

    int none = 0;
    auto unaddressed = GameServerRequest::create("", nlohmann::json::object(), counting(none));
    unaddressed->load();
    // A request without an address still completes once, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(none, 1);
    EXPECT_TRUE(unaddressed->isNetworkError);
}

TEST_F(ServerClient, TimesOutOnTheLoopsClockAndIgnoresTheLateAnswer) {
    goOnline();
    int calls = 0;
    auto request = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
    request->load();
    // The limit is 6000 ms, tested from both sides: nothing at 5999, the completion at exactly
    // 6000.
    loop.advance(5999);
    EXPECT_EQ(calls, 0);
    loop.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->errorKind, GameServerRequest::TIME_OUT_ERROR);
    // A time-out counts as a lost network, unlike an error status, which proves the server
    // reachable.
    EXPECT_FALSE(NetworkCheckerService::getInstance()->hasInternet());
    http.answer(API, {.status = 200, .body = "{}"});
    EXPECT_EQ(calls, 1) << "the abandoned transfer's answer is not heard";

    // A cancel without callback leaves nothing behind, not even the time-out.
    goOnline();
    auto cancelled = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
    cancelled->load();
    cancelled->cancel(false);
    // Well past the 6000 ms limit, so a time-out left running would have raised the count from 1
    // to 2.
    loop.advance(10000);
    http.answer(API, {.status = 200, .body = "{}"});
    EXPECT_EQ(calls, 1);
    // Never loaded: nothing to cancel, nothing called.
    auto idle = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
    idle->cancel();
    EXPECT_EQ(calls, 1);
    // A delayed retry cancelled before it fires never starts.
    auto delayed = GameServerRequest::create(API, nlohmann::json::object(), counting(calls));
    // Set as though one attempt had been made. A started attempt would raise the number, so
    // finding 1 after five seconds shows that none ran.
    delayed->numberOrTries = 1;
    delayed->loadWithDelay();
    EXPECT_TRUE(delayed->isDelayedLoading());
    delayed->cancel();
    loop.advance(5000);
    EXPECT_EQ(delayed->numberOrTries, 1);
}

TEST_F(ServerClient, AnEmulatedAnswerRunsTheCallersHandlersOnly) {
    int completion = 0, pre = 0, user = 0;
    auto request = GameServerRequest::create(API, nlohmann::json::object(), counting(completion));
    request->preCallback = counting(pre);
    request->userCallback = counting(user);
    // The handler given to create belongs to the transport and is skipped; preCallback and
    // userCallback run once each, and no attempt is counted.
    request->emulateResponseWithObject({{"time", 5}});
    EXPECT_EQ(std::tuple(completion, pre, user), std::tuple(0, 1, 1));
    EXPECT_TRUE(request->isEmulated);
    EXPECT_EQ(request->numberOrTries, 0);
}

TEST_F(ServerClient, LogsShortenedAnswersAndNeverASecret) {
    auto request = GameServerRequest::create(API, nlohmann::json::object());
    // Arrays of four or more keep their first two and last items around a marker with the length.
    // The marker names the key in capitals, or the index when the array sits in another array: the
    // inner one is item 2 with 4 entries, hence 2x4. Three items stay whole.
    request->responseJSON = {{"pvp_rooms", {1, 2, 3, 4, 5, 6, 7}}, {"three", {1, 2, {3, 4, 5, 6}}}};
    EXPECT_EQ(ServerJSONResponceTracer::shortened(*request),
              R"({"pvp_rooms":[1,2,"...(PVP_ROOMSx7)...",7],"three":[1,2,[3,4,"...(2x4)...",6]]})");
    // The expected text is in alphabetical order because nlohmann::json sorts object keys,
    // whatever order they are given in here.
    const std::string masked = GameServerRequest::maskedForLog(nlohmann::json{
        {"sig", "abc"}, {"access_token", "t0k"}, {"p", "pw"}, {"gi", 1}, {"secret_key", "s"}});
    EXPECT_EQ(masked, R"({"access_token":"***","gi":1,"p":"***","secret_key":"***","sig":"***"})");
    // Only the value up to the next ampersand is replaced, so the shape of the address stays
    // readable in the log.
    EXPECT_EQ(GameServerRequest::maskedUrl("http://x/a?uid=1&access_token=abc&sig=d"),
              "http://x/a?uid=1&access_token=***&sig=***");
}

TEST_F(ServerClient, TakesTheServersTimeOnlyInRangeAndKeeps64Bits) {
    // Until a server time is accepted, the device clock is the answer.
    EXPECT_EQ(Timestamp::time(), Timestamp::localTime());
    const std::int64_t device = Timestamp::localTime();
    // Accepted times run from above 0 to below 2^32. A refused value returns false and leaves the
    // current time as it was.
    for (const std::int64_t bad : {std::int64_t(0), std::int64_t(-5), std::int64_t(1) << 32}) {
        EXPECT_FALSE(Timestamp::setTime(bad));
        EXPECT_EQ(Timestamp::time(), device);
    }
    // A server clock behind the device's is accepted; only the range is checked, not the
    // direction.
    EXPECT_TRUE(Timestamp::setTime(device - 100));
    EXPECT_EQ(Timestamp::time(), device - 100);
    // Past 2038 nothing wraps: the largest time the protocol carries.
    EXPECT_TRUE(Timestamp::setTime((std::int64_t(1) << 32) - 1));
    // This is 4294967295, above the signed 32-bit maximum of 2147483647, so a narrower type
    // anywhere on the way would show.
    EXPECT_EQ(Timestamp::time(), (std::int64_t(1) << 32) - 1);
}

// -- the client -----------------------------------------------------------------------------

TEST_F(ServerClient, SignsTheSortedFieldsAfterTheCommonOnes) {
    goOnline();
    const auto client = makeServer();
    nlohmann::json fields = {{"sx", "3"}, {"s", "1"}, {"si", "2"}, {"gs_id", "G"}, {"g", "x;y"}};
    nlohmann::json reordered = {{"g", "x;y"}, {"si", "2"}, {"gs_id", "G"}, {"s", "1"}, {"sx", "3"}};
    // The text that is hashed joins the sorted key=value pairs with nothing between them, then
    // adds the signing key and last the salt.
    const std::string a = client->generateSig(fields);
    EXPECT_EQ(a, client->generateSig(reordered));
    // By whole text: "g=" before "gs_id=", "s=" before "si=" and "sx=".
    EXPECT_EQ(a, crypto::md5Hex("g=x;ygs_id=Gs=1si=2sx=3thirteen-chareleven-char"));
    // An existing sig field is skipped, which is what lets the check at the end of this test
    // recompute the signature from the complete form.
    fields["sig"] = "anything";
    EXPECT_EQ(client->generateSig(fields), a) << "the signature never signs itself";

    int calls = 0;
    client->pvpKillRoom(counting(calls), 7);
    ASSERT_EQ(http.held.size(), 1u);
    const auto& form = http.held[0].request.form;
    EXPECT_EQ(form.at("action"), "pvpkillroom");
    EXPECT_EQ(form.at("room"), "7");
    EXPECT_EQ(form.count("lang"), 0u);
    EXPECT_EQ(form.at("soc"), "gp");
    EXPECT_EQ(form.at("mob"), "1");
    EXPECT_EQ(form.at("uid"), form.at("vtr_id")) << "no game-service id, no advertising id";
    EXPECT_EQ(form.at("vtr_id").size(), 32u);
    nlohmann::json sent(form);
    // Recomputing over everything that was sent shows that the common fields were added before the
    // signature was made.
    EXPECT_EQ(form.at("sig"), client->generateSig(sent));
}

TEST_F(ServerClient, SendsOneRequestAtATimeAndRetriesAfterOneThenTwoSeconds) {
    goOnline();
    // Leaves room for the two failures below, with the third attempt succeeding.
    config->gameServerFailRequestRetries = 3;
    const auto client = makeServer();
    int first = 0, second = 0;
    client->pvpGetList(counting(first), 0);
    client->pvpGetList(counting(second), 1);
    EXPECT_EQ(http.held.size(), 1u) << "the second waits for the first";
    http.answer(API, {.error = "reset"});
    // A request waiting for its retry keeps its place: the second one does not slip out during the
    // delay.
    EXPECT_EQ(http.held.size(), 0u);
    // The failure sent the checker offline; the probe brings it back before the retry is due.
    http.answer(PROBE, {.status = 200, .body = "ok"});
    // The first delay ends at exactly 1000 ms. The next attempt fails to parse, and its retry
    // follows 2000 ms after that, at 3000 ms in all.
    loop.advance(999);
    EXPECT_EQ(http.heldFor(API), 0u);
    loop.advance(1);
    ASSERT_EQ(http.heldFor(API), 1u);
    // A broken answer is retried like a lost connection, but it leaves the checker online, so no
    // probe has to be answered this time.
    http.answer(API, {.status = 200, .body = "[1}"});  // looks like JSON, does not parse
    loop.advance(1999);
    EXPECT_EQ(http.heldFor(API), 0u);
    loop.advance(1);
    ASSERT_EQ(http.heldFor(API), 1u);
    http.answer(API, {.status = 200, .body = R"({"ok":1,"pvp_rooms":[]})"});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(http.heldFor(API), 1u) << "then the second goes out";
    EXPECT_EQ(http.held[0].request.form.at("gamei"), "1");
}

TEST_F(ServerClient, WithoutAKeySendsNoSignedRequest) {
    goOnline();
    // An empty key makes the call fail at once as a network error; the caller's handler still runs
    // once, before pvpGetList returns.
    config->gameServerSigningKey.clear();
    const auto client = makeServer();
    int calls = 0;
    const auto last = client->pvpGetList(counting(calls), 0);
    EXPECT_EQ(http.heldFor(API), 0u);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(last->isNetworkError);
}

TEST_F(ServerClient, LobbyCallsCompleteOnceOfflineAndCreationIsAnsweredHere) {
    const auto client = makeServer();  // no probe answered: offline
    GameSessionInfoVO game;
    game.gameIndex = 0;
    game.pvpPlayersMax = 2;
    game.pvpPlayersNum = 1;
    int created = 0, listed = 0;
    // Offline, the two calls differ: creating a room gets a made-up answer, so play can go on,
    // while the list fails as a network error and has no JSON.
    const auto create = client->pvpRoomCreate(counting(created), game);
    const auto list = client->pvpGetList(counting(listed), 0);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(create->isEmulated);
    EXPECT_EQ(create->responseJSON, nlohmann::json({{"emulated", true}}));
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(list->isNetworkError);
    EXPECT_TRUE(list->responseJSON.is_null());
    EXPECT_TRUE(http.held.empty()) << "nothing left the machine";
}

TEST_F(ServerClient, AuthorisesFromTheSaveEvenWhenTheServerWantsANewerVersion) {
    const auto client = makeServer();
    const auto owner = std::make_shared<int>(0);
    int authorised = 0;
    // The listener is registered before authorize because the offline authorisation fires inside
    // that call and would otherwise be missed.
    client->events.listen(MobileEvents::MOBILE_AUTHORIZED, owner,
                          [&authorised](int&, std::string_view, GameServerRequest& r) {
                              ++authorised;
                              EXPECT_TRUE(r.responseJSON["data"].is_object());
                          });
    client->authorize();
    EXPECT_EQ(authorised, 1) << "offline, before authorize returns";
    EXPECT_EQ(client->socialNetworkCodeAuthorized(), "no");

    // Online with a social network: the server's answer that refuses our version still ends in
    // the authorisation, answered from the local save, so start-up goes on.
    goOnline();
    config->settingOverrides["mobile_social_main_url.vk"] = "http://social.test/{method}";
    // Changing the network starts a new authorisation by itself; authorize is not called again.
    client->onSocialNetworkChanged("vk", "42");
    ASSERT_EQ(http.heldFor("http://social.test/auth"), 1u);
    EXPECT_EQ(http.held.back().request.form.at("uid"), "42");
    EXPECT_EQ(http.held.back().request.form.at("soc"), "vk");
    http.answer("http://social.test/auth",
                {.status = 200, .body = R"({"data":{"error":"invalid_game_version","time":5}})"});
    EXPECT_EQ(authorised, 2);
    EXPECT_EQ(client->socialNetworkCodeAuthorized(), "vk");
}

TEST_F(ServerClient, ASwitchOfNetworkNeverRetriesWhatItCancelled) {
    goOnline();
    config->gameServerFailRequestRetries = 3;
    config->settingOverrides["mobile_social_main_url.vk"] = "http://social.test/{method}";
    config->settingOverrides["mobile_social_main_url.ok"] = "http://social-ok.test/{method}";
    const auto client = makeServer();
    client->onSocialNetworkChanged("vk", "42");
    loop.advance(3000);  // the upgrade check has no address here: its attempts fail at once
    ASSERT_EQ(http.heldFor("http://social.test/auth"), 1u);
    client->onSocialNetworkChanged("ok", "7");
    // Long enough for the 6000 ms time-out and the retry delays of the cancelled request, so a
    // surviving retry would appear as a second request to the first network.
    loop.advance(10000);
    EXPECT_EQ(http.heldFor("http://social.test/"), 1u) << "only the first, abandoned, attempt";
    for (const auto& h : http.held) {
        if (h.request.url.rfind("http://social-ok.test/", 0) == 0) {
            EXPECT_EQ(h.request.form.at("uid"), "7");
        }
    }
    EXPECT_FALSE(client->getOfflineSave().contains("gamstat_0_win"));
    // The current save follows the network chosen last.
    EXPECT_EQ(client->offlineGameModel().currentSaveName, "ok");
}

TEST_F(ServerClient, KeepsTheCountersInTheSaveOfPlayWithoutANetwork) {
    const auto client = makeServer();
    EXPECT_EQ(client->gameStatisticChange(0, "win"), 1);
    // The return value is the new total, and it stops at zero: 1 - 5 gives 0, not -4.
    EXPECT_EQ(client->gameStatisticChange(0, "win", -5), 0);
    EXPECT_EQ(client->gameStatisticChange(1, "play", 3), 3);
    // Adds each named counter for each listed game, and absent ones count as 0: only play in game
    // 1 holds anything, so the sum is 3.
    EXPECT_EQ(client->gameStatisticReadSum({0, 1}, {"win", "play"}), 3);
    client->offlineGameModel().currentSaveName = "vk";
    client->getOfflineSave();
    // The count goes on from 3 to 4 although another save is now current, so the change did not
    // start afresh there.
    EXPECT_EQ(client->gameStatisticChange(1, "play"), 4);
    EXPECT_FALSE(client->getOfflineSave().contains("gamstat_1_play"));
    const nlohmann::json fresh = client->getOfflineSave();
    EXPECT_EQ(fresh["user_boosters"], nlohmann::json::array());
    EXPECT_FALSE(fresh.contains("boosters"));
    // An empty object with zero moves still makes a record: movesN reads 0 and moves is null.
    client->saveGameNotFinished(nlohmann::json::object(), 0);
    EXPECT_EQ(client->loadGameNotFinished()["movesN"], 0);
    EXPECT_TRUE(client->loadGameNotFinished()["moves"].is_null());
    // Empty braces make a null JSON value, not an empty object, and null clears the record even
    // though the count given is 2.
    client->saveGameNotFinished({}, 2);
    EXPECT_TRUE(client->loadGameNotFinished().is_null());
}

// The game flow goes through the client: with a social network's save current, its counters
// still land in the save of play without a network, and its unfinished game in the current save.
TEST_F(ServerClient, TheGameFlowKeepsCountersInTheSaveWithoutANetworkAndItsGameInTheCurrentOne) {
    const auto client = makeServer();
    client->offlineGameModel().currentSaveName = "vk";
    client->getOfflineSave();
    // Connects the game model to the client, so the calls on main below end up in the client's
    // saves.
    const auto saves = std::make_shared<ServerGameSaves>(client);
    const auto main = std::make_shared<MainGameModel>(config);
    main->saveStore = saves;

    main->gameStatisticChange(0, "win", 1);
    main->gameStatisticChange(0, "win", 1);
    // The counter does not exist yet and the change is negative, so it ends at 0 by the same lower
    // limit.
    main->gameStatisticChange(1, "lose", -3);
    EXPECT_EQ(main->gameStatistic(0, "win"), 2);
    EXPECT_EQ(main->gameStatistic(1, "lose"), 0);
    EXPECT_EQ(client->gameStatisticRead(0, "win"), 2);
    EXPECT_FALSE(client->getOfflineSave().contains("gamstat_0_win"));
    // Loads the save for play without a network by name, because getOfflineSave returns the
    // current one, which is vk here.
    EXPECT_EQ(client->offlineGameModel().loadSave("no")["gamstat_0_win"], 2);

    GameSessionInfoVO session;
    session.gameIndex = GameSessionInfoVO::GAME_CHESS2;
    session.addPlayer(1, false, true);
    session.addPlayer(2, true, false);
    // The 42 and the 1 come back as the record's t and phase, and the session itself as gsi.
    saves->writeUnfinished(&session, 42, 1, nullptr);
    const nlohmann::json record = main->unfinishedGameRecord();
    EXPECT_EQ(record, client->loadGameNotFinished());
    EXPECT_EQ(record["t"], 42);
    EXPECT_EQ(record["phase"], 1);
    EXPECT_TRUE(record["gsi"].is_object());
    EXPECT_FALSE(client->offlineGameModel().loadSave("no").contains("game_not_finished"));
    main->clearUnfinishedGame();
    EXPECT_TRUE(client->loadGameNotFinished().is_null());
}

// The upgrade check tells the server what the device model says of this device.
TEST_F(ServerClient, TheUpgradeCheckAsksTheDeviceModelForItsNameAndShape) {
    goOnline();
    config->settingOverrides["mobile_api_url"] = "http://api.test/{method}";
    struct Case {
        double shorterSidePixels;
        double dpi;
        const char* tablet;
    };
    // The shorter side is 1536 / 160 = 9.6 inches in the first case and 1080 / 400 = 2.7 in the
    // second, far enough apart for one to count as a tablet and the other not.
    for (const Case c : {Case{1536, 160, "1"}, Case{1080, 400, "0"}}) {
        SCOPED_TRACE(c.tablet);
        const auto device = std::make_shared<DeviceManager>();
        device->initialize(config);
        device->setScreenFacts(c.shorterSidePixels, c.dpi);
        // Each pass gets a new client, so the device given to init in one pass does not affect the
        // next.
        const auto client = makeServer();
        client->init(device, nullptr, nullptr);
        int done = 0;
        client->checkUpgrade(Callback<>::unowned([&done] { ++done; }));
        loop.advance(10);
        ASSERT_EQ(http.heldFor("http://api.test/sync/checkupgrade"), 1u);
        const auto& form = http.held.back().request.form;
        EXPECT_EQ(form.at("device_is_tablet"), c.tablet);
        EXPECT_EQ(form.at("device_name"), DeviceManager::deviceNameFor(device->deviceOS()));
        EXPECT_NE(form.at("device_name"), "Linux");
        // Answering also takes the request off the held list, without which the next pass would
        // count two.
        ASSERT_TRUE(http.answer("http://api.test/", {.status = 200, .body = "{}"}));
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ServerClient, EncodesTheUtf8BytesInBase64LinesOf76) {
    const std::string cyrillic = "{\"n\":\"Алиса\"}";
    const std::string encoded = gameServerBase64(cyrillic);
    EXPECT_EQ(gameServerBase64Decode(encoded), cyrillic) << "Cyrillic comes back whole";
    // Base64 turns 57 bytes into 57 / 3 * 4 = 76 characters, one full line, and the line break
    // makes 77. A 58th byte needs a second line, so the first break stays at index 76.
    const std::string fiftySeven(57, 'x');
    const std::string line = gameServerBase64(fiftySeven);
    EXPECT_EQ(line.size(), 77u);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(gameServerBase64(std::string(58, 'x')).find('\n'), 76u);
}

TEST_F(ServerClient, MakesTheDeviceIdOnceAndCountsAZeroInstallTimeAsAbsent) {
    // A stored 0 is treated as if nothing were stored, so init puts the current time in seconds in
    // its place.
    SharedObjectModel::setSetting("uinfo", "install_time", 0);
    UserIdentification::init();
    EXPECT_GT(UserIdentification::installTimestamp(), 1'700'000'000);
    const std::string id = UserIdentification::vtrID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second call must return the same id; a new one each time would make the device look
    // different to the server.
    EXPECT_EQ(UserIdentification::vtrID(), id);
    // Setting the folder again drops what was kept in memory, so the last comparison shows that
    // the id was written to disk.
    SharedObjectModel::setDataFolder(folder);  // as a restart reads the files again
    EXPECT_EQ(UserIdentification::vtrID(), id);
}

}  // namespace
}  // namespace trivok
