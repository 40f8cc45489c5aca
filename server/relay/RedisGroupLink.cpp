/*
 * Carries joins, posts and departures between server instances over one Redis channel, whose
 * publishing order is the order every hub sees. The public calls only queue a command, which a
 * sender thread runs on its own connection. A listener thread subscribes on a second connection
 * and hands each event, those of this instance included, to the hub's callbacks on the io_context.
 * Joins and departures are Lua scripts, so the seat list changes and the event is published in one
 * atomic step. One mutex guards the queue and the flags that the threads share.
 */
#include "RedisGroupLink.hpp"

#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace trivok::relay {
namespace {

namespace asio = boost::asio;

constexpr const char* CHANNEL = "trivok:relay";
// Bounds the memory used while Redis is slow or away; a command beyond it fails at once.
constexpr size_t MAX_QUEUED = 65536;
constexpr timeval CONNECT_TIMEOUT{0, 500000};
constexpr timeval COMMAND_TIMEOUT{1, 0};
// A seat is claimed only while this instance hears the channel, so that it hears its own arrival.
constexpr std::chrono::milliseconds HEARING_BOUND{1000};
// A group whose instances all went away without a word is forgotten after this long.
constexpr int GROUP_SECONDS = 6 * 3600;

// ARGV: group, peer id, capacity, seconds to keep the group. The first member fixes the capacity.
constexpr const char* JOIN = R"lua(
local list, capKey = 'trivok:group:' .. ARGV[1], 'trivok:groupcap:' .. ARGV[1]
local cap = tonumber(redis.call('GET', capKey) or ARGV[3])
local others = redis.call('LRANGE', list, 0, -1)
if #others >= cap then return 0 end
redis.call('SET', capKey, cap, 'EX', ARGV[4])
redis.call('RPUSH', list, ARGV[2])
redis.call('EXPIRE', list, ARGV[4])
redis.call('PUBLISH', 'trivok:relay',
           cjson.encode({e = 'join', g = ARGV[1], p = ARGV[2], o = others}))
return 1
)lua";

// ARGV: group, peer id.
constexpr const char* LEAVE = R"lua(
local list, capKey = 'trivok:group:' .. ARGV[1], 'trivok:groupcap:' .. ARGV[1]
if redis.call('LREM', list, 0, ARGV[2]) == 0 then return 0 end
if redis.call('LLEN', list) == 0 then redis.call('DEL', list, capKey) end
redis.call('PUBLISH', 'trivok:relay', cjson.encode({e = 'leave', g = ARGV[1], p = ARGV[2]}))
return 1
)lua";

struct Command {
    // The words of one Redis command. They are sent with their lengths, so they may hold any
    // bytes.
    std::vector<std::string> argv;
    bool needsHearing = false;
    // Runs on the io_context when the command did not succeed (or Redis answered 0).
    std::function<void()> failed;
};

// Returns a connection ready for use or null. hiredis may hand back a context that carries an
// error, and that one has to be freed as well.
redisContext* connectTo(const std::string& host, int port) {
    redisContext* context = redisConnectWithTimeout(host.c_str(), port, CONNECT_TIMEOUT);
    if (context && !context->err && redisSetTimeout(context, COMMAND_TIMEOUT) == REDIS_OK)
        return context;
    if (context) redisFree(context);
    return nullptr;
}

}  // namespace

struct RedisGroupLink::Impl {
    Impl(asio::io_context& context, std::string h, int p)
        : io(context), host(std::move(h)), port(p) {}

    // Moves an action from either thread to the io_context. The action may still be waiting there
    // when the link is gone, so it holds its own share of the flag and checks it before touching
    // anything else. The flag is a plain bool: destroy the link on the thread that runs the
    // context, or when none does.
    void deliver(std::function<void()> action) {
        asio::post(io, [alive = alive, action = std::move(action)] {
            if (*alive) action();
        });
    }

