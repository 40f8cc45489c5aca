#pragma once
// The HTTP layer as the rest of the game sees it: one request in, one answer out, always through
// the loop. The program installs a real client only when a server address is configured; until
// then the null client answers every request with an error and counts it, so that a run with no
// server provably sends nothing.

#include <map>
#include <memory>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    // Form fields of a post, sent url-encoded.
    std::map<std::string, std::string> form;
    int timeoutMs = 10000;
};

struct HttpResponse {
    // 0 when no answer came (no client, refused, timed out).
    int status = 0;
    std::string body;
    std::string error;
    bool timedOut = false;
    [[nodiscard]] bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
  public:
    // A client that goes while installed leaves the null client in its place.
    virtual ~HttpClient();
    // Answers later, never inside this call.
    virtual void send(const HttpRequest& request, Callback<const HttpResponse&> answer) = 0;

    // The client of the run; the null client until one is installed.
    static HttpClient& instance();
    // Installs `client` (nullptr restores the null client). The caller keeps it alive.
    static void install(HttpClient* client);
};

// Answers every request with the error "no http client", one loop turn later.
class NullHttpClient final : public HttpClient {
  public:
    void send(const HttpRequest& request, Callback<const HttpResponse&> answer) override;
    [[nodiscard]] int requestCount() const { return _requests; }

  private:
    int _requests = 0;
};

}  // namespace trivok
