#pragma once
// The real HTTP client: libcurl's multi interface on a thread of its own, http and https only,
// no redirects followed. Each answer is handed to its callback on the main loop, never inside
// send(). The program installs one as HttpClient::instance() when it has a server to talk to.

#include <memory>
#include <string_view>

#include "platform/net/HttpClient.hpp"

namespace trivok {

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient();
    // Stops the transfer thread; transfers still running are dropped unanswered.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // An address that is not http or https is answered with an error and never sent.
    void send(const HttpRequest& request, Callback<const HttpResponse&> answer) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Whether `url` names an http or https address.
bool isHttpUrl(std::string_view url);

}  // namespace trivok
