#include "HttpServer.hpp"

#include <sys/resource.h>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <iostream>
#include <limits>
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

// Connections taken from the backlog in one turn, beyond the one the wait was for.
constexpr int ACCEPT_BATCH = 63;
// While accepting keeps failing for want of descriptors, the log says so this often at most.
constexpr auto PAUSE_REPORT_INTERVAL = std::chrono::seconds(10);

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
        : io(context), router(r), limits(l), acceptor(context), acceptPause(context) {}

    void accept();
    void admit(tcp::socket socket);
    void pauseAccepting(const beast::error_code& ec);
    bool allowRequest(const std::string& remote);
    void forget(Session* session) { sessions.erase(session); }
    [[nodiscard]] int open() const { return static_cast<int>(sessions.size()) + upgraded; }
    // A place under the connection cap for a connection handed over to an upgrade handler.
    std::shared_ptr<void> upgradedSlot();

    asio::io_context& io;
    Router& router;
    ServerLimits limits;
    tcp::acceptor acceptor;
    asio::steady_timer acceptPause;
    // Accepts that found no descriptor since the log last said so, and when it did.
    int pausedAccepts = 0;
    std::optional<Clock::time_point> lastPauseReport;
    std::map<std::string, UpgradeHandler> upgrades;
    std::vector<std::function<void()>> stopHooks;
    std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
    int upgraded = 0;
    std::unordered_map<std::string, Bucket> buckets;
    bool stopped = false;
};

