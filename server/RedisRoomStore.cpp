/*
 * Keeps rooms in Redis, where each Lua script checks and changes a room in one step, so that
 * several instances can share the same rooms. A public method turns its arguments into script
 * arguments and queues a job; a store thread runs it over its own connection, and the result is
 * posted back to the io_context. One failed call pauses the whole store for a moment, and jobs met
 * during the pause are answered busy without touching Redis. Scripts that change what a form may
 * list raise that form's version, which lets a caller of list learn that its copy still holds. A
 * room counts against its owner's cap and the total from creation until expiry, closed or not.
 */
#include "RedisRoomStore.hpp"

#include <hiredis/hiredis.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <thread>
#include <vector>

namespace trivok::server {
namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

// Each worker holds its own connection and waits for each reply, so at most four calls are with
// Redis at a time.
constexpr int WORKERS = 4;
// Bounds the memory of a backlog: with this many jobs waiting, the next one is answered busy at
// once instead of being queued.
constexpr size_t MAX_QUEUED = 8192;
// After a failed call, how long the store answers busy before it tries Redis again.
constexpr std::chrono::milliseconds PAUSE_AFTER_FAILURE{250};
// Redis runs nothing else during a script, so this bounds how long one expiry step holds up other
// calls.
constexpr int EXPIRE_BATCH = 1000;

// Keys: trivok:room:ID (hash of the room's fields), trivok:room:ID:m (identity -> seats it took),
// trivok:open:FORM (sorted set of open ids), trivok:ver:FORM (list version), trivok:expiry
// (sorted set by aliveUntil), trivok:owners (identity -> rooms held), trivok:ids (the counter).
constexpr const char* PRELUDE = R"lua(
local P = 'trivok:'
local function room(id)
  local r = redis.call('HGETALL', P .. 'room:' .. id)
  if #r == 0 then return nil end
  local h = {}
  for i = 1, #r, 2 do h[r[i]] = r[i + 1] end
  return h
end
local function relist(id, h)
  if h.cl ~= '1' and tonumber(h.pn) < tonumber(h.pm) then
    redis.call('ZADD', P .. 'open:' .. h.gi, id, id)
  else
    redis.call('ZREM', P .. 'open:' .. h.gi, id)
  end
  redis.call('INCR', P .. 'ver:' .. h.gi)
end
local function done(id)
  return {'ok', redis.call('HGETALL', P .. 'room:' .. id)}
end
-- The room, if `identity` created it; else none and the refusal.
local function owned(id, identity)
  local h = room(id)
  if not h then return nil, {'no_room'} end
  if h.own ~= identity then return nil, {'not_owner'} end
  return h
end
)lua";

// ARGV: per-owner cap, total cap, then the room's field pairs.
constexpr const char* CREATE = R"lua(
local h = {}
for i = 3, #ARGV, 2 do h[ARGV[i]] = ARGV[i + 1] end
if redis.call('ZCARD', P .. 'expiry') >= tonumber(ARGV[2]) then return {'busy'} end
if tonumber(redis.call('HGET', P .. 'owners', h.own) or '0') >= tonumber(ARGV[1]) then
  return {'busy'}
end
local id = redis.call('INCR', P .. 'ids')
redis.call('HSET', P .. 'room:' .. id, 'id', id, unpack(ARGV, 3))
redis.call('ZADD', P .. 'expiry', h.au, id)
redis.call('HINCRBY', P .. 'owners', h.own, 1)
relist(id, h)
return done(id)
)lua";

// ARGV: id, game form, identity, the count the joiner saw, password, now.
constexpr const char* JOIN = R"lua(
local id = ARGV[1]
local h = room(id)
if not h or h.cl == '1' or h.gi ~= ARGV[2] or tonumber(h.au) < tonumber(ARGV[6]) then
  return {'no_room'}
end
if h.own == ARGV[3] then return {'mine', redis.call('HGETALL', P .. 'room:' .. id)} end
local pn = tonumber(h.pn)
if tonumber(ARGV[4]) ~= pn or pn >= tonumber(h.pm) or ARGV[5] ~= (h.p or '') then
  return {'wrong_room'}