    void submit(Command command) {
        {
            std::lock_guard lock(mutex);
            if (!stopping && queue.size() < MAX_QUEUED) {
                queue.push_back(std::move(command));
                wake.notify_all();
                return;
            }
        }
        // Reached when the link is stopping or the queue is full. The caller hears of it later
        // through the io_context, never from inside its own call.
        if (command.failed) deliver(std::move(command.failed));
    }

    void sendAll() {
        redisContext* context = nullptr;
        for (;;) {
            // One command at a time, each waiting for its reply, so this instance's commands reach
            // Redis in the order they were queued.
            Command command;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) break;
                command = std::move(queue.front());
                queue.pop_front();
                // The wait releases the mutex, so new commands can be queued and the listener can
                // report that it hears. Commands behind this one are held up for at most
                // HEARING_BOUND.
                if (command.needsHearing &&
                    !wake.wait_for(lock, HEARING_BOUND, [this] { return stopping || hearing; })) {
                    lock.unlock();
                    if (command.failed) deliver(std::move(command.failed));
                    continue;
                }
            }
            // The connection is opened on first use, and again for the next command after an error
            // has dropped it.
            if (!context) context = connectTo(host, port);
            bool ok = false;
            if (context) {
                std::vector<const char*> argv;
                std::vector<size_t> lengths;
                for (const auto& arg : command.argv) {
                    argv.push_back(arg.data());
                    lengths.push_back(arg.size());
                }
                auto* reply = static_cast<redisReply*>(redisCommandArgv(
                    context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
                // The scripts answer 1 when they changed something and 0 when they did not, so a
                // full group counts as a failure here and leads to `refused`.
                ok = reply && reply->type == REDIS_REPLY_INTEGER && reply->integer != 0;
                if (reply && reply->type == REDIS_REPLY_ERROR)
                    std::cerr << "trivok-server: relay link: " << reply->str << '\n';
                if (reply) freeReplyObject(reply);
                // hiredis cannot use a context again once it carries an error.
                if (!reply || context->err) {
                    redisFree(context);
                    context = nullptr;
                }
            }
            // Success is not reported here: the hub learns of it from the event that comes back
            // over the channel.
            if (!ok && command.failed) deliver(std::move(command.failed));
        }
        if (context) redisFree(context);
    }

