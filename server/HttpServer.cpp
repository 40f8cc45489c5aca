#include "HttpServer.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <iostream>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ClientAddress.hpp"
#include "Upgrade.hpp"

namespace trivok::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

using Clock = std::chrono::steady_clock;

// One address's allowance of requests: refilled at the cap's rate, holding at most two seconds'
// worth.
struct Bucket {
    double tokens = 0;
    Clock::time_point refilled;
};

class Session;

}  // namespace

struct HttpServer::Impl : std::enable_shared_from_this<HttpServer::Impl> {
    Impl(asio::io_context& context, Router& r, ServerLimits l)
        : io(context), router(r), limits(l), acceptor(context) {}

    void accept();
    bool allowRequest(const std::string& remote);
    void forget(Session* session) { sessions.erase(session); }

    asio::io_context& io;
    Router& router;
    ServerLimits limits;
    tcp::acceptor acceptor;
    std::map<std::string, UpgradeHandler> upgrades;
    std::vector<std::function<void()>> stopHooks;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    std::unordered_map<std::string, Bucket> buckets;
    bool stopped = false;
};

namespace {

class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, std::shared_ptr<HttpServer::Impl> server)
        : _stream(std::move(socket)), _server(std::move(server)) {
        beast::error_code ec;
        const auto endpoint = _stream.socket().remote_endpoint(ec);
        _remote = ec ? std::string("?") : endpoint.address().to_string();
    }

    void start() { readRequest(); }

    // Answers once with 503 and closes: the server holds as many connections as it may.
    void refuseBusy() {
        _keepAlive = false;
        write(errorResponse(503, "busy"), 11);
    }

    void close() {
        beast::error_code ec;
        _stream.socket().shutdown(tcp::socket::shutdown_both, ec);
        _stream.close();
    }

  private:
    void readRequest() {
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(_server->limits.maxHeaderBytes));
        _parser->body_limit(_server->limits.maxBodyBytes);
        _stream.expires_after(_server->limits.idleTimeout);
        http::async_read(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            ec == asio::error::eof || _server->stopped) {
            return close();
        }
        if (ec) {
            _keepAlive = false;
            const bool tooLarge = ec == http::error::body_limit ||
                                  ec == http::error::header_limit ||
                                  ec == http::error::buffer_overflow;
            return write(
                tooLarge ? errorResponse(413, "too_large") : errorResponse(400, "bad_request"), 11);
        }
        auto request = _parser->release();
        _keepAlive = request.keep_alive();
        if (beast::websocket::is_upgrade(request)) {
            const auto it = _server->upgrades.find(std::string(pathOf(request.target())));
            if (it != _server->upgrades.end()) return handOver(it->second, std::move(request));
        }
        const unsigned version = request.version();
        answer(request, [self = shared_from_this(), version](ServerResponse response) {
            // The answer may come from the room store's thread: it is written on the stream's.
            asio::dispatch(self->_stream.get_executor(),
                           [self, version, response = std::move(response)] {
                               self->write(response, version);
                           });
        });
    }

    static std::string_view pathOf(std::string_view target) {
        return target.substr(0, target.find('?'));
    }

    void answer(const http::request<http::string_body>& request, Router::Reply reply) {
        const std::string client =
            clientAddress(_remote, request["X-Forwarded-For"], _server->limits.trustedProxies);
        if (!_server->allowRequest(client)) return reply(errorResponse(429, "rate_limited"));
        ServerRequest out;
        out.method = std::string(request.method_string());
        const std::string_view target = request.target();
        out.path = std::string(pathOf(target));
        out.remote = client;
        out.host = std::string(request[http::field::host]);
        const size_t query = target.find('?');
        std::optional<FormFields> fields = FormFields{};
        if (request.method() == http::verb::post) {
            fields = decodeForm(request.body());
        } else if (query != std::string_view::npos) {
            fields = decodeForm(target.substr(query + 1));
        }
        if (!fields) return reply(errorResponse(400, "bad_form"));
        out.fields = std::move(*fields);
        _server->router.route(out, std::move(reply));
    }

    void handOver(const HttpServer::UpgradeHandler& handler,
                  http::request<http::string_body> request) {
        _stream.expires_never();
        UpgradedConnection connection{_stream.release_socket(), std::move(request),
                                      std::move(_buffer)};
        _server->forget(this);
        handler(std::move(connection));
    }

    void write(const ServerResponse& response, unsigned version) {
        auto message = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(response.status), version);
        message->set(http::field::server, "trivok-server");
        message->set(http::field::content_type, response.contentType);
        message->keep_alive(_keepAlive && !_server->stopped);
        message->body() = response.body;
        message->prepare_payload();
        _stream.expires_after(_server->limits.idleTimeout);
        http::async_write(_stream, *message,
                          [self = shared_from_this(), message](beast::error_code ec, size_t) {
                              if (ec || !message->keep_alive()) return self->close();
                              self->readRequest();
                          });
    }

  public:
    ~Session() { _server->forget(this); }

  private:
    beast::tcp_stream _stream;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    std::shared_ptr<HttpServer::Impl> _server;
    std::string _remote;
    bool _keepAlive = true;
};

}  // namespace