end
h.pn = tostring(pn + 1)
redis.call('HSET', P .. 'room:' .. id, 'pn', h.pn)
redis.call('HINCRBY', P .. 'room:' .. id .. ':m', ARGV[3], 1)
relist(id, h)
return done(id)
)lua";

// ARGV: id, identity.
constexpr const char* LEAVE = R"lua(
local id = ARGV[1]
local h = room(id)
if not h then return {'no_room'} end
if h.own == ARGV[2] then return done(id) end
local members = P .. 'room:' .. id .. ':m'
local seats = tonumber(redis.call('HGET', members, ARGV[2]) or '0')
if seats <= 0 then return {'not_member'} end
if seats == 1 then
  redis.call('HDEL', members, ARGV[2])
else
  redis.call('HINCRBY', members, ARGV[2], -1)
end
local pn = tonumber(h.pn)
if pn > 1 then
  h.pn = tostring(pn - 1)
  redis.call('HSET', P .. 'room:' .. id, 'pn', h.pn)
end
relist(id, h)
return done(id)
)lua";

// ARGV: id, identity.
constexpr const char* CLOSE = R"lua(
local id = ARGV[1]
local h, refusal = owned(id, ARGV[2])
if not h then return refusal end
h.cl = '1'
redis.call('HSET', P .. 'room:' .. id, 'cl', '1')
relist(id, h)
return done(id)
)lua";

// ARGV: id, identity, then the creator's field pairs.
constexpr const char* RESTORE = R"lua(
local id = ARGV[1]
local h, refusal = owned(id, ARGV[2])
if not h then return refusal end
local u = {}
for i = 3, #ARGV, 2 do u[ARGV[i]] = ARGV[i + 1] end
if u.gi ~= h.gi or u.pm ~= h.pm then return {'room_changed'} end
if h.cl ~= '1' and tonumber(h.pn) > tonumber(u.pn) then u.pn = h.pn end
u.cl = '0'
local key = P .. 'room:' .. id
for k, v in pairs(u) do
  h[k] = v
  redis.call('HSET', key, k, v)
end
redis.call('ZADD', P .. 'expiry', h.au, id)
relist(id, h)
return done(id)
)lua";

// ARGV: form, limit, the version the caller holds.
constexpr const char* LIST = R"lua(
local v = tonumber(redis.call('GET', P .. 'ver:' .. ARGV[1]) or '0')
if v == tonumber(ARGV[3]) then return {v} end
local out = {v}
for _, id in ipairs(redis.call('ZRANGE', P .. 'open:' .. ARGV[1], 0, tonumber(ARGV[2]) - 1)) do
  out[#out + 1] = redis.call('HGETALL', P .. 'room:' .. id)
end
return out
)lua";

// ARGV: now, batch. Several instances may run it at once: each room goes once, in one step.
constexpr const char* EXPIRE = R"lua(
local ids = redis.call('ZRANGEBYSCORE', P .. 'expiry', '-inf', '(' .. ARGV[1], 'LIMIT', 0,
                       tonumber(ARGV[2]))
for _, id in ipairs(ids) do
  local key = P .. 'room:' .. id
  local f = redis.call('HMGET', key, 'gi', 'own')
  if f[1] then
    redis.call('ZREM', P .. 'open:' .. f[1], id)
    redis.call('INCR', P .. 'ver:' .. f[1])
  end
  if f[2] and redis.call('HINCRBY', P .. 'owners', f[2], -1) <= 0 then
    redis.call('HDEL', P .. 'owners', f[2])
  end
  redis.call('DEL', key, key .. ':m')
  redis.call('ZREM', P .. 'expiry', id)
end
return #ids
)lua";

// The order must match BODIES, and SCRIPTS stays last because it gives the size of BODIES and of
// each link's hash table.
enum Script { CREATE_S, JOIN_S, LEAVE_S, CLOSE_S, RESTORE_S, LIST_S, EXPIRE_S, SCRIPTS };
// Bodies without the shared helpers: PRELUDE has to be put in front of each one before it is sent,
// or calls such as relist and done have no definition.
const char* const BODIES[SCRIPTS] = {CREATE, JOIN, LEAVE, CLOSE, RESTORE, LIST, EXPIRE};

