/*
 * Runs one seat's chess clock and turns the seat into JSON and back. Nothing ticks here: the clock
 * stores the seconds left at an anchor time and works out the present value from the loop's clock
 * at each reading. moveStart sets the anchor, movePause gathers held time, and moveComplete folds
 * the result back into the stored seconds. The save record extends the short server form, so both
 * readers share readShortForm, and neither keeps anything until every field has passed.
 */
#include "model/vo/PlayerInfo.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/core/lang/LanguageManager.hpp"
#include "framework/utils/DateUtil.hpp"
#include "model/vo/RecordFields.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/numbers/Numbers.hpp"

namespace trivok {

namespace {
std::int64_t now() {
    return Loop::main().now();
}

// A null reads back as an absent text, so an unset field survives a round trip.
nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

bool isSeatColour(int colour) {
    return colour == ChessCodes::COLOR_WHITE || colour == ChessCodes::COLOR_BLACK ||
           colour == ChessCodes::COLOR_RED;
}
}  // namespace

std::string PlayerInfo::colourName(Colour colour) {
    switch (colour) {
        case ChessCodes::COLOR_WHITE:
            return LanguageManager::get("color_white");
        case ChessCodes::COLOR_RED:
            return LanguageManager::get("color_red");
        // Any other value, such as the colour 0 of a listed creator, gets the name of black.
        default:
            return LanguageManager::get("color_black");
    }
}

std::shared_ptr<PlayerInfo> PlayerInfo::createItemFromServerDataShort(const nlohmann::json& data) {
    if (!data.is_object()) return nullptr;
    auto seat = std::make_shared<PlayerInfo>(0, false, false);
    if (!seat->readShortForm(data)) return nullptr;
    seat->isPVPRoomCreator = true;
    seat->_aiDifficult = 0;
    return seat;
}

// Reads into locals first, so a bad field leaves the seat untouched. Missing fields pass: an empty
// object gives rating 0 and no identity.
bool PlayerInfo::readShortForm(const nlohmann::json& data) {
    int rating = 0;
    std::optional<std::string> image, platform, uid, name;
    // The final true lets the rating also arrive as text, such as "1200".
    const bool ok = record::readInt(data, "cr", -RATING_LIMIT, RATING_LIMIT, rating, true) &&
                    record::readText(data, "cu", image) && record::readText(data, "cp", platform) &&
                    record::readText(data, "cd", uid) && record::readText(data, "cn", name);
    if (!ok) return false;
    pvpRating = rating;
    pvpImageURL = std::move(image);
    pvpPlatform = std::move(platform);
    pvpUid = std::move(uid);
    pvpName = std::move(name);
    return true;
}

void PlayerInfo::addToObjectServerFields(nlohmann::json* fields) const {
    if (!fields) return;
    (*fields)["cr"] = pvpRating;
    (*fields)["cu"] = textOrNull(pvpImageURL);
    (*fields)["cp"] = textOrNull(pvpPlatform);
    (*fields)["cd"] = textOrNull(pvpUid);
    (*fields)["cn"] = textOrNull(pvpName);
}

void PlayerInfo::reset() {
    _timeSecondsRemain = -1;
    _timeIsMoving = false;
    _timeIsPaused = false;
    _timePauseLengthMs = 0;
    place = 0;
    gameEndRating = 0;
    gameEndRatingDelta = 0;
    isPlayerAlive = true;
    pvpIsOnline = true;
}

// Any negative value becomes -1, the mark for no clock. The anchor moves too, so time already
// spent is not charged against the new value.
void PlayerInfo::setTimeSecondsRemain(int seconds) {
    _timeSecondsRemain = seconds < 0 ? -1 : seconds;
    _timeThinkBegin = now();
}

void PlayerInfo::moveStart() {
    _timeIsMoving = true;
    _timeThinkBegin = now();
    _timePauseLengthMs = 0;
    // A hold carried over from before the turn counts from the turn's start.
    if (_timeIsPaused) _timePauseBegin = _timeThinkBegin;
}

void PlayerInfo::movePause(bool paused) {
    // Without this check a second hold would move the hold's beginning forward and lose the time
    // already held.
    if (paused == _timeIsPaused) return;
    _timeIsPaused = paused;
    if (paused) {
        _timePauseBegin = now();
    } else {
        _timePauseLengthMs += now() - _timePauseBegin;
    }
}

void PlayerInfo::moveComplete() {
    // Must come before the flags are cleared: secondsLeft needs them to subtract the time spent
    // and to leave out a hold still on.
    _timeSecondsRemain = secondsLeft();
    _timeIsMoving = false;
    _timeIsPaused = false;
    _timePauseLengthMs = 0;
}

// With 60 s stored, 20 s since the anchor and 5 s of that held, 15 s are spent and 45 are left.
double PlayerInfo::secondsLeft() const {
    if (_timeSecondsRemain < 0) return -1;
    if (!_timeIsMoving) return _timeSecondsRemain;
    const std::int64_t t = now();
    std::int64_t held = _timePauseLengthMs;
    if (_timeIsPaused) held += t - _timePauseBegin;
    const double spentMs = double(t - _timeThinkBegin - held);
    return std::max(0.0, (_timeSecondsRemain * 1000.0 - spentMs) / 1000.0);
}

int PlayerInfo::timeSecondsRemainsInt() const {
    const double left = secondsLeft();
    return left < 0 ? -1 : nearestInt(left);
}

std::optional<std::int64_t> PlayerInfo::msUntilTextChanges() const {
    if (!_timeIsMoving || _timeIsPaused) return std::nullopt;
    const double left = secondsLeft();
    const int shown = left < 0 ? -1 : nearestInt(left);
    // Covers both no clock (-1) and a clock that already shows zero, which has no later text to
    // wait for.
    if (shown <= 0) return std::nullopt;
    // The text shows one second less once the time left falls below shown - 0.5 s.
    const double beyond = left * 1000.0 - (shown * 1000.0 - 500.0);
    // Exactly half still rounds up, so the wait must go just past it. With 10.25 s left the text
    // shows 10, beyond is 750 and the wait is 751 ms, when 9.499 s shows as 9.
    return static_cast<std::int64_t>(std::floor(beyond)) + 1;
}

std::optional<std::string> PlayerInfo::timeSecondsRemainsString() const {
    const int left = timeSecondsRemainsInt();
    if (left < 0) return std::nullopt;
    return DateUtil::getTimeStringHMSBySeconds(left);
}

nlohmann::json PlayerInfo::serailizeForSharedObject() const {
    // An unset strength is written as null because JSON has no NaN. The time is saved in rounded
    // whole seconds, so a running clock loses its fraction, and neither the turn nor a hold is
    // saved.
    nlohmann::json seat = {
        {"m", isMe},
        {"a", _isAI},
        {"c", color},
        {"ad", std::isnan(_aiDifficult) ? nlohmann::json() : nlohmann::json(_aiDifficult)},
        {"t", timeSecondsRemainsInt()},
        {"p", place},
        {"er", gameEndRating},
        {"erd", gameEndRatingDelta},
        {"al", isPlayerAlive},
    };
    addToObjectServerFields(&seat);
    return seat;
}

bool PlayerInfo::deSerailizeFromSharedObject(const nlohmann::json& record) {
    if (!record.is_object()) return false;
    // A fresh seat takes the fields, so on success the assignment below also resets what the
    // record does not carry: the creator mark, the online state and any running turn.
    PlayerInfo read(0, false, false);
    bool ok = read.readShortForm(record) && record::readFlag(record, "m", read.isMe) &&
              record::readFlag(record, "a", read._isAI) &&
              record::readInt(record, "c", 0, ChessCodes::COLOR_RED, read.color) &&
              isSeatColour(read.color) && record::readReal(record, "ad", 0, 1, read._aiDifficult) &&
              record::readInt(record, "p", 0, 2, read.place) &&
              record::readInt(record, "er", -RATING_LIMIT, RATING_LIMIT, read.gameEndRating) &&
              record::readInt(record, "erd", -RATING_LIMIT, RATING_LIMIT, read.gameEndRatingDelta);
    int seconds = -1;
    ok = ok && record::readInt(record, "t", -1, CLOCK_LIMIT_SECONDS, seconds);
    // An absent "alive" is a seat still in the game.
    read.isPlayerAlive = true;
    ok = ok && (!record.contains("al") || record::readFlag(record, "al", read.isPlayerAlive));
    if (!ok) return false;
    *this = read;
    // Comes after the assignment, which would otherwise overwrite the restored time and its
    // anchor.
    setTimeSecondsRemain(seconds);
    return true;
}

}  // namespace trivok
