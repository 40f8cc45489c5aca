#pragma once
// A tiny HTTP server on 127.0.0.1 for tests, on Boost.Beast as trivok-server is: a thread on a
// port chosen at run time. It answers each request with the next status of its script (200 once
// the script is spent), or with what its responder makes of the request, closes the connection,
// and records the requests it read.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UrlCoding.hpp"

namespace trivok::fakes {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
};

// "a=1&b=x%20y" as its fields, read by the codec of the game and the server; empty when that
// codec refuses it.
inline std::map<std::string, std::string> decodeForm(const std::string& body) {
    return UrlCoding::decodeVariables(body).value_or(UrlCoding::Variables{});
}

struct ServerReply {
    int status = 200;
    std::string body = "ok";
};

class LoopbackHttpServer {
  public:
    // Runs on the server's thread.
    using Responder = std::function<ServerReply(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Responder responder);
    explicit LoopbackHttpServer(std::deque<int> statuses = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::string url() const;

    // Waits, in real time, until `count` requests were read.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit);
    std::vector<ReceivedRequest> requests();

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace trivok::fakes
