/*
 * Runs a WebSocket client on an io thread of its own and turns the frames it receives into notices
 * on the main loop. Calls from the owner are posted to the io context, where the connection is
 * opened in steps (resolve, connect, handshake); after that a read loop and a write queue share
 * the stream. Notices travel back through Loop::main(), and whether the group is still open is
 * checked there. Frames sent before the handshake wait in the queue, so join may directly follow
 * connect.
 */
#include "platform/net/WebSocketPeerGroup.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/json/JsonDepth.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct WsAddress {
    std::string host;
    std::string port;
    std::string path;
};

std::optional<WsAddress> parseAddress(const std::string& url) {
    constexpr std::string_view scheme = "ws://";
    if (!url.starts_with(scheme)) return std::nullopt;
    const std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    const std::string hostPort = rest.substr(0, slash);
    WsAddress address{hostPort, "80", slash == std::string::npos ? "/" : rest.substr(slash)};
    if (const size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
        address.host = hostPort.substr(0, colon);
        address.port = hostPort.substr(colon + 1);
    }
    if (address.host.empty() || address.port.empty()) return std::nullopt;
    return address;
}

// A relay frame turned into a notice; anything else is no notice.
std::optional<PeerNotice> readFrame(const std::string& text) {
    const auto frame = parseShallowJson(text);
    if (!frame.is_object()) return std::nullopt;
    const auto code = frame.find("code");
    if (code == frame.end() || !code->is_string()) return std::nullopt;
    PeerNotice notice{code->get<std::string>(), {}, {}};
    // A peerID that is absent or not a string leaves the field empty; the notice still goes out.
    if (const auto id = frame.find("peerID"); id != frame.end() && id->is_string())
        notice.peerID = id->get<std::string>();
    // The message is kept as JSON text, whatever its type, so a string arrives with its quotes.
    if (const auto message = frame.find("message"); message != frame.end())
        notice.message = message->dump();
    return notice;
}

}  // namespace

struct WebSocketPeerGroup::Impl : std::enable_shared_from_this<Impl> {
    net::io_context io;
    // Keeps run() from returning while no operation is pending, as before the first connect; only
    // io.stop() in finish ends it.
    net::executor_work_guard<net::io_context::executor_type> work{io.get_executor()};
    tcp::resolver resolver{io};
    websocket::stream<tcp::socket> ws{io};
    beast::flat_buffer buffer;
    std::deque<std::string> outbox;  // the io thread's own, like everything above
    bool open = false;
    bool writing = false;
    std::thread thread;

    // The main thread's own.
    Callback<const PeerNotice&> onNotice;
    bool closed = false;

    // The members the io thread works on are declared before the thread, so they are built by the
    // time run() starts.
    Impl() : thread([this] { io.run(); }) {}

    // From the io thread: hands a notice to the main loop, where it reaches the listener unless
    // the group was closed meanwhile.
    void notify(PeerNotice notice) {
        // The weak pointer keeps a queued notice from prolonging the Impl's life, and closed is
        // read on the main loop, where the owner sets it.
        Loop::main().post([weak = weak_from_this(), notice = std::move(notice)] {
            const auto self = weak.lock();
            if (!self || self->closed) return;
            self->onNotice(notice);
        });
    }

    // The common end of a failed step: the queue is dropped, the socket closed and one notice
    // sent. A loss before the handshake completed is reported as FAILED even when the caller says
    // CLOSED.
    void fail(const char* code) {
        if (!open && std::string_view(code) == PeerCodes::CLOSED) code = PeerCodes::FAILED;
        open = false;
        outbox.clear();
        beast::error_code ignored;
        ws.next_layer().close(ignored);
        notify({code, {}, {}});
    }

    void start(const WsAddress& address) {
        resolver.async_resolve(
            address.host, address.port,
            [this, address](beast::error_code ec, const tcp::resolver::results_type& results) {
                if (ec) return fail(PeerCodes::FAILED);
                net::async_connect(ws.next_layer(), results,
                                   [this, address](beast::error_code ec2, const tcp::endpoint&) {
                                       if (ec2) return fail(PeerCodes::FAILED);
                                       handshake(address);
                                   });
            });
    }

