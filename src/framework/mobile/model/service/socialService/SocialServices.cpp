/*
 * Supplies what differs between the three browser networks: their sign-in addresses, the names
 * their redirects use and the way a call is authenticated. Sign-in results flow into calls: the
 * base stores the token and user id, OK also keeps a key from the redirect, and call adds or signs
 * with them before handing the request to load. MM puts one more HTTP request between the redirect
 * and the end of the sign-in. A call lacking its configuration goes to refuse and never enters the
 * queue.
 */
#include "framework/mobile/model/service/socialService/SocialServices.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/UrlCoding.hpp"

namespace trivok {

namespace {
// The search resumes after the inserted text, so a replacement containing `from` does not loop:
// "aa" with "a" replaced by "ab" gives "abab". `from` must not be empty, as an empty text matches
// everywhere.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The redirect goes in last, so a placeholder inside it is not expanded. It is inserted as given;
// escaping is up to the caller.
std::string authorizationPage(const MobileConfigVO& config, std::string_view network,
                              std::string_view redirect) {
    std::string page = config.getAuthorizationUriFor(network);
    page = replaceAll(page, "%APP_ID%", config.getSocialApplicationIDFor(network));
    return replaceAll(page, "%REDIRECT_URL%", redirect);
}

// An error callback answered on the loop's next turn, as any call would be.
void refuse(const std::shared_ptr<BaseSocialService>& owner, SocialCallback onError) {
    Loop::main().setTimeout(0, Callback<>(owner, [onError] { onError(SocialAnswer{}); }));
}
}  // namespace

// Whole pairs are sorted, not names, so the map's own order is not enough. For a=2 and a1=3 the
// map puts "a" first, but "1" sorts before "=", and the result is "a1=3a=2".
std::string sortedSignatureText(const SocialParams& variables) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : variables)
        pairs.push_back(name + "=" + value);
    std::sort(pairs.begin(), pairs.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                // char may be signed; without the casts, bytes of non-ASCII text could sort before
                // ASCII and change the signature.
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    std::string joined;
    for (const std::string& pair : pairs)
        joined += pair;
    return joined;
}

// ---- VK

std::string VKSocialService::redirectUri() const {
    return _config->getRedirectUriFor("vk");
}

std::string VKSocialService::authorizationUri() const {
    return authorizationPage(*_config, "vk", redirectUri());
}

void VKSocialService::call(const std::string& method, const SocialParams& params,
                           SocialCallback onComplete, SocialCallback onError) {
    const std::string api = _config->getApiUriFor("vk");
    if (api.empty()) {
        Log::error("VKSocialService :: call :: no address for the network");
        refuse(shared_from_this(), std::move(onError));
        return;
    }
    Log::info("VKSocialService :: call :: " + method);
    SocialParams variables = params;
    // Replaces any token the caller put in params.
    variables[ACCESS_TOKEN] = _accessToken;
    // The method is appended directly, so a separator before it has to come from the configured
    // address.
    load(api + method, variables, std::move(onComplete), std::move(onError));
}

// ---- MM

std::string MMSocialService::redirectUri() const {
    // This is where the browser lands. The address under getRedirectUriFor("mm") is a different
    // one, used for the token exchange.
    return *_config->getConfigJSONSetting("mobile_social_auth_success_url.mm", "");
}

std::string MMSocialService::authorizationUri() const {
    // Escaped so that its own "?" and "&" cannot be read as part of the page's address.
    return authorizationPage(*_config, "mm", UrlCoding::encodeComponent(redirectUri()));
}

RedirectWatcher::Rule MMSocialService::redirectRule() const {
    return {.tokenName = ACCESS_TOKEN, .userIdName = "x_mailru_vid", .tokenDecides = false};
}

