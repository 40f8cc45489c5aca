/*
 * Answers the game's room requests, a launch counter and the configuration files. Each action is
 * wrapped so that the signature and the identity fields are checked and expired rooms swept before
 * it reads its own fields through a Reader. The action then asks the store, and the store's
 * callback sends the reply. A successful change marks that game's list as stale; list requests get
 * the cached text or wait together for one load. The mutex guards the cache, the counters and the
 * sweep time, and is released before waiting callbacks run.
 */
#include "Lobby.hpp"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "RemoteConfig.hpp"
#include "Signature.hpp"

namespace trivok::server {
namespace {

// Both limits are applied before the signature is computed, which bounds the work an unsigned
// request can cause.
constexpr size_t MAX_FIELDS = 64;
constexpr size_t MAX_FIELD_BYTES = 2048;
constexpr std::int64_t ID_LIMIT = 2147483647;
constexpr std::int64_t RATING_LIMIT = 1000000;
// One bit per colour, so a set of colours is their sum: 5 is white and red.
constexpr int WHITE = 1, BLACK = 2, RED = 4;

int seatsOf(int gameIndex) {
    return gameIndex == 1 ? 3 : 2;
}

// Walks the text one character at a time: the lead byte gives the length, the following bytes add
// six bits each, and the finished code point is checked. Empty text passes.
bool validUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Length 0 means a byte that cannot start a character, such as a stray continuation byte.
        // The size check keeps the inner loop inside the text when the last character is cut
        // short.
        if (length == 0 || i + length > text.size()) return false;
        // The shift leaves the payload bits of the lead byte. For 0xC3 0xA9 the length is 2, 0xC3
        // & 0x1f is 3, and (3 << 6) | 0x29 gives 0xE9.
        char32_t point = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return false;
            point = (point << 6) | (next & 0x3f);
        }
        // Each character in its shortest form only, and no surrogate halves or points past the
        // last: other decoders read those differently or not at all.
        static constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < SHORTEST[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff)
            return false;
        i += length;
    }
    return true;
}

// Refuses control characters and DEL byte by byte. Bytes of longer characters are all 0x80 or
// above, so they pass this loop and are judged by the UTF-8 check.
bool plainText(std::string_view text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return validUtf8(text);
}

// Empty text passes here; where a name is required, someName refuses it. The bytes are unsigned
// because isalnum is undefined for negative values.
bool nameChars(std::string_view text) {
    for (const unsigned char c : text)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-' && c != ':') return false;
    return true;
}

// A picture is one of the game's own ("embed:" and a name) or a web address.
bool imageAddress(std::string_view text) {
    // An empty address means no picture and is accepted.
    if (text.empty()) return true;
    // The size check refuses a bare "embed:", whose empty rest would pass nameChars.
    if (text.starts_with("embed:")) return nameChars(text.substr(6)) && text.size() > 6;
    if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
    // Leaves visible ASCII without quotes, angle brackets or backslashes; other characters have to
    // arrive percent-encoded.
    for (const unsigned char c : text)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    return true;
}

// The whole text must be one decimal number within the closed range lo to hi. "12x" stops before
// the end, " 12" and "+12" do not parse, and a number too big for 64 bits comes back as an error;
// each gives nullopt.
std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text, double lo, double hi) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // Written as a negated "inside the range" because from_chars accepts "nan": a NaN fails both
    // comparisons and is refused here, while value < lo || value > hi would let it through.
    if (!(value >= lo && value <= hi)) return std::nullopt;
    return value;
}

// Reads a request's fields; the first that fails is remembered, and the request refused with it.
class Reader {
  public:
    // Keeps a reference, so the fields must outlive the Reader. The store callbacks therefore
    // capture values already read, not the Reader.
    explicit Reader(const FormFields& fields) : _fields(fields) {}

