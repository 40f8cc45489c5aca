/*
 * Tests the live log, which queues lines and posts them to a server once per upload period. The
 * fixture hooks it into Log, so ordinary log calls feed the same queue as direct calls to
 * liveLogSever. Upload periods pass on the virtual clock by advancing the loop, while answers from
 * the real HTTP client arrive on another thread and have to be waited for in real time. Because
 * the class under test keeps static state, it is reset around every test.
 */
#include "framework/debug/DebugMobileUtils.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/RecordingHttpClient.hpp"

namespace trivok {
namespace {

using fakes::LoopbackHttpServer;

class LiveLog : public ::testing::Test {
  protected:
    LiveLog() {
        Loop::installMain(&loop);
        Log::adoptThisThread();
        // The process id keeps test runs going on at the same time apart. Tests within one process
        // share the path, so it is emptied before use.
        _folder = std::filesystem::temp_directory_path() /
                  ("trivok-livelog-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_folder);
        SharedObjectModel::setDataFolder(_folder);
        DebugMobileUtils::reset();
        DebugMobileUtils::init(config);
        Log::setDebugOutput(nullptr);
        // From here on, each traced line also goes to the live log.
        Log::onTrace = &DebugMobileUtils::liveLogSever;
    }
    ~LiveLog() override {
        // Unhooked before the reset, so that a line logged during the clean-up cannot reach the
        // live log.
        Log::onTrace = nullptr;
        Log::setDebugOutput([](std::string_view line) {
            // A string_view need not end in a zero byte, so the length is passed as the precision.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
        DebugMobileUtils::reset();
        std::filesystem::remove_all(_folder);
    }

    // Runs the answers that the HTTP thread posts until the batch in flight has its answer. The
    // answer may already have been run inside the advance that sent the batch.
    bool waitForTheAnswer() {
        // The limit uses the real clock: virtual time stands still while the HTTP thread works, so
        // a limit on it would not run out.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (DebugMobileUtils::isPosting() && std::chrono::steady_clock::now() < limit)
            loop.waitForPosted(50);
        // False means that the time ran out with the batch still unanswered.
        return !DebugMobileUtils::isPosting();
    }

    VirtualLoop loop;
    std::shared_ptr<MobileConfigVO> config = std::make_shared<MobileConfigVO>();

  private:
    std::filesystem::path _folder;
};

TEST_F(LiveLog, WithNoServerSetNothingIsQueuedOrSent) {
    NullHttpClient none;
    // The client is a local object, so each test that installs one takes it out again before it is
    // destroyed.
    HttpClient::install(&none);
    for (int i = 0; i < 20; ++i)
        Log::info("line", i);
    loop.advance(10 * DebugMobileUtils::UPLOAD_PERIOD);
    // Without a server address the lines are dropped on arrival instead of piling up for a later
    // one.
    EXPECT_EQ(DebugMobileUtils::queuedCount(), 0u);
    EXPECT_EQ(none.requestCount(), 0);
    EXPECT_TRUE(DebugMobileUtils::logName().empty());
    HttpClient::install(nullptr);
}

// A failed post keeps its lines: the next one carries them first, then the lines logged since.
TEST_F(LiveLog, AFailedBatchLeadsTheNextPost) {
    // The first request is answered with status 500. The second has to succeed, as the queue is
    // empty at the end.
    LoopbackHttpServer server({500});
    CurlHttpClient client;
    HttpClient::install(&client);
    config->debugAutologgerUrl = server.url();

    // These characters have a meaning of their own in a form body, so the text arrives whole only
    // if it was encoded properly.
    DebugMobileUtils::liveLogSever("first & second = 1+1");
    DebugMobileUtils::liveLogSever("second 100% \u00bb done");
    loop.advance(DebugMobileUtils::UPLOAD_PERIOD);
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(10)));
    ASSERT_TRUE(waitForTheAnswer());  // the failure reached the loop
    // Logged after the failure has been handled, so it must come behind the two lines that were
    // put back.
    DebugMobileUtils::liveLogSever("third");
    loop.advance(DebugMobileUtils::UPLOAD_PERIOD);
    ASSERT_TRUE(server.waitForRequests(2, std::chrono::seconds(10)));
    ASSERT_TRUE(waitForTheAnswer());

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].path, "/logger.php");
    const auto first = fakes::decodeForm(received[0].body);
    const auto second = fakes::decodeForm(received[1].body);
    EXPECT_EQ(first.at("ll_log"), "first & second = 1+1\nsecond 100% \u00bb done");
    // An exact match: the failed lines are neither lost nor doubled, and the failure adds no line
    // of its own.
    EXPECT_EQ(second.at("ll_log"), first.at("ll_log") + "\nthird");
    EXPECT_EQ(second.at("ll_name"), DebugMobileUtils::logName());
    EXPECT_EQ(DebugMobileUtils::queuedCount(), 0u);
    loop.advance(DebugMobileUtils::UPLOAD_PERIOD);
    // Nothing is left to send, so a further period brings no request. Absence can only be shown by
    // waiting, here for 200 ms of real time.
    EXPECT_FALSE(server.waitForRequests(3, std::chrono::milliseconds(200)));
    HttpClient::install(nullptr);
}

TEST_F(LiveLog, AnUnreachableServerCostsOnlyTheOldestLines) {
    fakes::RecordingHttpClient refusing;  // no canned answer: every post fails
    config->debugAutologgerUrl = "http://127.0.0.1:9";
    // Twenty lines over the limit, enough to force the oldest ones out.
    const std::size_t total = DebugMobileUtils::QUEUE_LIMIT + 20;
    for (std::size_t i = 0; i < total; ++i)
        DebugMobileUtils::liveLogSever(std::to_string(i));
    loop.advance(DebugMobileUtils::UPLOAD_PERIOD);
    // The second period posts again what the first failed to deliver, so the last request shows
    // the queue after a failure.
    loop.advance(DebugMobileUtils::UPLOAD_PERIOD);
    ASSERT_FALSE(refusing.requests.empty());

    // One more than the limit is allowed, which leaves room for the notice about dropped lines.
    EXPECT_LE(DebugMobileUtils::queuedCount(), DebugMobileUtils::QUEUE_LIMIT + 1);
    const std::string log = refusing.requests.back().form.at("ll_log");
    // The oldest chunk went, with a notice of how many; the newest lines are all there.
    EXPECT_EQ(log.rfind(std::to_string(DebugMobileUtils::DROP_CHUNK) + "\n", 0), 0u)
        << log.substr(0, 40);
    // Lines are numbered from 0, so with the first DROP_CHUNK of them gone, the text starts with
    // the line numbered DROP_CHUNK.
    EXPECT_NE(
        log.find("dropped the " + std::to_string(DebugMobileUtils::DROP_CHUNK) + " oldest lines"),
        std::string::npos);
    // The leading line break ties the match to the start of a line, so the tail of a longer number
    // cannot satisfy it.
    EXPECT_NE(log.find("\n" + std::to_string(total - 1)), std::string::npos);
}

TEST_F(LiveLog, TheLogNameTellsTheDayThePlatformAndThePlayer) {
    fakes::RecordingHttpClient recording;
    config->debugAutologgerUrl = "http://127.0.0.1:9";
    SharedObjectModel::setSetting("uinfo", "aliasName", "Player 007");
    SharedObjectModel::setSetting("debug", "mydebugid", 1234);
    DebugMobileUtils::liveLogSever("a line");
    // The virtual clock starts at midnight, 1 January 2026, in UTC.
    EXPECT_EQ(DebugMobileUtils::logName(), "btns_2026.01.01_00-00-00__andr(1234_Player_007)");
    // The viewer's address is the server's, then the log name with ".txt" as the file parameter.
    EXPECT_EQ(DebugMobileUtils::logViewerUrl(),
              "http://127.0.0.1:9/?file=btns_2026.01.01_00-00-00__andr(1234_Player_007).txt");

    // A device with no number draws one below 3000 and keeps it for the next runs.
    SharedObjectModel::setSetting("debug", "mydebugid", 0);
    // The name and number already in use are static state, so a reset and a new init stand in for
    // the next run.
    DebugMobileUtils::reset();
    DebugMobileUtils::init(config);
    DebugMobileUtils::liveLogSever("a line");
    const auto drawn = SharedObjectModel::getInteger("debug", "mydebugid");
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 3000);
    // Setting the same folder again forces a read from disk, which proves that the drawn number
    // was saved and not just remembered.
    SharedObjectModel::setDataFolder(SharedObjectModel::dataFolder());  // forget the open files
    EXPECT_EQ(SharedObjectModel::getInteger("debug", "mydebugid"), drawn);
}

TEST(LiveLogName, PlatformMarksAndAliases) {
    EXPECT_EQ(DebugMobileUtils::platformMark("Linux"), "__andr");
    EXPECT_EQ(DebugMobileUtils::platformMark("Windows 10"), "__emu");
    EXPECT_EQ(DebugMobileUtils::platformMark("Mac OS"), "__ios");
    EXPECT_EQ(DebugMobileUtils::platformMark("iOS"), "__ios");
    // An unknown system gets an empty mark, not an error.
    EXPECT_EQ(DebugMobileUtils::platformMark("Haiku"), "");
    EXPECT_EQ(DebugMobileUtils::aliasForName("Player 007"), "Player_007");
    // Slashes, dots and parentheses each become one underscore: "/../" gives four and ")(" gives
    // two. An alias therefore cannot add path parts to the log's file name or close the
    // parentheses around it.
    EXPECT_EQ(DebugMobileUtils::aliasForName("a/../b)("), "a____b__");
}

}  // namespace
}  // namespace trivok
