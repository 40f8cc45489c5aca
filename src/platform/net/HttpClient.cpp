/*
 * Keeps a non-owning pointer to the installed client and falls back to a shared null client that
 * posts an error for each request.
 */
#include "platform/net/HttpClient.hpp"

#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
NullHttpClient& nullClient() {
    static NullHttpClient client;
    return client;
}
HttpClient* installed = nullptr;
}  // namespace

HttpClient::~HttpClient() {
    // A client already replaced by another leaves the newer one installed.
    if (installed == this) installed = nullptr;
}

HttpClient& HttpClient::instance() {
    return installed ? *installed : nullClient();
}

void HttpClient::install(HttpClient* client) {
    installed = client;
}

void NullHttpClient::send(const HttpRequest&, Callback<const HttpResponse&> answer) {
    ++_requests;
    Loop::main().post([answer = std::move(answer)] {
        HttpResponse response;
        response.error = "no http client";
        answer(response);
    });
}

}  // namespace trivok