namespace {

bool foldedHeader(std::string_view head) {
    // A field line that starts with a space or a tab continues the one before (obs-fold), which
    // peers may read differently from us: refused rather than joined.
    return head.find("\r\n ") != std::string_view::npos ||
           head.find("\r\n\t") != std::string_view::npos;
}

bool singleChunked(std::string_view coding) {
    return beast::iequals(coding, "chunked");
}

class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(tcp::socket socket, std::shared_ptr<HttpServer::Impl> server)
        : _stream(std::move(socket)),
          // What is buffered at once is a header, a chunk's size line or a trailer: each is held
          // to the header cap. Bodies pass through to the parser as they arrive.
          _buffer(server->limits.maxHeaderBytes),
          _server(std::move(server)) {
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

    // The server stops: an answer being written is finished, and a request that has begun to
    // arrive may still be read and answered within the grace; an idle connection closes now.
    void wind() {
        if (_writing) return;
        beast::error_code ec;
        const bool arriving =
            _headerRead || _buffer.size() > 0 || _stream.socket().available(ec) > 0;
        if (!arriving || ec) return close();
        _stream.expires_after(_server->limits.stopGrace);
    }

  private:
    void readRequest() {
        _parser.emplace();
        _parser->header_limit(static_cast<uint32_t>(_server->limits.maxHeaderBytes));
        _parser->body_limit(_server->limits.maxBodyBytes);
        _stream.expires_after(_server->stopped ? _server->limits.stopGrace
                                               : _server->limits.idleTimeout);
        _scanned = 0;
        _headerRead = false;
        readHeader();
    }

    // Reads until the buffer holds a whole header, which must fit in the buffer's cap.
    void readHeader() {
        const std::string_view held(static_cast<const char*>(_buffer.data().data()),
                                    _buffer.size());
        const size_t end = held.find("\r\n\r\n", _scanned);
        if (end != std::string_view::npos) return onHeader(held.substr(0, end + 4));
        _scanned = held.size() < 3 ? 0 : held.size() - 3;
        const size_t room = _buffer.max_size() - _buffer.size();
        if (room == 0) return refuse(431, "too_large");
        _stream.async_read_some(_buffer.prepare(std::min<size_t>(room, 4096)),
                                [self = shared_from_this()](beast::error_code ec, size_t n) {
                                    if (ec) return self->close();
                                    self->_buffer.commit(n);
                                    self->readHeader();
                                });
    }

    void onHeader(std::string_view head) {
        _headerRead = true;
        if (foldedHeader(head)) return refuse(400, "bad_request");
        http::async_read(
            _stream, _buffer, *_parser,
            [self = shared_from_this()](beast::error_code read, size_t) { self->onRead(read); });
    }

    void onRead(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            ec == asio::error::eof) {
            return close();
        }
        if (ec == http::error::body_limit) return refuse(413, "too_large");
        if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
            return refuse(431, "too_large");
        if (ec) return refuse(400, "bad_request");
        auto request = _parser->release();
        if (!wellFormed(request)) return refuse(400, "bad_request");
        _keepAlive = request.keep_alive();
        if (beast::websocket::is_upgrade(request)) {
            const auto it = _server->upgrades.find(std::string(pathOf(request.target())));
            if (it != _server->upgrades.end()) {
                if (_server->stopped) return refuse(503, "busy");
                const std::string client = clientAddress(_remote, request["X-Forwarded-For"],
                                                         _server->limits.trustedProxies);
                if (!_server->allowRequest(client)) return refuse(429, "rate_limited");
                return handOver(it->second, std::move(request));
            }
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

    // What HTTP/1.1 asks a server to refuse: no Host or several, and a transfer coding other
    // than chunked alone, whose body length we could read differently from a proxy before us.
    static bool wellFormed(const http::request<http::string_body>& request) {
        const auto hosts = request.count(http::field::host);
        if (hosts > 1 || (hosts == 0 && request.version() >= 11)) return false;
        const auto codings = request.count(http::field::transfer_encoding);
        if (codings > 1) return false;
        return codings == 0 || singleChunked(request[http::field::transfer_encoding]);
    }

    void refuse(int status, const char* code) {
        _keepAlive = false;
        write(errorResponse(status, code), 11);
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
                                      std::move(_buffer), _server->upgradedSlot()};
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
        _stream.expires_after(_server->stopped ? _server->limits.stopGrace
                                               : _server->limits.idleTimeout);
        _writing = true;
        http::async_write(_stream, *message,
                          [self = shared_from_this(), message](beast::error_code ec, size_t) {
                              self->_writing = false;
                              if (ec || !message->keep_alive() || self->_server->stopped)
                                  return self->close();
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
    bool _writing = false;
    // How far the buffer was searched for the header's end, and whether it was found: the body
    // is on its way.
    size_t _scanned = 0;
    bool _headerRead = false;
};

bool outOfDescriptors(const beast::error_code& ec) {
    namespace errc = boost::system::errc;
    return ec == asio::error::no_descriptors || ec == errc::too_many_files_open_in_system ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

}  // namespace

void HttpServer::Impl::accept() {
    acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
        if (self->stopped || !self->acceptor.is_open()) return;
        if (outOfDescriptors(ec)) return self->pauseAccepting(ec);
        if (!ec) {
            self->admit(std::move(socket));
            // A crowd connecting at once is taken from the backlog in batches, not one a turn
            // of the loop while the connections already in keep it busy.
            // At the cap each is answered "busy" and costs a descriptor until it is closed: those
            // go one a turn.
            for (int more = 0; more < ACCEPT_BATCH && self->open() < self->limits.maxConnections;
                 ++more) {
                tcp::socket next(self->io);
                self->acceptor.accept(next, ec);
                if (outOfDescriptors(ec)) return self->pauseAccepting(ec);
                if (ec) break;
                self->admit(std::move(next));
            }
        }
        self->accept();
    });
}

void HttpServer::Impl::admit(tcp::socket socket) {
    // Answers are small: send them at once rather than wait for the client's ack.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    auto session = std::make_shared<Session>(std::move(socket), shared_from_this());
    const bool busy = open() >= limits.maxConnections;
    sessions[session.get()] = session;
    if (busy) {
        session->refuseBusy();
    } else {
        session->start();
    }
}

// Retrying at once would spin on the same error while nothing frees a descriptor: wait a
// moment. The log says so once, then at most once in a while for as long as it lasts.
void HttpServer::Impl::pauseAccepting(const beast::error_code& ec) {
    ++pausedAccepts;
    const auto now = Clock::now();
    if (!lastPauseReport || now - *lastPauseReport >= PAUSE_REPORT_INTERVAL) {
        std::cerr << "trivok-server: cannot accept (" << ec.message() << "), " << open()
                  << " connections open; pausing new connections for " << limits.acceptPause.count()
                  << " ms at a time";
        if (pausedAccepts > 1) std::cerr << " (" << pausedAccepts - 1 << " more pauses)";
        std::cerr << '\n';
        lastPauseReport = now;
        pausedAccepts = 0;
    }
    acceptPause.expires_after(limits.acceptPause);
    acceptPause.async_wait([self = shared_from_this()](beast::error_code waited) {
        if (waited || self->stopped || !self->acceptor.is_open()) return;
        self->accept();
    });
}

std::shared_ptr<void> HttpServer::Impl::upgradedSlot() {
    ++upgraded;
    std::weak_ptr<Impl> weak = shared_from_this();
    return {nullptr, [weak](void*) {
                if (auto self = weak.lock()) --self->upgraded;
            }};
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
    _impl->acceptor.non_blocking(true);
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
    _impl->acceptPause.cancel();
    std::vector<std::shared_ptr<Session>> open;
    for (auto& [raw, weak] : _impl->sessions) {
        if (auto session = weak.lock()) open.push_back(std::move(session));
    }
    for (auto& session : open)
        session->wind();
    auto hooks = std::move(_impl->stopHooks);
    for (auto& hook : hooks)
        hook();
}

int HttpServer::openConnections() const {
    return _impl->open();
}

int connectionsTheDescriptorsAllow() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::numeric_limits<int>::max();
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY) return std::numeric_limits<int>::max();
    const auto files =
        static_cast<long long>(std::min<rlim_t>(limit.rlim_cur, std::numeric_limits<int>::max()));
    // The listening socket, the standard streams, the settings file, a store's connections and
    // a connection being answered "busy" need descriptors of their own.
    const long long margin = std::max(16LL, files / 16);
    return static_cast<int>(std::max(1LL, files - margin));
}

void runServing(asio::io_context& io) {
    for (;;) {
        try {
            io.run();
            return;
        } catch (const std::exception& e) {
            std::cerr << "trivok-server: a connection failed and was closed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "trivok-server: a connection failed and was closed\n";
        }
    }
}

}  // namespace trivok::server