// Replies are allocated by hiredis and must go back through freeReplyObject, which also frees
// nested elements; pointers into a reply end with it.
struct ReplyFree {
    void operator()(redisReply* reply) const {
        if (reply) freeReplyObject(reply);
    }
};
using ReplyPtr = std::unique_ptr<redisReply, ReplyFree>;

// Gives integers as decimal text, because the scripts return both strings and numbers. Nil, arrays
// and errors become an empty string. The length is used, so a value with a zero byte in it stays
// whole.
std::string textOf(const redisReply* reply) {
    if (!reply) return {};
    if (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS)
        return std::string(reply->str, reply->len);
    if (reply->type == REDIS_REPLY_INTEGER) return std::to_string(reply->integer);
    return {};
}

// A missing field, text that does not start with a number, or one out of range gives 0, so a
// damaged hash cannot throw on a store thread.
std::int64_t numberOf(const std::map<std::string, std::string>& h, const char* key) {
    const auto it = h.find(key);
    if (it == h.end()) return 0;
    try {
        return std::stoll(it->second);
    } catch (const std::exception&) {
        return 0;
    }
}

// A missing field reads as empty text, as the join script also does for a room without a password.
std::string textAt(const std::map<std::string, std::string>& h, const char* key) {
    const auto it = h.find(key);
    return it == h.end() ? std::string{} : it->second;
}

// HGETALL's answer is a flat list of name, value, name, value, so the loop steps by two and
// ignores an odd last element. A null or non-array reply gives a room whose id is 0.
Room roomOf(const redisReply* hash) {
    std::map<std::string, std::string> h;
    if (hash && hash->type == REDIS_REPLY_ARRAY)
        for (size_t i = 0; i + 1 < hash->elements; i += 2)
            h[textOf(hash->element[i])] = textOf(hash->element[i + 1]);
    Room room;
    room.id = numberOf(h, "id");
    room.gameIndex = static_cast<int>(numberOf(h, "gi"));
    room.cirrusId = textAt(h, "rc");
    room.password = textAt(h, "p");
    room.fast = static_cast<int>(numberOf(h, "f"));
    room.playersMax = static_cast<int>(numberOf(h, "pm"));
    room.playersNum = static_cast<int>(numberOf(h, "pn"));
    room.creatorRating = static_cast<int>(numberOf(h, "cr"));
    room.creatorImage = textAt(h, "cu");
    room.creatorPlatform = textAt(h, "cp");
    room.creatorUid = textAt(h, "cd");
    room.creatorName = textAt(h, "cn");
    room.settings = textAt(h, "g");
    room.created = numberOf(h, "ct");
    room.owner = textAt(h, "own");
    room.aliveUntil = numberOf(h, "au");
    room.closed = textAt(h, "cl") == "1";
    return room;
}

// The fields a creator gives, as pairs for a script.
void pushCreatorFields(std::vector<std::string>& args, const Room& room) {
    // Everything goes as text, and the scripts compare some of these as text: restore needs "gi"
    // and "pm" to be equal strings, so the number format must stay the same for create, restore
    // and join. The names must match those read in roomOf. Owner and creation time are left out,
    // so a restore cannot change them.
    const std::pair<const char*, std::string> fields[] = {
        {"gi", std::to_string(room.gameIndex)},
        {"rc", room.cirrusId},
        {"p", room.password},
        {"f", std::to_string(room.fast)},
        {"pm", std::to_string(room.playersMax)},
        {"pn", std::to_string(room.playersNum)},
        {"cr", std::to_string(room.creatorRating)},
        {"cu", room.creatorImage},
        {"cp", room.creatorPlatform},
        {"cd", room.creatorUid},
        {"cn", room.creatorName},
        {"g", room.settings},
        {"au", std::to_string(room.aliveUntil)}};
    for (const auto& [name, value] : fields) {
        args.emplace_back(name);
        args.push_back(value);
    }
}

