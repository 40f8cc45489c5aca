#pragma once
// The social network the game is tied to, one at a time: "no" (none), "fb", "vk", "ok" or "mm".
// A switch makes the network's API and starts its sign-in; the manager reports the outcome with
// SOCIAL_API_INITIALIZED or SOCIAL_API_NOT_INITIALIZED, once per switch it starts. A code that
// names no network gets the API of "no" but stays the current code.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/EventBus.hpp"

namespace trivok {

class Display;
class SocialAPIBase;
struct MobileConfigVO;

class SocialManager : public std::enable_shared_from_this<SocialManager> {
  public:
    static constexpr const char* NO_SOCIAL_API = "no";
    static constexpr const char* FB_SOCIAL_API = "fb";
    static constexpr const char* VK_SOCIAL_API = "vk";
    static constexpr const char* OK_SOCIAL_API = "ok";
    static constexpr const char* MM_SOCIAL_API = "mm";
    static constexpr const char* NETWORK_NO = NO_SOCIAL_API;

    // Makes the API of a code; the networks' own unless a test replaces it.
    using ApiFactory = std::function<std::shared_ptr<SocialAPIBase>(
        std::string_view code, Display* stage, std::shared_ptr<MobileConfigVO> config)>;
    static ApiFactory defaultApiFactory();

    // Made through create(), which switches to "no" before anyone can listen.
    SocialManager(Display* stage, std::shared_ptr<MobileConfigVO> config, ApiFactory factory);
    static std::shared_ptr<SocialManager> create(Display* stage,
                                                 std::shared_ptr<MobileConfigVO> config,
                                                 ApiFactory factory = defaultApiFactory());

    // Whether `code` is one of the four networks.
    static bool isNetworkCode(std::string_view code);
    // `code` when it is a network's, else "no": what may be stored or sent for it.
    static std::string knownCodeOr(std::string_view code);

    // Refused (false, nothing changes) while a switch runs, or for the current code unless
    // `force`.
    bool switchApiTo(const std::string& code, bool force = false);

    [[nodiscard]] const std::string& socialNetwork() const { return _code; }
    [[nodiscard]] bool isNoSocialNetwork() const { return _code == NO_SOCIAL_API; }
    [[nodiscard]] bool isInitializing() const { return _initializing; }
    [[nodiscard]] std::string userID() const;
    [[nodiscard]] std::string getLanguage() const;
    [[nodiscard]] const std::shared_ptr<SocialAPIBase>& api() const { return _api; }
    bool isSocOffline = false;

    // SOCIAL_API_INITIALIZED and SOCIAL_API_NOT_INITIALIZED of MobileSocialEvents.
    EventBus events;

  private:
    void onApiReport(bool initialized);

    Display* _stage;
    std::shared_ptr<MobileConfigVO> _config;
    ApiFactory _factory;
    std::string _code;
    std::shared_ptr<SocialAPIBase> _api;
    bool _initializing = false;
};

}  // namespace trivok