    void hear() {
        while (!isStopping()) {
            redisContext* context = connectTo(host, port);
            if (!context) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            // Waiting for the next event has no bound; the destructor shuts the socket.
            redisSetTimeout(context, timeval{0, 0});
            {
                std::lock_guard lock(mutex);
                // Checked under the same lock that stores the socket. The destructor either has
                // set stopping already, which is seen here, or finds the socket and shuts it;
                // otherwise the listener could block for ever while the destructor waits for it.
                if (stopping) {
                    redisFree(context);
                    return;
                }
                listening = context->fd;
            }
            auto* reply = static_cast<redisReply*>(redisCommand(context, "SUBSCRIBE %s", CHANNEL));
            if (reply) freeReplyObject(reply);
            if (reply) {
                {
                    std::lock_guard lock(mutex);
                    // Set only once Redis has confirmed the subscription, since events published
                    // earlier would be missed. A join held back in sendAll goes on from here.
                    hearing = true;
                }
                wake.notify_all();
                void* next = nullptr;
                while (redisGetReply(context, &next) == REDIS_OK) {
                    auto* message = static_cast<redisReply*>(next);
                    // A published event comes as three elements: the kind, the channel and the
                    // text. A subscription notice has a number in third place and is passed over.
                    if (message->type == REDIS_REPLY_ARRAY && message->elements == 3 &&
                        message->element[2]->type == REDIS_REPLY_STRING)
                        handle(std::string(message->element[2]->str, message->element[2]->len));
                    freeReplyObject(message);
                }
            }
            {
                // The socket is forgotten before redisFree closes it; otherwise the destructor
                // could shut down an unrelated one that was given the same number.
                std::lock_guard lock(mutex);
                hearing = false;
                listening = -1;
            }
            redisFree(context);
            if (!isStopping()) {
                std::cerr << "trivok-server: relay link lost Redis; hearing again\n";
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        }
    }

    void handle(const std::string& text) {
        const auto event = nlohmann::json::parse(text, nullptr, false);
        // Text that is not JSON, or has no group and peer id as strings, is ignored.
        if (!event.is_object() || !event.contains("g") || !event["g"].is_string() ||
            !event.contains("p") || !event["p"].is_string())
            return;
        std::string group = event["g"], peer = event["p"];
        const std::string kind = event.value("e", "");
        if (kind == "join") {
            std::vector<std::string> others;
            if (const auto o = event.find("o"); o != event.end() && o->is_array())
                for (const auto& other : *o)
                    if (other.is_string()) others.push_back(other);
            deliver([this, group, peer, others] { events.joined(group, peer, others); });
        } else if (kind == "post" && event.contains("m") && event["m"].is_object()) {
            // The message is written out again from the parsed object, so blanks and the order of
            // its keys may differ from the text that was posted.
            deliver([this, group, peer, message = event["m"].dump()] {
                events.posted(group, peer, message);
            });
        } else if (kind == "leave") {
            deliver([this, group, peer] { events.left(group, peer); });
        }
    }

    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    asio::io_context& io;
    std::string host;
    int port;
    Events events;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Command> queue;
    bool stopping = false;
    bool hearing = false;
    // The socket the listener reads from, or -1 while there is none.
    int listening = -1;
    std::thread sender, listener;
};

RedisGroupLink::RedisGroupLink(asio::io_context& io, std::string host, int port)
    : _impl(std::make_shared<Impl>(io, std::move(host), port)) {}

// Clearing the flag first keeps actions already posted from reaching the hub. Shutting the socket
// wakes the listener from its unbounded read, and the notify wakes the sender. Commands still
// queued are not sent. The threads use a plain pointer to Impl, so both must be joined before it
// goes; joinable covers a link that was never started.
RedisGroupLink::~RedisGroupLink() {
    *_impl->alive = false;
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
        if (_impl->listening >= 0) ::shutdown(_impl->listening, SHUT_RDWR);
    }
    _impl->wake.notify_all();
    if (_impl->sender.joinable()) _impl->sender.join();
    if (_impl->listener.joinable()) _impl->listener.join();
}

// The callbacks are stored before the threads exist, so reading them needs no lock. Call it once:
// assigning to a thread that is still running ends the program.
void RedisGroupLink::start(Events events) {
    _impl->events = std::move(events);
    _impl->sender = std::thread([impl = _impl.get()] { impl->sendAll(); });
    _impl->listener = std::thread([impl = _impl.get()] { impl->hear(); });
}

// The first member's capacity holds for the group: if it asked for 2, a third member is refused
// even when it asks for 4.
void RedisGroupLink::join(const std::string& group, const std::string& peerID, int capacity,
                          std::function<void()> refused) {
    // The "0" tells EVAL that no keys follow, so the scripts find everything in ARGV.
    _impl->submit({{"EVAL", JOIN, "0", group, peerID, std::to_string(capacity),
                    std::to_string(GROUP_SECONDS)},
                   true,
                   std::move(refused)});
}

// The hub that posts gets its own message back through `posted`, in its place among the others.
void RedisGroupLink::post(const std::string& group, const std::string& peerID,
                          const std::string& messageText) {
    // The group's name and the peer id are plain letters and digits, the message a JSON record.
    _impl->submit(
        {{"PUBLISH", CHANNEL,
          R"({"e":"post","g":")" + group + R"(","p":")" + peerID + R"(","m":)" + messageText + "}"},
         false,
         {}});
}

// The script publishes only if the peer had a seat, so leaving twice gives one event.
void RedisGroupLink::leave(const std::string& group, const std::string& peerID) {
    _impl->submit({{"EVAL", LEAVE, "0", group, peerID}, false, {}});
}

}  // namespace trivok::relay