// Any word not in the table, including the scripts' own "busy" and an empty text from an
// unexpected reply, becomes busy.
Outcome outcomeOf(const std::string& word) {
    static const std::map<std::string, Outcome> WORDS{{"ok", Outcome::ok},
                                                      {"mine", Outcome::mine},
                                                      {"no_room", Outcome::no_room},
                                                      {"wrong_room", Outcome::wrong_room},
                                                      {"not_owner", Outcome::not_owner},
                                                      {"not_member", Outcome::not_member},
                                                      {"room_changed", Outcome::room_changed}};
    const auto it = WORDS.find(word);
    return it == WORDS.end() ? Outcome::busy : it->second;
}

// One store thread's link to Redis, made again after each failure.
class Link {
  public:
    ~Link() { drop(); }

    // The script's answer, or none when Redis did not give one before `deadline`.
    ReplyPtr run(Script script, const std::vector<std::string>& args, Clock::time_point deadline,
                 const RedisRoomStore::Address& address) {
        // Opening also loads the scripts and fills _shas, so it has to come before the hash is
        // read below.
        if (!_context && !open(address, deadline)) return nullptr;
        // Sets the socket timeout anew, since connecting may have used part of the time and a link
        // kept open still has the timeout of an earlier call.
        if (!timeUntil(deadline)) return nullptr;
        // The "0" tells Redis that no KEYS follow, so every argument arrives in ARGV. The lengths
        // must stay in step with argv, 7 being that of "EVALSHA".
        std::vector<const char*> argv{"EVALSHA", _shas[script].c_str(), "0"};
        std::vector<size_t> lengths{7, _shas[script].size(), 1};
        // Only pointers are stored, so args must live until the command returns. Explicit lengths
        // let passwords and names hold spaces or zero bytes.
        for (const auto& arg : args) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        ReplyPtr reply(command(argv, lengths));
        if (reply && reply->type == REDIS_REPLY_ERROR &&
            std::string_view(reply->str, reply->len).starts_with("NOSCRIPT")) {
            // Redis lost its scripts (a restart that kept this link is not possible, a flush is).
            const std::string body = std::string(PRELUDE) + BODIES[script];
            // EVAL takes the same arguments with the body in place of the hash, so only the first
            // two entries change. Redis also keeps a body run this way under its hash, so later
            // EVALSHA calls find it again, provided the text is exactly the one that was loaded.
            argv[0] = "EVAL";
            lengths[0] = 4;
            argv[1] = body.c_str();
            lengths[1] = body.size();
            reply.reset(command(argv, lengths));
        }
        // A hiredis context cannot be used again after an error or timeout, and a late reply could
        // otherwise be taken for the next call's answer. Dropping it makes the next run connect
        // afresh.
        if (!reply || _context == nullptr || _context->err) {
            drop();
            return nullptr;
        }
        // Here Redis did answer, so the connection is kept, but the caller still gets none and
        // treats the call as failed.
        if (reply->type == REDIS_REPLY_ERROR) {
            std::cerr << "trivok-server: room store: " << std::string(reply->str, reply->len)
                      << '\n';
            return nullptr;
        }
        return reply;
    }

  private:
    // Gives the socket only the time left, split into seconds and microseconds: 1,500,000 becomes
    // 1 s and 500,000 µs. Nothing left returns false before the timeout is set, because a zero
    // timeval would mean waiting without limit. Needs an open context.
    bool timeUntil(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        const timeval tv{static_cast<time_t>(left.count() / 1000000),
                         static_cast<suseconds_t>(left.count() % 1000000)};
        return redisSetTimeout(_context, tv) == REDIS_OK;
    }

