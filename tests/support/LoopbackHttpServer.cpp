#include "support/LoopbackHttpServer.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace trivok::fakes {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct LoopbackHttpServer::Impl {
    // One request and its answer; the handlers that read and write it keep it alive.
    struct Exchange {
        explicit Exchange(tcp::socket socket) : stream(std::move(socket)) {}
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
    };

    explicit Impl(std::deque<int> script, Responder answerer)
        : statuses(std::move(script)), responder(std::move(answerer)) {
        port = acceptor.local_endpoint().port();
        accept();
        thread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        io.stop();
        thread.join();
    }

    // The handlers capture `this`: the destructor stops the context and joins its thread before
    // any member goes, and a handler never run is dropped with the context.
    void accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            read(std::make_shared<Exchange>(std::move(socket)));
            accept();
        });
    }

    void read(const std::shared_ptr<Exchange>& exchange) {
        exchange->stream.expires_after(std::chrono::seconds(30));
        http::async_read(exchange->stream, exchange->buffer, exchange->request,
                         [this, exchange](beast::error_code error, std::size_t) {
                             if (error) return;
                             answer(*exchange);
                             http::async_write(exchange->stream, exchange->response,
                                               [exchange](beast::error_code, std::size_t) {
                                                   beast::error_code ignored;
                                                   exchange->stream.socket().shutdown(
                                                       tcp::socket::shutdown_both, ignored);
                                               });
                         });
    }

    void answer(Exchange& exchange) {
        ReceivedRequest request{std::string(exchange.request.method_string()),
                                std::string(exchange.request.target()), exchange.request.body()};
        ServerReply outcome;
        {
            const std::lock_guard lock(mutex);
            if (responder) {
                outcome = responder(request);
            } else if (!statuses.empty()) {
                outcome.status = statuses.front();
                statuses.pop_front();
            }
            requests.push_back(std::move(request));
        }
        changed.notify_all();
        auto& response = exchange.response;
        response.version(11);
        response.result(static_cast<unsigned>(outcome.status));
        response.keep_alive(false);
        response.body() = std::move(outcome.body);
        response.prepare_payload();
    }

    asio::io_context io;
    tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    unsigned short port = 0;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int> statuses;
    Responder responder;
    std::vector<ReceivedRequest> requests;
};

LoopbackHttpServer::LoopbackHttpServer(Responder responder)
    : _impl(std::make_unique<Impl>(std::deque<int>{}, std::move(responder))) {}

LoopbackHttpServer::LoopbackHttpServer(std::deque<int> statuses)
    : _impl(std::make_unique<Impl>(std::move(statuses), nullptr)) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

std::string LoopbackHttpServer::url() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port);
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(_impl->mutex);
    return _impl->changed.wait_for(lock, limit, [&] { return _impl->requests.size() >= count; });
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() {
    const std::lock_guard lock(_impl->mutex);
    return _impl->requests;
}

}  // namespace trivok::fakes
