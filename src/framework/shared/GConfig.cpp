/*
 * Builds the run's configuration record and answers the questions that depend on it or on the
 * program's name. Until onAppStarted() has run, config is null, and getADBannerID() then falls
 * back to the default unit. The development answer does not use the record: isDev() works it out
 * from the name once and keeps it until the name is set again.
 */
#include "framework/shared/GConfig.hpp"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "framework/shared/EmbedAlways.hpp"

namespace trivok {

namespace {
std::string g_applicationName = "Trivok";
std::optional<bool> g_isDev;
}  // namespace

void GConfig::onAppStarted() {
    auto record = std::make_shared<MobileConfigVO>();
    record->appCodeName = "Trivok";
    record->frameRate = 60;
    record->WIDTH = 620;
    record->HEIGHT = 830;
    record->displayAntiAliasing = 4;
    record->androidAppID = "com.vantrel8.trivok";
    record->appleAppID = "0";
    record->isInternational = true;
    record->isMobile = true;
    record->gameServiceAutologin = false;
    record->isGameServerEncodeBase64 = false;
    record->gameServerFailRequestRetries = 1;
    record->gameServerRequestTimeout = 6000;
    record->userModelProfileFieldName = "user";
    record->platform = std::string(Platform::ANDROID);
    record->languagesInGame = {"en", "ru"};
    // parse() throws on malformed JSON, and config is assigned only after it, so a half-filled
    // record is never published.
    record->configJSONLocal =
        std::make_shared<const nlohmann::json>(nlohmann::json::parse(embedded::configJson));
    config = std::move(record);
}

void GConfig::setApplicationName(std::string name) {
    g_applicationName = std::move(name);
    g_isDev.reset();
}

bool GConfig::isDevName(std::string_view name) {
    // Starting at 1 guarantees a character before the match, so a leading "dev" does not count. In
    // "Trivok-Dev" the match is at i = 7: name[6] is '-' and 7 + 3 equals the size, 10.
    for (std::size_t i = 1; i + 3 <= name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i - 1]);
        if (std::isalnum(c) != 0 || c == '_') continue;  // bytes of other letters count
        const std::string_view next = name.substr(i, 3);
        const auto lower = [](char ch) { return static_cast<char>(std::tolower(ch)); };
        if (lower(next[0]) == 'd' && lower(next[1]) == 'e' && lower(next[2]) == 'v') return true;
    }
    return false;
}

bool GConfig::isDev() {
    if (!g_isDev) g_isDev = !g_applicationName.empty() && isDevName(g_applicationName);
    return *g_isDev;
}

std::string GConfig::getADBannerID() {
    std::string id = config ? config->getAdmobId() : std::string();
    return id.empty() ? std::string(DEFAULT_BANNER_ID) : id;
}

std::array<int, 2> GConfig::aiRatingRangeFor(int gameIndex) {
    // Index 1 reads entries 2 and 3, giving {1000, 1800}; every other index, negative ones
    // included, gives {1500, 2000}.
    const auto at = static_cast<std::size_t>(gameIndex == 1 ? 2 : 0);  // two forms of game
    return {aiRatingsRange.at(at), aiRatingsRange.at(at + 1)};
}

}  // namespace trivok