    void handshake(const WsAddress& address) {
        ws.text(true);
        // The first argument becomes the Host header, with the port always written out, as in
        // "host:80".
        ws.async_handshake(address.host + ":" + address.port, address.path,
                           [this](beast::error_code ec) {
                               if (ec) return fail(PeerCodes::FAILED);
                               // Set before flush, so that frames queued during the connection go
                               // out now and later ones are written directly. Success itself
                               // raises no notice.
                               open = true;
                               read();
                               flush();
                           });
    }

    // Each completion handles one whole message and starts the next read, so one read is pending
    // at a time. An error ends the loop through fail; a frame that is no notice is skipped.
    void read() {
        ws.async_read(buffer, [this](beast::error_code ec, size_t) {
            if (ec) return fail(PeerCodes::CLOSED);
            const std::string text = beast::buffers_to_string(buffer.data());
            // Without this the next message would be appended to the one just handled.
            buffer.consume(buffer.size());
            if (auto notice = readFrame(text)) notify(std::move(*notice));
            read();
        });
    }

    void send(std::string frame) {
        outbox.push_back(std::move(frame));
        if (open) flush();
    }

    // Writes one frame at a time, as a Beast stream allows only one pending write; the completion
    // calls flush again until the queue is empty.
    void flush() {
        if (writing || outbox.empty()) return;
        writing = true;
        // The write reads the front string in place, so it is popped in the completion and not
        // here. Adding frames to the back of a deque does not move it.
        ws.async_write(net::buffer(outbox.front()), [this](beast::error_code ec, size_t) {
            writing = false;
            if (ec) return fail(PeerCodes::CLOSED);
            outbox.pop_front();
            flush();
        });
    }

    void shutdown() {
        outbox.clear();
        // Before the handshake there is no WebSocket session to close politely; closing the socket
        // also aborts a connection attempt under way.
        if (!open) {
            beast::error_code ignored;
            ws.next_layer().close(ignored);
            return;
        }
        open = false;
        ws.async_close(websocket::close_code::normal, [](beast::error_code) {});
    }

    // The last step: the closing frame gets a moment to go out, then the thread ends.
    void finish() {
        shutdown();
        auto timer = std::make_shared<net::steady_timer>(io);
        timer->expires_after(std::chrono::milliseconds(100));
        // The handler holds the timer, since destroying it would cancel the wait. After stop()
        // run() returns, and the destructor's join can finish.
        timer->async_wait([this, timer](beast::error_code) { io.stop(); });
    }
};

WebSocketPeerGroup::WebSocketPeerGroup() : _impl(std::make_shared<Impl>()) {}

// Blocks for the 100 ms or so that finish takes. The join comes before _impl is released, so the
// plain pointers in posted work stay valid while the io thread runs.
WebSocketPeerGroup::~WebSocketPeerGroup() {
    _impl->closed = true;
    net::post(_impl->io, [impl = _impl.get()] { impl->finish(); });
    _impl->thread.join();
}

void WebSocketPeerGroup::connect(const std::string& url, Callback<const PeerNotice&> onNotice) {
    _impl->onNotice = std::move(onNotice);
    _impl->closed = false;
    const auto address = parseAddress(url);
    if (!address) {
        // Reported through the loop like every notice, never inside this call.
        _impl->notify({PeerCodes::FAILED, {}, {}});
        return;
    }
    // The address is copied into the task, as this call returns before the io thread gets to it.
    net::post(_impl->io, [impl = _impl.get(), address = *address] { impl->start(address); });
}

void WebSocketPeerGroup::join(const std::string& group, int capacity) {
    std::string frame = nlohmann::json{{"op", "join"}, {"group", group}, {"max", capacity}}.dump();
    net::post(_impl->io,
              [impl = _impl.get(), frame = std::move(frame)]() mutable { impl->send(frame); });
}

// The text must hold a JSON object, else nothing is sent. It is embedded as a value, not as a
// quoted string: {"x":1} travels as {"message":{"x":1},"op":"post"}.
void WebSocketPeerGroup::post(const std::string& message) {
    const auto record = parseShallowJson(message);
    if (!record.is_object()) return;
    std::string frame = nlohmann::json{{"op", "post"}, {"message", record}}.dump();
    net::post(_impl->io,
              [impl = _impl.get(), frame = std::move(frame)]() mutable { impl->send(frame); });
}

void WebSocketPeerGroup::close() {
    if (_impl->closed) return;
    // Set at once on this thread, so notices already waiting in the main loop are dropped too.
    _impl->closed = true;
    net::post(_impl->io, [impl = _impl.get()] { impl->shutdown(); });
}

}  // namespace trivok
