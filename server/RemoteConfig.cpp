/*
 * Fills the built-in JSON configuration with a version and this server's addresses. A base address
 * is chosen first, then each address key becomes that base plus a fixed path, or an empty text
 * without a base. The same host check guards the configured address and the client's Host.
 */
#include "RemoteConfig.hpp"

#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

namespace trivok::embedded {
extern const std::string_view serverConfigJson;
}  // namespace trivok::embedded

namespace trivok::server {
namespace {

bool plainHost(std::string_view text) {
    if (text.empty() || text.size() > 255) return false;
    for (const unsigned char c : text)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-' && c != ':') return false;
    return true;
}

}  // namespace

std::optional<std::string> publicUrlOf(const std::string& text) {
    std::string url = text;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && plainHost(std::string_view(url).substr(scheme.size())))
            return url;
    }
    return std::nullopt;
}

std::string remoteConfiguration(int version, const std::string& publicUrl,
                                const std::string& host) {
    static const nlohmann::json BUILT_IN = nlohmann::json::parse(embedded::serverConfigJson);
    std::string base = publicUrl;
    if (base.empty() && plainHost(host)) base = "http://" + host;
    // Edited as a copy, so the shared parsed original stays unchanged between calls.
    nlohmann::json config = BUILT_IN;
    config["v"] = version;
    for (auto& address : config["platform_mobile_url"])
        address = base.empty() ? "" : base + "/api";
    for (const char* probe : {"mobile_check_internet_url", "mobile_check_internet_static_url"})
        config[probe] = base.empty() ? "" : base + "/health";
    return config.dump();
}

}  // namespace trivok::server
