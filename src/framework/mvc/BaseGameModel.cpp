/*
 * Holds the player's values and the game clock, and lets a save change them only through a table
 * of known keys and ranges. Each profile entry passes the range check and then goes to a virtual
 * setter, so a subclass can take keys this class ignores. Name and avatar are chosen once, stored,
 * and read back by later calls. The clock is worked out from timestamps of the main loop, with no
 * ticking counter.
 */
#include "framework/mvc/BaseGameModel.hpp"

#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/config/MobileConfigVO.hpp"
#include "framework/mobile/Mobile.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/system/SystemManager.hpp"

namespace trivok {

namespace {
constexpr const char* FILE_UINFO = "uinfo";
constexpr const char* DEFAULT_ALIAS = "Player ";

// A whole number within [min, max], or nothing: texts, fractions and out-of-range values are
// refused so a save can never put a model field out of its range.
std::optional<int> profileInteger(const nlohmann::json& value, int min, int max) {
    double number = 0;
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            // Compared as unsigned, because a value above the signed 64-bit range would turn
            // negative if it were read as int64.
            if (u > static_cast<std::uint64_t>(max)) return std::nullopt;
            number = static_cast<double>(u);
        } else {
            number = static_cast<double>(value.get<std::int64_t>());
        }
    } else if (value.is_number_float()) {
        number = value.get<double>();
        if (!std::isfinite(number) || number != std::floor(number)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (number < min || number > max) return std::nullopt;
    return static_cast<int>(number);
}

std::string aliasFromGameService() {
    const auto& mobile = SystemManager::instance()->mobile();
    if (!mobile || !mobile->gameService()) return {};
    return mobile->gameService()->name();
}
}  // namespace

const BaseGameModel::ProfileField BaseGameModel::PROFILE_FIELDS[5] = {
    {"userRating", 0, 100000}, {"userMoney", 0, std::numeric_limits<int>::max()},
    {"userLevel", 0, 100000},  {"userHints", 0, 100000},
    {"energy", 0, 100000},
};

BaseGameModel::BaseGameModel(std::shared_ptr<MobileConfigVO> config)
    : state("global_map"), _config(std::move(config)) {
    setDefault();
}

// Writes _userRating directly, so at construction display_userRating stays NaN and the first
// rating set later is shown without easing.
void BaseGameModel::setDefault() {
    userLevel = 1;
    setUserMoney(1000);
    energy = 5;
    _userRating = 0;
}

bool BaseGameModel::init(Callback<double>) {
    return false;
}

void BaseGameModel::updateModelFromObject(const nlohmann::json& save) {
    if (!save.is_object() || save.empty()) return;
    const std::string profileKey = _config ? _config->userModelProfileFieldName : "user";
    const auto profile = save.find(profileKey);
    if (profile == save.end() || !profile->is_object()) return;
    // A missing or refused entry leaves its field as it was, and the others are still applied.
    for (const ProfileField& field : PROFILE_FIELDS) {
        const auto entry = profile->find(std::string(field.key));
        if (entry == profile->end()) continue;
        if (const auto value = profileInteger(*entry, field.min, field.max)) {
            applyProfileField(field.key, *value);
        }
    }
}

// userHints passes the table but has no branch here, so this base drops it.
void BaseGameModel::applyProfileField(std::string_view key, int value) {
    if (key == "userRating") {
        setUserRating(value);
    } else if (key == "userMoney") {
        setUserMoney(value);
    } else if (key == "userLevel") {
        userLevel = value;
    } else if (key == "energy") {
        energy = value;
    }
}

// From NaN, 1200 sets both values to 1200; a following 1250 leaves 1200 on display and makes 1250
// the rating. The old rating must be read before it is overwritten.
void BaseGameModel::setUserRating(int rating) {
    if (rating == _userRating) return;
    // The first rating shown needs no easing; later ones ease from the old value.
    display_userRating = std::isnan(display_userRating) ? rating : _userRating;
    _userRating = rating;
}

std::string BaseGameModel::myAliasName() {
    if (std::string stored = SharedObjectModel::getText(FILE_UINFO, "aliasName"); !stored.empty()) {
        return stored;
    }
    std::string name = aliasFromGameService();
    // Padded to three digits: 7 gives "Player 007".
    if (name.empty())
        name = fmt::format("{}{:03}", DEFAULT_ALIAS, Loop::main().random().between(1, 999));
    SharedObjectModel::setSetting(FILE_UINFO, "aliasName", name);
    return name;
}

std::string BaseGameModel::myPhotoUrl() {
    if (std::string stored = SharedObjectModel::getText(FILE_UINFO, "avaurl"); !stored.empty()) {
        return stored;
    }
    const double r = Loop::main().random().next();
    const std::string url = r < 0.33 ? "embed:frog1" : r < 0.66 ? "embed:frog2" : "embed:frog3";
    SharedObjectModel::setSetting(FILE_UINFO, "avaurl", url);
    return url;
}

void BaseGameModel::gameSessionStarted(int offsetSeconds) {
    _paused = false;
    _pauseTotal = 0;
    _sessionEnd = -1;
    // An offset moves the start into the past: with 30, the duration reads 30 at once.
    _sessionStart = Loop::main().now() - static_cast<Millis>(offsetSeconds) * 1000;
}

void BaseGameModel::gameSessionPause(bool paused) {
    // A repeated pause must not move _pauseStart, nor a repeated resume add the same span twice.
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _pauseStart = Loop::main().now();
    } else {
        _pauseTotal += Loop::main().now() - _pauseStart;
    }
}

void BaseGameModel::gameSessionEnded() {
    if (_sessionStart) _sessionEnd = Loop::main().now();
}

// Started at 10000 ms, paused from 15000 to 18000 and read at 22500, this gives 22500 - 10000 -
// 3000 = 9500, so 9 seconds. A pause still open is not yet in _pauseTotal, hence the extra
// subtraction.
int BaseGameModel::gameTimeDuration() const {
    if (!_sessionStart) return 0;
    const Millis now = Loop::main().now();
    Millis played = (_sessionEnd >= 0 ? _sessionEnd : now) - *_sessionStart - _pauseTotal;
    if (_paused) played -= now - _pauseStart;
    return static_cast<int>(played / 1000);
}

}  // namespace trivok
