/*
 * Keeps a copy of the remote configuration in local storage and refreshes it once its expiry time
 * has passed. update skips the network when nothing is due; otherwise it asks for the version file
 * if a usable copy is cached, or for the whole configuration if not. onAnswer handles both
 * replies, and a higher remote version leads on to the full download. These paths end in finish,
 * which calls the callback given to update, and a failed or refused download leaves the cached
 * copy as it was. The caller then reads the result with localConfig, which is empty when nothing
 * was ever stored.
 */
#include "framework/core/net/ServerConfigManager.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/gameServer/GameServerRequest.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/Timestamp.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

#include <functional>

namespace trivok {

namespace {
constexpr const char* FILE_CONFIG = "config";
constexpr const char* KEY_EXPIRES = "exp";
constexpr const char* KEY_CONFIG = "config";
constexpr const char* KEY_VERSION = "v";

std::shared_ptr<ServerConfigManager>& slot() {
    static std::shared_ptr<ServerConfigManager> manager;
    return manager;
}

// A version read as an integer: a whole number, or a text holding one ("6").
std::optional<int> readVersion(const nlohmann::json& v) {
    // Checked before the signed case because the JSON library also reports unsigned numbers as
    // integers, and a value above the signed 64-bit range would change when read as signed.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t(std::numeric_limits<int>::max())) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
        return std::nullopt;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The bound keeps the cast within int, and the fraction is cut off: 6.9 reads as 6.
        // Infinities and NaN are refused.
        if (std::isfinite(d) && std::abs(d) < 1e9) return static_cast<int>(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        // stoi throws on text without a leading number or beyond int, which ends as no version. It
        // also stops quietly at the first other character, hence the length check: "6" gives 6,
        // "6a" gives nothing.
        try {
            std::size_t used = 0;
            const int value = std::stoi(text, &used);
            if (used == text.size()) return value;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}
}  // namespace

std::shared_ptr<ServerConfigManager> ServerConfigManager::instance() {
    if (!slot()) slot() = std::make_shared<ServerConfigManager>();
    return slot();
}

void ServerConfigManager::resetInstance() {
    slot().reset();
}

// Used for the version file and for the configuration itself, as both carry "v". {"v":"6"} gives 6
// and {"v":0} gives 0; a negative, unreadable or missing version, or a reply that is not an
// object, gives nothing.
std::optional<int> ServerConfigManager::acceptedVersion(const nlohmann::json& remote) {
    // The key must be known to exist, since [] on a const object with a missing key is undefined.
    if (!remote.is_object() || !remote.contains(KEY_VERSION)) return std::nullopt;
    const std::optional<int> version = readVersion(remote[KEY_VERSION]);
    if (!version || *version < 0) return std::nullopt;
    return version;
}

std::optional<nlohmann::json> ServerConfigManager::localConfig() const {
    const nlohmann::json cached = SharedObjectModel::getSetting(FILE_CONFIG, KEY_CONFIG, nullptr);
    // A missing entry and a stored null read alike: there is no cached copy.
    if (cached.is_null()) return std::nullopt;
    return cached;
}

std::optional<int> ServerConfigManager::cachedVersion() const {
    // A version number without its configuration is worthless, so it reads as none and update
    // downloads the configuration directly.
    if (!localConfig()) return std::nullopt;
    return readVersion(SharedObjectModel::getSetting(FILE_CONFIG, KEY_VERSION, nullptr));
}

void ServerConfigManager::update(Callback<> done) {
    _done = std::move(done);
    const double expires = SharedObjectModel::getNumber(FILE_CONFIG, KEY_EXPIRES, 0);
    const double nowSeconds = static_cast<double>(Timestamp::localTime());
    // Checked before anything is sent, because fetch and onAnswer use _config without testing it.
    const bool configured = _config && !_config->remoteConfigUrl.empty();
    // A copy expiring at 1000 is kept at 999 and checked again at 1000. With no stored expiry the
    // default 0 makes the check due at once.
    if (!configured || !NetworkCheckerService::getInstance()->hasInternet() ||
        nowSeconds < expires) {
        // Through the loop, so the caller never hears back inside its own call.
        Loop::main().setTimeout(0, Callback<>(shared_from_this(), &ServerConfigManager::finish));
        return;
    }
    fetch(cachedVersion() ? Fetch::Version : Fetch::Config);
}

void ServerConfigManager::fetch(Fetch what) {
    // The random query keeps caches between us and the server from answering.
    const std::string url = _config->remoteConfigUrl +
                            (what == Fetch::Version ? ".ver?" : ".json?") +
                            std::to_string(Loop::main().random().between(1, 9999));
    _request = GameServerRequest::create(
        url, std::nullopt,
        GameServerRequest::Handler(shared_from_this(),
                                   [what](ServerConfigManager& self, GameServerRequest& request) {
                                       self.onAnswer(what, request);
                                   }));
    // A failed download never sends the internet checker offline.
    _request->doSupportNetworkChecker = false;
    // onAnswer drops _request, so this copy keeps the request alive if the completion runs within
    // load.
    const auto request = _request;
    request->load(true);
}

void ServerConfigManager::onAnswer(Fetch what, GameServerRequest& request) {
    const nlohmann::json parsed = request.responseJSON;
    // Released before fetch may set the next one. The request stays readable here because its
    // complete method holds it during the call.
    _request.reset();
    // A successful answer that is plain text or empty has null JSON, so it counts as a failure
    // here. The expiry is not moved, so the next update may try again.
    if (!request.isSuccess || parsed.is_null()) {
        Log::warn("ServerConfigManager :: onAnswer :: failed, keeping the cached copy");
        finish();
        return;
    }
    const double nowSeconds = static_cast<double>(Timestamp::localTime());
    if (what == Fetch::Version) {
        const std::optional<int> remote = acceptedVersion(parsed);
        if (!remote) {
            Log::warn("ServerConfigManager :: onAnswer :: unreadable version file");
            finish();
            return;
        }
        // Moved before the versions are compared, so an unchanged version also postpones the next
        // check: at 1000 with a lifetime of 600 it becomes 1600.
        SharedObjectModel::setSetting(FILE_CONFIG, KEY_EXPIRES,
                                      nowSeconds + _config->remoteConfigExpires);
        const std::optional<int> cached = cachedVersion();
        // Equal or lower versions keep the cache: with 6 stored, 6 finishes here and 7 starts the
        // download.
        if (!cached || *remote > *cached) {
            fetch(Fetch::Config);
            return;
        }
        finish();
        return;
    }
    const std::optional<int> version = acceptedVersion(parsed);
    // The version stored below comes from the configuration itself, not from the version file read
    // before it.
    if (!version || !addressesAreWeb(parsed)) {
        Log::warn("ServerConfigManager :: onAnswer :: not a configuration object, ignored");
        finish();
        return;
    }
    // Configuration and version are set together before the flush, so that cachedVersion later
    // compares the number belonging to this copy.
    SharedObjectModel::setSetting(FILE_CONFIG, KEY_CONFIG, parsed);
    SharedObjectModel::setSetting(FILE_CONFIG, KEY_VERSION, *version);
    SharedObjectModel::flushData(FILE_CONFIG);
    // Reaches the disk with the next write of the file.
    SharedObjectModel::setSetting(FILE_CONFIG, KEY_EXPIRES,
                                  nowSeconds + _config->remoteConfigExpires);
    finish();
}

// Walks nested objects with a flag that, once set by an address key, holds for everything below
// it: in {"shop_links":{"a":"file:x"}} the key "a" is no address name, yet its text is refused.
// The walker is a std::function so that it can call itself.
bool ServerConfigManager::addressesAreWeb(const nlohmann::json& remote) {
    // Every address the game would send to or open: empty, or http(s).
    const std::function<bool(const nlohmann::json&, bool)> walk =
        [&walk](const nlohmann::json& node, bool address) {
            if (node.is_object()) {
                for (const auto& [key, value] : node.items()) {
                    const bool isAddress =
                        address || key.ends_with("_url") || key.ends_with("_links");
                    if (!walk(value, isAddress)) return false;
                }
                return true;
            }
            if (!address || !node.is_string()) return true;
            const std::string& text = node.get_ref<const std::string&>();
            return text.empty() || text.starts_with("http://") || text.starts_with("https://");
        };
    return walk(remote, false);
}

void ServerConfigManager::finish() {
    // Exactly once per update.
    const Callback<> done = std::exchange(_done, Callback<>());
    // _done is already empty here, so the callback may call update again without its new callback
    // being lost.
    done();
}

}  // namespace trivok