    redisReply* command(std::vector<const char*>& argv, std::vector<size_t>& lengths) {
        return static_cast<redisReply*>(
            redisCommandArgv(_context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    }

    // Connects and loads all the scripts under one deadline. On any failure the context is
    // dropped, so a context that is set after this returns means every hash is filled.
    bool open(const RedisRoomStore::Address& address, Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        const timeval tv{static_cast<time_t>(left.count() / 1000000),
                         static_cast<suseconds_t>(left.count() % 1000000)};
        _context = redisConnectWithTimeout(address.host.c_str(), address.port, tv);
        // hiredis may return a context that carries an error; it still has to be freed, which drop
        // does.
        if (!_context || _context->err) {
            drop();
            return false;
        }
        for (int s = 0; s < SCRIPTS; ++s) {
            if (!timeUntil(deadline)) return drop(), false;
            // Must be built exactly as in the EVAL fallback, since Redis names a script by the
            // hash of its whole text.
            const std::string body = std::string(PRELUDE) + BODIES[s];
            // %b takes a pointer and a length, so spaces and line breaks in the body do not split
            // the command.
            ReplyPtr reply(static_cast<redisReply*>(
                redisCommand(_context, "SCRIPT LOAD %b", body.data(), body.size())));
            if (!reply || reply->type != REDIS_REPLY_STRING) return drop(), false;
            _shas[s] = textOf(reply.get());
        }
        return true;
    }

    // Clearing the pointer is what makes the next run open a new connection, and it lets drop be
    // called twice.
    void drop() {
        if (_context) redisFree(_context);
        _context = nullptr;
    }

    // Null means not connected; it belongs to one store thread and needs no lock.
    redisContext* _context = nullptr;
    std::string _shas[SCRIPTS];
};

}  // namespace

// The state shared by callers and store threads. Queued jobs and the threads hold plain pointers
// to it, so it must outlive every thread.
struct RedisRoomStore::Impl {
    using Work = asio::executor_work_guard<asio::io_context::executor_type>;
    struct Job {
        // Counted from when the job was queued; a job taken up later than this runs without a
        // link.
        Clock::time_point deadline;
        // Runs on a store thread with its link; answers busy when it gets none.
        std::function<void(Link*)> run;
    };

    Impl(asio::io_context& context, Address a, RoomCaps c)
        : io(context), address(std::move(a)), caps(c) {}

    // Queues a call; `run` gets no link when the store cannot take it in time.
    void submit(std::function<void(Link*)> run) {
        // During a pause the job runs at once on the caller's thread with no link. Its result
        // still goes through answer, so the caller's callback is not run inside this call.
        const auto now = Clock::now();
        if (now < pausedUntil()) return run(nullptr);
        {
            std::lock_guard lock(mutex);
            // run is moved only inside this branch, so it is still whole for the busy answer
            // below, which is given after the lock is released.
            if (!stopping && queue.size() < MAX_QUEUED) {
                queue.push_back({now + RedisRoomStore::ANSWER_BOUND, std::move(run)});
                wake.notify_one();
                return;
            }
        }
        run(nullptr);
    }

    // Hands a result back to the io_context, which keeps running until it arrives.
    template <class T>
    void answer(std::function<void(T)> done, T result) {
        // The guard counts as work for the io_context, so its run() does not return for lack of
        // work before the callback has run. It is shared so that the handler holds it and can
        // release it at the end.
        auto work = std::make_shared<Work>(asio::make_work_guard(io));
        asio::post(io, [work, done = std::move(done), result = std::move(result)]() mutable {
            // An exception leaving the handler would come out of the io_context's run(), so it is
            // logged here instead.
            try {
                done(std::move(result));
            } catch (const std::exception& e) {
                std::cerr << "trivok-server: room store answer failed: " << e.what() << '\n';
            }
            work->reset();
        });
    }

    Clock::time_point pausedUntil() const {
        // The pause is stored as a raw tick count of the steady clock so that it fits in an
        // atomic; the cast must use that same clock.
        return Clock::time_point(Clock::duration(paused.load()));
    }

    void serve() {
        // One per thread, because a hiredis context must not be used by two threads at once. It
        // connects at the first call and closes when the thread ends.
        Link link;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            const auto now = Clock::now();
            // Runs outside the lock, so other threads can take jobs meanwhile. Jobs that waited
            // too long or meet a pause get no link, which clears a backlog quickly when Redis is
            // down.
            job.run(now < job.deadline && now >= pausedUntil() ? &link : nullptr);
        }
    }

