#pragma once
// An HTTP client for tests: it records every request and answers each from a table of canned
// answers by address prefix (an error when none matches), one loop turn later.

#include <string>
#include <utility>
#include <vector>

#include "platform/loop/Loop.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok::fakes {

class RecordingHttpClient : public HttpClient {
  public:
    RecordingHttpClient() { HttpClient::install(this); }
    ~RecordingHttpClient() override { HttpClient::install(nullptr); }
    RecordingHttpClient(const RecordingHttpClient&) = delete;
    RecordingHttpClient& operator=(const RecordingHttpClient&) = delete;

    void clear() {
        requests.clear();
        _answers.clear();
    }
    void answer(std::string urlPrefix, HttpResponse response) {
        _answers.emplace_back(std::move(urlPrefix), std::move(response));
    }

    void send(const HttpRequest& request, Callback<const HttpResponse&> reply) override {
        requests.push_back(request);
        HttpResponse response;
        response.error = "no canned answer";
        for (const auto& [prefix, canned] : _answers) {
            if (request.url.rfind(prefix, 0) == 0) {
                response = canned;
                break;
            }
        }
        Loop::main().post([reply = std::move(reply), response] { reply(response); });
    }

    std::vector<HttpRequest> requests;

  private:
    std::vector<std::pair<std::string, HttpResponse>> _answers;
};

}  // namespace trivok::fakes
