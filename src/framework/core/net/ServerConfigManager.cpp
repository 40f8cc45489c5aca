#include "framework/core/net/ServerConfigManager.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/debug/Log.hpp"
#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "platform/loop/Loop.hpp"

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
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::abs(d) < 1e9) return static_cast<int>(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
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

std::optional<int> ServerConfigManager::acceptedVersion(const nlohmann::json& remote) {
    if (!remote.is_object() || !remote.contains(KEY_VERSION)) return std::nullopt;
    return readVersion(remote[KEY_VERSION]);
}

std::optional<nlohmann::json> ServerConfigManager::localConfig() const {
    const nlohmann::json cached = SharedObjectModel::getSetting(FILE_CONFIG, KEY_CONFIG, nullptr);
    if (cached.is_null()) return std::nullopt;
    return cached;
}

std::optional<int> ServerConfigManager::cachedVersion() const {
    if (!localConfig()) return std::nullopt;
    return readVersion(SharedObjectModel::getSetting(FILE_CONFIG, KEY_VERSION, nullptr));
}

void ServerConfigManager::update(Callback<> done) {
    _done = std::move(done);
    const double expires = SharedObjectModel::getSetting(FILE_CONFIG, KEY_EXPIRES, 0).get<double>();
    const double nowSeconds = static_cast<double>(Loop::main().utcMillis()) / 1000.0;
    const bool configured = _config && !_config->remoteConfigUrl.empty();
    if (!configured || !NetworkCheckerService::getInstance()->hasInternet() ||
        expires > nowSeconds) {
        // Through the loop, so the caller never hears back inside its own call.
        Loop::main().setTimeout(0, Callback<>(shared_from_this(), &ServerConfigManager::finish));
        return;
    }
    fetch(cachedVersion() ? Fetch::Version : Fetch::Config);
}

void ServerConfigManager::fetch(Fetch what) {
    HttpRequest request;
    // The random query keeps caches between us and the server from answering.
    request.url = _config->remoteConfigUrl + (what == Fetch::Version ? ".ver?" : ".json?") +
                  std::to_string(Loop::main().random().between(1, 9999));
    request.timeoutMs = _config->gameServerRequestTimeout;
    HttpClient::instance().send(
        request, Callback<const HttpResponse&>(
                     shared_from_this(), [what](ServerConfigManager& self, const HttpResponse& r) {
                         self.onAnswer(what, r);
                     }));
}

void ServerConfigManager::onAnswer(Fetch what, const HttpResponse& response) {
    if (!response.ok()) {
        Log::warn("ServerConfigManager :: onAnswer :: failed, keeping the cached copy:",
                  response.error.empty() ? std::to_string(response.status) : response.error);
        finish();
        return;
    }
    const nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
    const double nowSeconds = static_cast<double>(Loop::main().utcMillis()) / 1000.0;
    if (what == Fetch::Version) {
        // The version file holds the number alone, or an object with "v".
        std::optional<int> remote =
            parsed.is_object() ? acceptedVersion(parsed)
                               : (parsed.is_discarded() ? std::nullopt : readVersion(parsed));
        if (!remote) {
            Log::warn("ServerConfigManager :: onAnswer :: unreadable version file");
            finish();
            return;
        }
        SharedObjectModel::setSetting(FILE_CONFIG, KEY_EXPIRES,
                                      nowSeconds + _config->remoteConfigExpires);
        const std::optional<int> cached = cachedVersion();
        if (!cached || *remote > *cached) {
            fetch(Fetch::Config);
            return;
        }
        SharedObjectModel::flushData(FILE_CONFIG);
        finish();
        return;
    }
    const std::optional<int> version = acceptedVersion(parsed);
    if (parsed.is_discarded() || !version) {
        Log::warn("ServerConfigManager :: onAnswer :: not a configuration object, ignored");
        finish();
        return;
    }
    SharedObjectModel::setSetting(FILE_CONFIG, KEY_EXPIRES,
                                  nowSeconds + _config->remoteConfigExpires);
    const std::optional<int> cached = cachedVersion();
    if (!cached || *version > *cached) {
        SharedObjectModel::setSetting(FILE_CONFIG, KEY_CONFIG, parsed);
        SharedObjectModel::setSetting(FILE_CONFIG, KEY_VERSION, *version);
    }
    SharedObjectModel::flushData(FILE_CONFIG);
    finish();
}

void ServerConfigManager::finish() {
    // Exactly once per update.
    const Callback<> done = std::exchange(_done, Callback<>());
    done();
}

}  // namespace trivok
