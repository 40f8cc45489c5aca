#include "RelayEndpoint.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <map>

#include "HttpServer.hpp"
#include "Upgrade.hpp"

namespace trivok::relay {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// A frame from a member is a short request; a post carries one game record.
constexpr size_t MAX_FRAME = 64 * 1024;
// A member that stops reading loses its stream rather than the server its memory: a game sends a
// few hundred bytes a move, so this much waiting for one reader is a reader that is gone.
constexpr size_t MAX_QUEUED_BYTES = 2 * 1024 * 1024;
// How long a closing member has to take its close frame before its socket is shut.
constexpr auto CLOSE_GRACE = std::chrono::milliseconds(1500);

class Relay;

class Member : public std::enable_shared_from_this<Member> {
  public:
    Member(std::shared_ptr<Relay> relay, tcp::socket socket, std::shared_ptr<void> slot)
        : _relay(std::move(relay)),
          _ws(std::move(socket)),
          _closeTimer(_ws.get_executor()),
          _slot(std::move(slot)) {}

    void start(beast::http::request<beast::http::string_body> request);
    void send(const std::string& frame);
    // Leaves the group at once and ends the stream with a close frame of `code`, after the
    // frame already on its way; a member that takes neither in time is cut off.
    void closeWith(websocket::close_code code);

  private:
    void read();
    void flush();
    void shut();
    void ended();
    void leaveHub();
    // Keeps only the frame on its way, whose bytes the socket may still be reading.
    void dropQueued();

    std::weak_ptr<Relay> _relay;
    websocket::stream<tcp::socket> _ws;
    boost::asio::steady_timer _closeTimer;
    std::shared_ptr<void> _slot;
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    size_t _queuedBytes = 0;
    bool _writing = false;
    bool _closing = false;
    bool _ended = false;
    bool _inHub = false;
    RelayHub::MemberId _id = 0;
};

class Relay : public std::enable_shared_from_this<Relay> {
  public:
    Relay(RelayTestMode mode, std::unique_ptr<GroupLink> groupLink)
        : hub(std::move(mode)), link(std::move(groupLink)) {
        if (link) hub.linkTo(*link);
    }
    RelayHub hub;
    std::unique_ptr<GroupLink> link;
    std::map<Member*, std::weak_ptr<Member>> members;
    bool stopped = false;

    void stop() {
        stopped = true;
        auto open = members;
        for (auto& [raw, weak] : open)
            if (auto member = weak.lock()) member->closeWith(websocket::close_code::going_away);
    }
};

void Member::start(beast::http::request<beast::http::string_body> request) {
    _ws.read_message_max(MAX_FRAME);
    _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    _ws.text(true);
    _ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
        const auto relay = self->_relay.lock();
        if (ec || !relay || relay->stopped) return;
        relay->members[self.get()] = self;
        std::weak_ptr<Member> weak = self;
        self->_inHub = true;
        self->_id = relay->hub.open([weak](const std::string& frame) {
            if (auto member = weak.lock()) member->send(frame);
        });
        self->read();
    });
}

void Member::read() {
    _ws.async_read(_buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return self->ended();
        const auto relay = self->_relay.lock();
        if (!relay) return;
        const std::string text = beast::buffers_to_string(self->_buffer.data());
        self->_buffer.consume(self->_buffer.size());
        if (!self->_closing) relay->hub.receive(self->_id, text);
        self->read();
    });
}

void Member::send(const std::string& frame) {
    if (_ended || _closing) return;
    _outbox.push_back(frame);
    _queuedBytes += frame.size();
    if (_queuedBytes > MAX_QUEUED_BYTES) return closeWith(websocket::close_code::policy_error);
    flush();
}

void Member::flush() {
    if (_writing || _outbox.empty() || _closing || _ended) return;
    _writing = true;
    _ws.async_write(boost::asio::buffer(_outbox.front()),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                        self->_writing = false;
                        self->_queuedBytes -= self->_outbox.front().size();
                        self->_outbox.pop_front();
                        if (ec) return self->ended();
                        self->flush();
                    });
}

void Member::dropQueued() {
    while (_outbox.size() > (_writing ? 1 : 0)) {
        _queuedBytes -= _outbox.back().size();
        _outbox.pop_back();
    }
}

void Member::closeWith(websocket::close_code code) {
    if (_closing || _ended) return;
    _closing = true;
    dropQueued();
    // The hub may be sending to us right now, in a loop over our group: leave it just after.
    boost::asio::post(_ws.get_executor(), [self = shared_from_this()] { self->leaveHub(); });
    _ws.async_close(code, [self = shared_from_this()](beast::error_code) { self->shut(); });
    _closeTimer.expires_after(CLOSE_GRACE);
    _closeTimer.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec) self->shut();
    });
}

void Member::shut() {
    _closeTimer.cancel();
    beast::error_code ignored;
    _ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    _ws.next_layer().close(ignored);
    ended();
}

// The stream is over: the member leaves its group once, after everything it sent before.
void Member::ended() {
    if (_ended) return;
    _ended = true;
    dropQueued();
    leaveHub();
}

void Member::leaveHub() {
    if (!_inHub) return;
    _inHub = false;
    const auto relay = _relay.lock();
    if (!relay) return;
    relay->members.erase(this);
    relay->hub.close(_id);
}

}  // namespace

std::shared_ptr<void> installRelay(boost::asio::io_context& /*io*/, server::HttpServer& http,
                                   RelayTestMode testMode, std::unique_ptr<GroupLink> link) {
    auto relay = std::make_shared<Relay>(std::move(testMode), std::move(link));
    std::weak_ptr<Relay> weak = relay;
    http.addUpgrade(RELAY_PATH, [weak](server::UpgradedConnection&& connection) {
        const auto owner = weak.lock();
        if (!owner || owner->stopped) return;
        auto member = std::make_shared<Member>(owner, std::move(connection.socket),
                                               std::move(connection.slot));
        member->start(std::move(connection.request));
    });
    http.onStop([weak] {
        if (auto owner = weak.lock()) owner->stop();
    });
    return relay;
}

}  // namespace trivok::relay