    // A missing field reads as empty text and fails like a malformed one. On failure the lower
    // bound is returned, so later reads that use this value as a limit still get a sensible range;
    // callers must check ok() before acting on it.
    std::int64_t integer(const char* name, std::int64_t lo, std::int64_t hi) {
        const auto value = parseInteger(raw(name), lo, hi);
        if (!value) fail(name);
        return value.value_or(lo);
    }
    // An optional field may be absent, which gives empty text, but once present it must pass the
    // same checks as a required one. A value that fails is still returned, so ok() decides whether
    // it may be used.
    std::string text(const char* name, size_t maxBytes, bool (*check)(std::string_view),
                     bool required = true) {
        const auto it = _fields.find(name);
        if (it == _fields.end()) {
            if (required) fail(name);
            return {};
        }
        if (it->second.size() > maxBytes || !check(it->second)) fail(name);
        return it->second;
    }
    void fail(const char* name) {
        // Later failures do not overwrite the name, so the refusal reports the first bad field in
        // reading order.
        if (_bad.empty()) _bad = name;
    }
    [[nodiscard]] bool ok() const { return _bad.empty(); }
    [[nodiscard]] ServerResponse refusal() const {
        return {.status = 400,
                .body = nlohmann::json{{"ok", 0}, {"error", "bad_field"}, {"field", _bad}}.dump()};
    }

  private:
    std::string_view raw(const char* name) {
        const auto it = _fields.find(name);
        return it == _fields.end() ? std::string_view{} : std::string_view(it->second);
    }
    const FormFields& _fields;
    std::string _bad;
};

bool anyText(std::string_view text) {
    return plainText(text);
}
bool someName(std::string_view text) {
    return !text.empty() && nameChars(text);
}

// The settings text "g": strength;time control;random colours;computer colours;creator colour.
bool settingsFit(std::string_view text, int gameIndex, int playersMax) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t semi = text.find(';', start);
        // At the last part semi is npos and the length is huge; substr cuts it to what is left.
        // Empty parts are kept, so "1;;0" counts as three and the empty one then fails to parse.
        parts.push_back(text.substr(start, semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    if (parts.size() != 5) return false;
    const auto strength = parseReal(parts[0], 0, 1);
    const auto time = parseInteger(parts[1], 0, 3);
    const auto random = parseInteger(parts[2], 0, 1);
    // The upper bound is 7, all three bits set. Whether each colour exists in this game is checked
    // below.
    const auto computers = parseInteger(parts[3], 0, WHITE | BLACK | RED);
    const auto creator = parseInteger(parts[4], 0, RED);
    if (!strength || !time || !random || !computers || !creator) return false;
    const int mask = static_cast<int>(*computers);
    const int colour = static_cast<int>(*creator);
    const int allowed = gameIndex == 1 ? (WHITE | BLACK | RED) : (WHITE | BLACK);
    // Refuses a colour the game does not have: for index 0 allowed is 3, and a mask of 4 leaves 4
    // & ~3 = 4.
    if ((mask & ~allowed) != 0) return false;
    // The range check let 0 and 3 through, but the creator plays exactly one colour, and red only
    // in the three-seat game.
    if (colour != WHITE && colour != BLACK && !(colour == RED && gameIndex == 1)) return false;
    // The creator's own colour cannot also be played by the computer.
    if (mask & colour) return false;
    // Every seat is a person's or the computer's.
    const int computerSeats = __builtin_popcount(static_cast<unsigned>(mask));
    // For game 1, "0.5;1;0;4;1" gives the computer red and the creator white: 1 computer seat + 2
    // players = 3 seats fits, while playersMax 3 would make 4 and is refused.
    return computerSeats + playersMax == seatsOf(gameIndex);
}

// The room fields of a create or restore request, read into `room`.
void readRoomFields(Reader& in, Room& room) {
    // The order matters: the game index sets the upper bound of "pm", and "pm" that of "pn". Index
    // 0 allows only 2 players, index 1 allows 2 or 3.
    room.gameIndex = static_cast<int>(in.integer("gi", 0, 1));
    room.cirrusId = in.text("rc", 64, someName);
    room.password = in.text("p", 64, anyText, false);
    room.fast = static_cast<int>(in.integer("f", 0, 1));
    room.playersMax = static_cast<int>(in.integer("pm", 2, seatsOf(room.gameIndex)));
    room.playersNum = static_cast<int>(in.integer("pn", 1, room.playersMax));
    room.creatorRating = static_cast<int>(in.integer("cr", -RATING_LIMIT, RATING_LIMIT));
    room.creatorImage = in.text("cu", 512, imageAddress, false);
    room.creatorPlatform = in.text("cp", 8, nameChars, false);
    room.creatorUid = in.text("cd", 128, anyText, false);
    room.creatorName = in.text("cn", 256, anyText, false);
    room.settings = in.text("g", 64, anyText);
    // Runs only when the other fields were good, since the check depends on the game index and
    // player count, which hold fallback values after a failure.
    if (in.ok() && !settingsFit(room.settings, room.gameIndex, room.playersMax)) in.fail("g");
}

nlohmann::json connectResult(const Room& room) {
    return {{"gameIndex", room.gameIndex}, {"roomCirrusID", room.cirrusId},
            {"roomID", room.id},           {"password", room.password},
            {"isFast", room.fast},         {"gameSettings", room.settings}};
}

// The room as one element of the list. loadRooms keeps the resulting text per room and reuses it
// until the room differs.
nlohmann::json listEntry(const Room& room) {
    return {{"gi", room.gameIndex},     {"ri", room.id},           {"rc", room.cirrusId},
            {"p", room.password},       {"f", room.fast},          {"ct", room.created},
            {"pm", room.playersMax},    {"pn", room.playersNum},   {"g", room.settings},
            {"cr", room.creatorRating}, {"cu", room.creatorImage}, {"cp", room.creatorPlatform},
            {"cd", room.creatorUid},    {"cn", room.creatorName}};
}

// The at() calls cannot throw for a wrapped action, because checkSigned has already refused
// requests without "uid" or "soc".
std::string identityOf(const FormFields& fields) {
    return fields.at("soc") + ":" + fields.at("uid");
}

}  // namespace