void HttpServer::Impl::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        if (self->stopped || !self->acceptor.is_open()) return;
        if (!ec) {
            // Answers are small: send them at once rather than wait for the client's ack.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            auto session = std::make_shared<Session>(std::move(socket), self);
            const bool busy =
                static_cast<int>(self->sessions.size()) >= self->limits.maxConnections;
            self->sessions[session.get()] = session;
            if (busy) {
                session->refuseBusy();
            } else {
                session->start();
            }
        } else if (ec == asio::error::no_descriptors) {
            std::cerr << "trivok-server: out of file descriptors\n";
        }
        self->accept();
    });
}

bool HttpServer::Impl::allowRequest(const std::string& remote) {
    const int rate = limits.requestsPerSecond;
    if (rate <= 0) return true;
    const auto now = Clock::now();
    if (buckets.size() > 100000) buckets.clear();  // an address flood must not grow us forever
    auto [it, fresh] = buckets.try_emplace(remote, Bucket{2.0 * rate, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
        bucket.tokens = std::min(2.0 * rate, bucket.tokens + seconds * rate);
        bucket.refilled = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

HttpServer::HttpServer(asio::io_context& io, Router& router, ServerLimits limits)
    : _impl(std::make_shared<Impl>(io, router, limits)) {}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::listen(const std::string& address, uint16_t port) {
    const tcp::endpoint endpoint(asio::ip::make_address(address), port);
    _impl->acceptor.open(endpoint.protocol());
    _impl->acceptor.set_option(asio::socket_base::reuse_address(true));
    _impl->acceptor.bind(endpoint);
    _impl->acceptor.listen(asio::socket_base::max_listen_connections);
    _impl->accept();
}

std::string HttpServer::boundAddress() const {
    return _impl->acceptor.local_endpoint().address().to_string();
}

uint16_t HttpServer::boundPort() const {
    return _impl->acceptor.local_endpoint().port();
}

void HttpServer::addUpgrade(std::string path, UpgradeHandler handler) {
    _impl->upgrades[std::move(path)] = std::move(handler);
}

void HttpServer::onStop(std::function<void()> hook) {
    _impl->stopHooks.push_back(std::move(hook));
}

void HttpServer::stop() {
    if (_impl->stopped) return;
    _impl->stopped = true;
    beast::error_code ec;
    _impl->acceptor.close(ec);
    std::vector<std::shared_ptr<Session>> open;
    for (auto& [raw, weak] : _impl->sessions) {
        if (auto session = weak.lock()) open.push_back(std::move(session));
    }
    for (auto& session : open)
        session->close();
    auto hooks = std::move(_impl->stopHooks);
    for (auto& hook : hooks)
        hook();
}

int HttpServer::openConnections() const {
    return static_cast<int>(_impl->sessions.size());
}

}  // namespace trivok::server
