/*
 * Sends real requests through the curl client to a small server on this machine and checks what
 * each side received. An answer is delivered by the loop after send() has returned, so the tests
 * go through a helper that runs the loop until it comes.
 */
#include "platform/net/CurlHttpClient.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/loop/Loop.hpp"
#include "support/LoopbackHttpServer.hpp"

namespace trivok {
namespace {

using fakes::LoopbackHttpServer;

class CurlClient : public ::testing::Test {
  protected:
    CurlClient() { Loop::installMain(&loop); }

    // Sends `request` and runs the loop until its answer arrives.
    std::optional<HttpResponse> exchange(const HttpRequest& request) {
        std::optional<HttpResponse> answer;
        client.send(request, Callback<const HttpResponse&>::unowned(
                                 [&answer](const HttpResponse& r) { answer = r; }));
        EXPECT_FALSE(answer) << "answered inside send()";
        // At most 200 waits of 50 ms. With no answer by then the result is empty, which the
        // callers assert on.
        for (int i = 0; i < 200 && !answer; ++i)
            loop.waitForPosted(50);
        return answer;
    }

    // Declared before the client, so it is destroyed after it.
    VirtualLoop loop;
    CurlHttpClient client;
};

TEST_F(CurlClient, PostsTheFormEncodedAndReadsTheAnswer) {
    // The first request gets 503 and the next one the server's usual "ok".
    LoopbackHttpServer server({503});
    HttpRequest request{.method = HttpRequest::Method::Post, .url = server.url() + "/logger.php"};
    // The values hold characters that mean something in a form (&, =, +, %), a line break and a
    // non-ASCII letter. All must survive encoding.
    request.form = {{"ll_name", "btns_(1_a)"}, {"ll_log", "a&b=c+d %41\nsecond \u00bb line"}};

    const auto refused = exchange(request);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_FALSE(refused->ok());

    const auto accepted = exchange(request);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->ok());
    EXPECT_EQ(accepted->body, "ok");

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].path, "/logger.php");
    EXPECT_EQ(fakes::decodeForm(received[1].body), request.form);
}

TEST_F(CurlClient, SendsOnlyHttpAndHttps) {
    for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://x", ""}) {
        const auto answer = exchange({.url = url});
        ASSERT_TRUE(answer) << url;
        EXPECT_FALSE(answer->ok()) << url;
        // Status 0 means that no HTTP answer came. A refusal still arrives through the callback.
        EXPECT_EQ(answer->status, 0) << url;
    }
}

TEST_F(CurlClient, ReportsARefusedConnection) {
    std::string url;
    {
        // The server ends with this block, leaving an address where nobody listens.
        LoopbackHttpServer gone;
        url = gone.url();
    }
    const auto answer = exchange({.url = url, .timeoutMs = 2000});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

}  // namespace
}  // namespace trivok