Lobby::Lobby(RoomStore& store, ServiceSettings settings, Clock clock)
    : _store(store),
      _settings(std::move(settings)),
      _clock(std::move(clock)),
      _lifetime(_settings.roomLifetimeSeconds) {}

// Registers handlers that hold a bare this, so the Lobby must outlive their use by the router.
void Lobby::install(Router& router) {
    // Every action goes through this wrapper, so a new one added with bind gets the signature
    // check without asking for it. The sweep comes after the check, so refused requests never
    // reach the store.
    const auto bind = [this](void (Lobby::*action)(const ServerRequest&, const Reply&)) {
        return Router::AsyncHandler([this, action](const ServerRequest& request, Reply reply) {
            Answer refusal;
            if (!checkSigned(request, refusal)) return reply(std::move(refusal));
            sweep();
            (this->*action)(request, reply);
        });
    };
    router.addAction("pvpcreateroom", bind(&Lobby::create));
    router.addAction("pvpconnect", bind(&Lobby::connect));
    router.addAction("pvpgetlist", bind(&Lobby::list));
    router.addAction("pvpkillroom", bind(&Lobby::kill));
    router.addAction("pvpleaveroom", bind(&Lobby::leave));
    router.addAction("pvprestoreroom", bind(&Lobby::restore));
    router.addAction("stat", bind(&Lobby::stat));
    // Serves the two configuration routes, which need no signature. The suffix is kept as a
    // pointer, which works because both callers pass string literals.
    const auto config = [this](const char* suffix) {
        return [this, suffix](const ServerRequest& request) {
            Answer answer;
            answer.body = std::string(suffix) == ".ver"
                              ? nlohmann::json{{"v", _settings.configVersion}}.dump()
                              : configurationFor(request.host);
            return answer;
        };
    };
    router.addRoute("GET", "/apps/trivok/public/config/config.ver", config(".ver"));
    router.addRoute("GET", "/apps/trivok/public/config/config.json", config(".json"));
}

std::string Lobby::configurationFor(const std::string& host) const {
    return remoteConfiguration(_settings.configVersion, _settings.publicUrl, host);
}