    // Every script call goes through here, so that pause and warning stay in step with Redis.
    // Without a link nothing was tried, so neither changes.
    ReplyPtr call(Link* link, Script script, const std::vector<std::string>& args) {
        if (!link) return nullptr;
        // The attempt has half the answer bound, counted from now and not from when the job was
        // queued.
        ReplyPtr reply =
            link->run(script, args, Clock::now() + RedisRoomStore::ANSWER_BOUND / 2, address);
        if (!reply) {
            // Shared by all the store threads: one thread's failure keeps the others from each
            // waiting for their own timeout.
            paused = (Clock::now() + PAUSE_AFTER_FAILURE).time_since_epoch().count();
            // exchange returns the old value, so of several threads failing together only one
            // logs, and the message comes back only after a success has cleared the flag.
            if (!warned.exchange(true))
                std::cerr << "trivok-server: room store at " << address.host << ':' << address.port
                          << " does not answer; answering busy\n";
        } else if (warned.exchange(false)) {
            std::cerr << "trivok-server: room store answers again\n";
        }
        return reply;
    }

    // A change script's answer: its word, and the room's hash after it.
    void change(Script script, std::vector<std::string> args, Done done) {
        // Shared so that copying the job's std::function does not copy all the strings.
        auto shared = std::make_shared<std::vector<std::string>>(std::move(args));
        submit([this, script, shared, done = std::move(done)](Link* link) mutable {
            // Starts as busy, so no link, a failed call and a reply of the wrong shape all end the
            // same way without a branch of their own.
            Result result{Outcome::busy, {}};
            if (const ReplyPtr reply = call(link, script, *shared);
                reply && reply->type == REDIS_REPLY_ARRAY && reply->elements >= 1) {
                result.outcome = outcomeOf(textOf(reply->element[0]));
                // Refusals such as {'no_room'} have one element and leave the room as it was set
                // above; 'ok' and 'mine' bring the hash as second.
                if (reply->elements >= 2) result.room = roomOf(reply->element[1]);
            }
            answer<Result>(std::move(done), std::move(result));
        });
    }

    asio::io_context& io;
    Address address;
    RoomCaps caps;
    // Guards queue and stopping. The two atomics below are read and written without it.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    std::atomic<Clock::rep> paused{0};
    std::atomic<bool> warned{false};
    std::vector<std::thread> threads;
};

std::optional<RedisRoomStore::Address> RedisRoomStore::parse(const std::string& url) {
    static const std::regex FORM(R"(^redis://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\]):([0-9]{1,5})$)");
    std::smatch match;
    if (!std::regex_match(url, match, FORM)) return std::nullopt;
    // The pattern allows at most five digits, so the value fits an int; 0 and numbers such as
    // 70000 are refused by the range check.
    const int port = std::stoi(match[2]);
    if (port < 1 || port > 65535) return std::nullopt;
    std::string host = match[1];
    // The brackets only separate an IPv6 address from the port, and the connect call needs the
    // bare address. The pattern asks for at least one character, so front() has one to read.
    if (host.front() == '[') host = host.substr(1, host.size() - 2);
    return Address{host, port};
}

RedisRoomStore::RedisRoomStore(asio::io_context& io, Address address, RoomCaps caps)
    : _impl(std::make_shared<Impl>(io, std::move(address), caps)) {
    // The threads start only once Impl is complete. They take a plain pointer, which stays good
    // because the destructor joins them before letting go of _impl.
    for (int i = 0; i < WORKERS; ++i)
        _impl->threads.emplace_back([impl = _impl.get()] { impl->serve(); });
}

