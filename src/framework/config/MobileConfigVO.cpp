/*
 * Reads settings of the configuration JSON as text. getConfigJSONSetting does the lookup; the
 * getters after it build a path and choose what a missing setting yields: none for the store link,
 * 0 for the adweb type and empty text for the rest.
 */
#include "framework/config/MobileConfigVO.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

namespace trivok {

namespace {
// A string is taken out bare, since dump would put quotes round it. A JSON null that is present
// becomes the text null, not the fallback.
std::string textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump();  // numbers in decimal, true and false, records as JSON
}
}  // namespace

std::optional<std::string> MobileConfigVO::getConfigJSONSetting(
    std::string_view path, std::optional<std::string> fallback) const {
    if (path.empty()) return fallback;
    // An override must match the whole path: one for "a" does not affect "a.b". It works even with
    // no JSON loaded.
    if (const auto it = settingOverrides.find(path); it != settingOverrides.end())
        return it->second;
    const nlohmann::json* source = nullptr;
    // A remote copy that is not a JSON object is passed over for the embedded one.
    if (configJSON && configJSON->is_object()) {
        source = configJSON.get();
    } else if (configJSONLocal) {
        source = configJSONLocal.get();
    }
    if (source == nullptr) return fallback;
    std::size_t start = 0;
    // For "a.bc" the first pass takes "a" and sets start to 2; the second finds no dot, takes "bc"
    // and sets start to 5, past the size of 4, which ends the loop.
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string_view key = path.substr(start, dot - start);
        if (!source->is_object()) return fallback;
        const auto found = source->find(key);
        if (found == source->end()) return fallback;
        source = &*found;
        start = dot + 1;
    }
    return textOf(*source);
}

std::optional<std::string> MobileConfigVO::getSocialMobileStoreLink() const {
    const std::string_view store = platform == Platform::AMAZON || platform == Platform::IOS
                                       ? std::string_view(platform)
                                       : Platform::ANDROID;
    return getConfigJSONSetting("mobile_store_links." + std::string(store));
}

std::string MobileConfigVO::getSocialApplicationIDFor(std::string_view network) const {
    // The fallback ensures that the optional holds text, which the dereference needs; the getters
    // below rely on this too.
    return *getConfigJSONSetting("mobile_social_app_id." + std::string(network), "");
}

std::string MobileConfigVO::getAuthorizationUriFor(std::string_view network) const {
    return *getConfigJSONSetting("mobile_social_auth_url." + std::string(network), "");
}

std::string MobileConfigVO::getRedirectUriFor(std::string_view network) const {
    return *getConfigJSONSetting("mobile_social_auth_callback_url." + std::string(network), "");
}

// No network's address is built in: without a configured one the client stays off.
std::string MobileConfigVO::getApiUriFor(std::string_view network) const {
    return *getConfigJSONSetting("mobile_social_api_url." + std::string(network), "");
}

std::string MobileConfigVO::getAdmobId() const {
    return *getConfigJSONSetting("admob_id", "");
}

std::string MobileConfigVO::getAdwebId() const {
    return *getConfigJSONSetting("adweb_id", "");
}

int MobileConfigVO::getAdwebType() const {
    const std::string text = *getConfigJSONSetting("adweb_type", "0");
    int value = 0;
    // Reads leading digits and never throws: "12px" gives 12, while "abc" or a number too large
    // for int leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace trivok