// Fills `refusal` and returns false at the first failed check. The order goes from cheap to
// costly: keys present, field count, field sizes, then the signature, and only then the identity
// fields that the actions rely on.
bool Lobby::checkSigned(const ServerRequest& request, Answer& refusal) const {
    const FormFields& fields = request.fields;
    if (_settings.signingKey.empty() || _settings.signingSalt.empty()) {
        refusal = errorResponse(503, "no_keys");
        return false;
    }
    if (fields.size() > MAX_FIELDS) {
        refusal = errorResponse(400, "too_many_fields");
        return false;
    }
    for (const auto& [name, value] : fields) {
        if (name.size() > 32 || value.size() > MAX_FIELD_BYTES || !nameChars(name)) {
            refusal = errorResponse(400, "bad_field");
            return false;
        }
    }
    const auto sig = fields.find("sig");
    if (sig == fields.end() || !sameSignature(sig->second, signatureOf(fields, _settings.signingKey,
                                                                       _settings.signingSalt))) {
        refusal = errorResponse(403, "bad_signature");
        return false;
    }
    Reader in(fields);
    // The returned texts are dropped; only the failure recorded in the Reader counts. Unlike
    // anyText, this check also refuses an empty "uid".
    in.text("uid", 128, [](std::string_view t) { return !t.empty() && plainText(t); });
    in.text("soc", 8, someName);
    if (!in.ok()) {
        refusal = in.refusal();
        return false;
    }
    return true;
}

// Expires old rooms at most once per clock value, however many requests arrive within it. The time
// is noted under the lock, so of several threads one goes on to the store, and the lock is
// released before that call.
void Lobby::sweep() {
    const std::int64_t now = _clock();
    {
        std::lock_guard lock(_mutex);
        if (now == _lastSweep) return;
        _lastSweep = now;
    }
    _store.expire(now);
}

// Call this after the store confirmed a change and before replying: a client that hears "ok" and
// asks for the list at once must not be given the old text.
void Lobby::changed(int gameIndex) {
    std::lock_guard lock(_mutex);
    ++_lists[gameIndex].changes;
}

// The list's answer is built once per change of the form's rooms and handed to every list
// request until the next change. Requests that come while it is being built wait for that one
// build, unless a change came after the build started: they wait for the next.
void Lobby::openRooms(int gameIndex, RoomsDone done) {
    std::unique_lock lock(_mutex);
    RoomsCache& cache = _lists[gameIndex];
    const auto version = _store.versionNow(gameIndex);
    // If the store can tell its current version, the cache is fresh exactly when it holds that
    // one. Otherwise it must have been loaded, have seen each change made through this Lobby, and
    // be younger than SHARED_LIST_AGE, which limits how long changes made elsewhere go unnoticed.
    const bool fresh = version
                           ? cache.version == *version
                           : cache.version >= 0 && cache.seen == cache.changes &&
                                 std::chrono::steady_clock::now() - cache.checked < SHARED_LIST_AGE;
    if (fresh) {
        // Copied under the lock, because a load finishing on another thread may replace the text
        // while done runs.
        std::string rooms = cache.rooms;
        lock.unlock();
        return done(std::move(rooms));
    }
    if (cache.loading) {
        (cache.loadingAt == cache.changes ? cache.waiting : cache.next).push_back(std::move(done));
        return;
    }
    cache.waiting.push_back(std::move(done));
    // loadRooms takes the same mutex, so it must be free before the call.
    lock.unlock();
    loadRooms(gameIndex);
}

