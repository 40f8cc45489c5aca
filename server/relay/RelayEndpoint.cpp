#include "RelayEndpoint.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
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
// A member that stops reading loses its stream rather than the server its memory.
constexpr size_t MAX_QUEUED = 1024;

class Relay;

class Member : public std::enable_shared_from_this<Member> {
  public:
    Member(std::shared_ptr<Relay> relay, tcp::socket socket)
        : _relay(std::move(relay)), _ws(std::move(socket)) {}

    void start(beast::http::request<beast::http::string_body> request);
    void send(const std::string& frame);
    void shut();

  private:
    void read();
    void flush();
    void ended();

    std::weak_ptr<Relay> _relay;
    websocket::stream<tcp::socket> _ws;
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;
    bool _writing = false;
    bool _ended = false;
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
            if (auto member = weak.lock()) member->shut();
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
        relay->hub.receive(self->_id, text);
        self->read();
    });
}

void Member::send(const std::string& frame) {
    if (_ended) return;
    if (_outbox.size() >= MAX_QUEUED) return shut();
    _outbox.push_back(frame);
    flush();
}

void Member::flush() {
    if (_writing || _outbox.empty()) return;
    _writing = true;
    _ws.async_write(boost::asio::buffer(_outbox.front()),
                    [self = shared_from_this()](beast::error_code ec, size_t) {
                        self->_writing = false;
                        if (ec) return self->ended();
                        self->_outbox.pop_front();
                        self->flush();
                    });
}

void Member::shut() {
    beast::error_code ignored;
    _ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    _ws.next_layer().close(ignored);
    ended();
}

// The stream is over: the member leaves its group once, after everything it sent before.
void Member::ended() {
    if (_ended) return;
    _ended = true;
    _outbox.clear();
    const auto relay = _relay.lock();
    if (!relay) return;
    relay->members.erase(this);
    if (_id) relay->hub.close(_id);
}

}  // namespace

std::shared_ptr<void> installRelay(boost::asio::io_context& /*io*/, server::HttpServer& http,
                                   RelayTestMode testMode, std::unique_ptr<GroupLink> link) {
    auto relay = std::make_shared<Relay>(std::move(testMode), std::move(link));
    std::weak_ptr<Relay> weak = relay;
    http.addUpgrade(RELAY_PATH, [weak](server::UpgradedConnection&& connection) {
        const auto owner = weak.lock();
        if (!owner || owner->stopped) return;
        auto member = std::make_shared<Member>(owner, std::move(connection.socket));
        member->start(std::move(connection.request));
    });
    http.onStop([weak] {
        if (auto owner = weak.lock()) owner->stop();
    });
    return relay;
}

}  // namespace trivok::relay