RedisRoomStore::~RedisRoomStore() {
    {
        // Set under the lock so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up.
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->wake.notify_all();
    // Waits for a call in progress to finish; only after this may the state that the threads use
    // go away.
    for (auto& thread : _impl->threads)
        thread.join();
}

// The script reads the two caps by position and takes field pairs from the third argument on, so
// the caps must come first. The id is not sent, as the script draws it from the shared counter.
void RedisRoomStore::create(Room room, Done done) {
    std::vector<std::string> args{std::to_string(_impl->caps.perOwner),
                                  std::to_string(_impl->caps.total)};
    pushCreatorFields(args, room);
    // Sent only on creation: the owner decides who may later close or restore the room, and "cl"
    // at 0 lets it be listed while it has a free seat.
    for (const auto& [name, value] :
         {std::pair<const char*, std::string>{"ct", std::to_string(room.created)},
          {"own", room.owner},
          {"cl", "0"}}) {
        args.emplace_back(name);
        args.push_back(value);
    }
    _impl->change(CREATE_S, std::move(args), std::move(done));
}

// listed must equal the stored player count. If two players both saw 1, the first join makes it 2
// and the second is refused as wrong_room, so the room cannot take both on one stale view. The
// creator gets mine and takes no seat.
void RedisRoomStore::join(std::int64_t id, int gameIndex, const std::string& identity, int listed,
                          const std::string& password, std::int64_t now, Done done) {
    _impl->change(JOIN_S,
                  {std::to_string(id), std::to_string(gameIndex), identity, std::to_string(listed),
                   password, std::to_string(now)},
                  std::move(done));
}

// Gives back one seat per call: an identity that joined twice must leave twice. The creator gets
// ok with nothing changed, and the player count never drops below 1 here.
void RedisRoomStore::leave(std::int64_t id, const std::string& identity, Done done) {
    _impl->change(LEAVE_S, {std::to_string(id), identity}, std::move(done));
}

// Only marks the room closed and takes it off the open list. The hash stays until expiry, which is
// what lets its creator restore it.
void RedisRoomStore::close(std::int64_t id, const std::string& identity, Done done) {
    _impl->change(CLOSE_S, {std::to_string(id), identity}, std::move(done));
}

// The form and the largest player count must equal the stored ones. For an open room the higher
// player count wins: 3 stored and 1 sent keeps 3, so joined players are not lost; a closed room
// takes the 1.
void RedisRoomStore::restore(std::int64_t id, const Room& update, const std::string& identity,
                             Done done) {
    std::vector<std::string> args{std::to_string(id), identity};
    pushCreatorFields(args, update);
    _impl->change(RESTORE_S, std::move(args), std::move(done));
}

// An answer of ok without rooms means that the caller's version still holds, while an empty vector
// means that no room is open. A form never changed has version 0, so a caller holding nothing must
// pass another number, such as -1. Rooms come lowest id first, up to limit.
void RedisRoomStore::list(int gameIndex, size_t limit, std::int64_t knownVersion, ListDone done) {
    Impl* impl = _impl.get();
    const std::vector<std::string> args{std::to_string(gameIndex), std::to_string(limit),
                                        std::to_string(knownVersion)};
    impl->submit([impl, args, done = std::move(done)](Link* link) mutable {
        Listing listing{Outcome::busy, 0, std::nullopt};
        if (const ReplyPtr reply = impl->call(link, LIST_S, args);
            reply && reply->type == REDIS_REPLY_ARRAY && reply->elements >= 1 &&
            reply->element[0]->type == REDIS_REPLY_INTEGER) {
            listing.outcome = Outcome::ok;
            listing.version = reply->element[0]->integer;
            // The script leaves the rooms out on the same comparison, so the two must agree;
            // otherwise an unchanged list would be read as an empty one.
            if (listing.version != std::stoll(args[2])) {
                std::vector<Room> rooms;
                for (size_t i = 1; i < reply->elements; ++i)
                    rooms.push_back(roomOf(reply->element[i]));
                listing.rooms = std::move(rooms);
            }
        }
        impl->answer<Listing>(std::move(done), std::move(listing));
    });
}

// Removes rooms whose aliveUntil is before now; one equal to now stays, and join treats it the
// same way. There is no callback, so during a pause the call simply does nothing and a later one
// takes up the rest.
void RedisRoomStore::expire(std::int64_t now) {
    Impl* impl = _impl.get();
    impl->submit([impl, now](Link* link) {
        // A backlog (many rooms ending in one second) goes in batches, a few per sweep.
        for (int batch = 0; batch < 8; ++batch) {
            const ReplyPtr reply =
                impl->call(link, EXPIRE_S, {std::to_string(now), std::to_string(EXPIRE_BATCH)});
            if (!reply || reply->type != REDIS_REPLY_INTEGER || reply->integer < EXPIRE_BATCH)
                return;
        }
    });
}

}  // namespace trivok::server