void Lobby::loadRooms(int gameIndex) {
    std::int64_t known = 0;
    {
        std::lock_guard lock(_mutex);
        RoomsCache& cache = _lists[gameIndex];
        cache.loading = true;
        // The change count is noted before the store is asked. If it is 4 here and a room is
        // created during the load, the count becomes 5: later requests queue in `next`, and the
        // result is recorded as having seen only 4.
        cache.loadingAt = cache.changes;
        known = cache.version;
    }
    // Passing the known version lets the listing come back without rooms, in which case the cached
    // text stays as it is.
    _store.list(gameIndex, LIST_LIMIT, known, [this, gameIndex](RoomStore::Listing listing) {
        std::vector<RoomsDone> waiting;
        std::optional<std::string> rooms;
        bool again = false;
        {
            std::lock_guard lock(_mutex);
            RoomsCache& cache = _lists[gameIndex];
            cache.loading = false;
            // On any other outcome the cache keeps its old contents and `rooms` stays empty, which
            // tells the waiting callbacks that the load failed.
            if (listing.outcome == Outcome::ok) {
                if (listing.rooms) {
                    std::map<std::int64_t, std::pair<Room, std::string>> entries;
                    std::string text = "[";
                    for (Room& room : *listing.rooms) {
                        auto kept = cache.entries.find(room.id);
                        // Only new or altered rooms are turned into JSON again; the others keep
                        // their stored text.
                        if (kept == cache.entries.end() || !(kept->second.first == room)) {
                            // The text must be made before the room is moved into the cache. With
                            // the replace handler, invalid UTF-8 in a stored room becomes a
                            // replacement character instead of an exception that would cost
                            // everyone the list.
                            std::string entry = listEntry(room).dump(
                                -1, ' ', false, nlohmann::json::error_handler_t::replace);
                            kept = cache.entries
                                       .insert_or_assign(
                                           room.id, std::pair{std::move(room), std::move(entry)})
                                       .first;
                        }
                        // The text starts as "[", so a size above 1 means an entry is already
                        // there: no rooms give "[]", two give "[a,b]".
                        if (text.size() > 1) text += ',';
                        text += kept->second.second;
                        // Moves the map node across without copying. Rooms missing from this
                        // listing stay behind in the old map and are dropped when it is replaced
                        // below.
                        entries.insert(cache.entries.extract(kept));
                    }
                    cache.rooms = std::move(text) + "]";
                    cache.entries = std::move(entries);
                }
                cache.version = listing.version;
                cache.checked = std::chrono::steady_clock::now();
                // The count from the start of the load, not the present one, so a change made
                // meanwhile still leaves the cache stale.
                cache.seen = cache.loadingAt;
                rooms = cache.rooms;
            }
            // Those who asked before a change get this result; those who asked after it move up
            // and cause another load. The moved-from vector is cleared because its contents are
            // unspecified.
            waiting = std::move(cache.waiting);
            cache.waiting = std::move(cache.next);
            cache.next.clear();
            again = !cache.waiting.empty();
        }
        // Run without the lock, since a callback sends a reply and may lead back into code that
        // takes the mutex.
        for (auto& done : waiting)
            done(rooms);
        if (again) loadRooms(gameIndex);
    });
}

namespace {

const ServerResponse& busy() {
    static const ServerResponse answer = errorResponse(503, "busy");
    return answer;
}

// For bodies that already are JSON text, so the cached list is not parsed and written out again.
ServerResponse textResponse(std::string body) {
    return {.status = 200, .body = std::move(body)};
}

}  // namespace

void Lobby::create(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    Room room;
    readRoomFields(in, room);
    if (!in.ok()) return reply(in.refusal());
    const std::int64_t now = _clock();
    room.created = now;
    // Owner, creation time and expiry are set here and not read from the form, so a client cannot
    // choose them through room fields.
    room.owner = identityOf(request.fields);
    room.aliveUntil = now + _lifetime;
    // The reply is captured by copy because the callback may run after this method has returned.
    // The answer uses result.room, the room as the store returned it, not the local one.
    _store.create(room, [this, reply](RoomStore::Result result) {
        if (result.outcome != Outcome::ok) return reply(busy());
        changed(result.room.gameIndex);
        reply(jsonResponse(
            {{"ok", 1}, {"pvp_connect_result", connectResult(result.room)}, {"is_mine", 1}}));
    });
}

void Lobby::connect(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    const int gameIndex = static_cast<int>(in.integer("gamei", 0, 1));
    const std::int64_t id = in.integer("roomid", 0, ID_LIMIT);
    const int listed = static_cast<int>(in.integer("pnum", 0, 3));
    const std::string password = in.text("password", 64, anyText, false);
    if (!in.ok()) return reply(in.refusal());
    // The joiner saw the room with `listed` people in it: anyone else who joined since took a
    // seat the joiner may have counted on, so the store refuses the join and the list goes anew.
    _store.join(
        id, gameIndex, identityOf(request.fields), listed, password, _clock(),
        [this, reply, gameIndex](RoomStore::Result result) {
            if (result.outcome == Outcome::busy) return reply(busy());
            if (result.outcome == Outcome::ok || result.outcome == Outcome::mine) {
                // A creator joining their own room gets the same answer with is_mine set, but no
                // seat was taken, so the list stays valid.
                if (result.outcome == Outcome::ok) changed(gameIndex);
                return reply(jsonResponse({{"ok", 1},
                                           {"pvp_connect_result", connectResult(result.room)},
                                           {"is_mine", result.outcome == Outcome::mine ? 1 : 0}}));
            }
            // Outcomes other than wrong_room are all told as "no_room". Both words are plain
            // literals, so they can be put into the JSON below without escaping.
            const std::string why =
                result.outcome == Outcome::wrong_room ? "wrong_room" : "no_room";
            openRooms(gameIndex, [reply, why](std::optional<std::string> rooms) {
                // The refusal carries the current list so the player can pick again. If that list
                // could not be loaded, "[]" keeps the answer valid JSON, whereas a plain list
                // request is told "busy".
                reply(textResponse(R"({"ok":0,"pvp_connect_result":")" + why + R"(","pvp_rooms":)" +
                                   rooms.value_or("[]") + "}"));
            });
        });
}