// The sign-in is still running during the exchange, so the time-out or a closed browser can end it
// first; the exchange's answer then finds endSignIn already done.
void MMSocialService::competeAuthorization() {
    HttpRequest request;
    request.url = replaceAll(_config->getRedirectUriFor("mm"), "%ACCESS_TOKEN%",
                             UrlCoding::encodeComponent(_accessToken));
    if (!UrlCoding::split(request.url)) {
        Log::warn("MMSocialService :: competeAuthorization :: no token exchange address");
        endSignIn(false);
        return;
    }
    HttpClient::instance().send(
        request, Callback<const HttpResponse&>(
                     shared_from_this(), [](BaseSocialService& s, const HttpResponse& response) {
                         static_cast<MMSocialService&>(s).onTokenExchanged(response);
                     }));
}

// A good status is not enough: the body must parse as JSON, and an object with an "error" member
// is a refusal.
void MMSocialService::onTokenExchanged(const HttpResponse& response) {
    const nlohmann::json answer = JsonRead::parse(response.body);
    const bool ok = response.error.empty() && response.status > 0 && response.status < 400 &&
                    !answer.is_discarded() && !(answer.is_object() && answer.contains("error"));
    if (!ok) Log::warn("MMSocialService :: onTokenExchanged :: refused");
    endSignIn(ok);
}

void MMSocialService::call(const std::string& method, const SocialParams& params,
                           SocialCallback onComplete, SocialCallback onError) {
    const std::string api = _config->getApiUriFor("mm");
    if (_config->socialMailruSecretKey.empty() || api.empty()) {
        Log::error("MMSocialService :: call :: config.socMailruSecretKey is not set!");
        refuse(shared_from_this(), std::move(onError));
        return;
    }
    Log::info("MMSocialService :: call :: " + method);
    SocialParams variables = params;
    variables["app_id"] = _config->getSocialApplicationIDFor("mm");
    variables["method"] = method;
    variables["session_key"] = _accessToken;
    // Computed once all other variables are in, since a variable added later would go unsigned.
    // The raw values are signed; load encodes them for the address afterwards. The secret key
    // enters only the hash, not the request.
    variables["sig"] =
        crypto::md5Hex(_userId + sortedSignatureText(variables) + _config->socialMailruSecretKey);
    load(api, variables, std::move(onComplete), std::move(onError));
}

// ---- OK

std::string OKSocialService::redirectUri() const {
    return _config->getRedirectUriFor("ok");
}

std::string OKSocialService::authorizationUri() const {
    return authorizationPage(*_config, "ok", redirectUri());
}

RedirectWatcher::Rule OKSocialService::redirectRule() const {
    // The token decides here, so reaching the redirect address without one lets the browser go on.
    return {.tokenName = ACCESS_TOKEN, .userIdName = "uid", .tokenDecides = true};
}

void OKSocialService::fillData(const std::map<std::string, std::string>& variables) {
    const auto key = variables.find("auth_key");
    // A redirect without the key empties the field, so one from an earlier sign-in is not reused.
    _authorizationKey = key == variables.end() ? std::string() : key->second;
}

void OKSocialService::call(const std::string& method, const SocialParams& params,
                           SocialCallback onComplete, SocialCallback onError) {
    const std::string api = _config->getApiUriFor("ok");
    if (_config->socialOKSecretKey.empty() || api.empty()) {
        Log::error("OKSocialService :: call :: config.socOKSecretKey is not set!");
        refuse(shared_from_this(), std::move(onError));
        return;
    }
    Log::info("OKSocialService :: call :: " + method);
    SocialParams variables = params;
    variables["application_key"] = _config->socialOKSecretKey;
    variables["method"] = method;
    variables["format"] = "JSON";
    // The signature ends with the key the redirect delivered, so it depends on fillData having
    // run; the configured key is sent as application_key and is signed as one of the variables.
    variables["sig"] = crypto::md5Hex(sortedSignatureText(variables) + _authorizationKey);
    // The token goes with the call but never into its signature.
    variables[ACCESS_TOKEN] = _accessToken;
    load(api, variables, std::move(onComplete), std::move(onError));
}

}  // namespace trivok