void Lobby::list(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    const int gameIndex = static_cast<int>(in.integer("gamei", 0, 1));
    if (!in.ok()) return reply(in.refusal());
    openRooms(gameIndex, [reply](std::optional<std::string> rooms) {
        if (!rooms) return reply(busy());
        reply(textResponse(R"({"ok":1,"pvp_rooms":)" + *rooms + "}"));
    });
}

namespace {

// The answer of a change that carries nothing back.
ServerResponse changeAnswer(Outcome outcome) {
    switch (outcome) {
        case Outcome::ok:
        case Outcome::mine:
            return jsonResponse({{"ok", 1}});
        case Outcome::no_room:
            return errorResponse(404, "no_room");
        case Outcome::not_owner:
            return errorResponse(403, "not_owner");
        case Outcome::not_member:
            return errorResponse(403, "not_member");
        case Outcome::room_changed:
            return errorResponse(400, "room_changed");
        case Outcome::wrong_room:
            return errorResponse(409, "wrong_room");
        case Outcome::busy:
            break;
    }
    return busy();
}

}  // namespace

void Lobby::kill(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    const std::int64_t id = in.integer("room", 0, ID_LIMIT);
    if (!in.ok()) return reply(in.refusal());
    _store.close(id, identityOf(request.fields), [this, reply](RoomStore::Result result) {
        // The request names only a room id; which game's list to mark comes from the room the
        // store returned.
        if (result.outcome == Outcome::ok) changed(result.room.gameIndex);
        reply(changeAnswer(result.outcome));
    });
}

// Only an identity that took a seat gives one back (the creator's leave changes nothing), so a
// stranger cannot reopen a full room for a third joiner.
void Lobby::leave(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    const std::int64_t id = in.integer("room", 0, ID_LIMIT);
    // Checked for its range only; the value itself is not used.
    in.integer("pnum", 0, 3);
    if (!in.ok()) return reply(in.refusal());
    _store.leave(id, identityOf(request.fields), [this, reply](RoomStore::Result result) {
        if (result.outcome == Outcome::ok) changed(result.room.gameIndex);
        reply(changeAnswer(result.outcome));
    });
}

void Lobby::restore(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    Room update;
    // Goes through the same checks as a new room. The owner is not set on `update`: the caller's
    // identity goes to the store as a separate argument.
    readRoomFields(in, update);
    const std::int64_t id = in.integer("roomid", 0, ID_LIMIT);
    if (!in.ok()) return reply(in.refusal());
    // Keeping the room alive never undoes a join the creator has not heard of yet, or a third
    // joiner would be given the same seat; reopening a removed room takes the creator's count.
    update.aliveUntil = _clock() + _lifetime;
    _store.restore(id, update, identityOf(request.fields), [this, reply](RoomStore::Result result) {
        if (result.outcome == Outcome::ok) changed(result.room.gameIndex);
        reply(changeAnswer(result.outcome));
    });
}

void Lobby::stat(const ServerRequest& request, const Reply& reply) {
    Reader in(request.fields);
    // The three numbers must be present and in range, but only the launch itself is counted.
    in.integer("s", 0, ID_LIMIT);
    in.integer("g", 0, ID_LIMIT);
    in.integer("d", 0, ID_LIMIT);
    if (!in.ok()) return reply(in.refusal());
    {
        std::lock_guard lock(_mutex);
        ++_counters["launches"];
    }
    reply(jsonResponse({{"ok", 1}}));
}

}  // namespace trivok::server
