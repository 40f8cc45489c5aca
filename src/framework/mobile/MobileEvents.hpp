#pragma once
// The events that the server client, the internet checker and the phone services raise on their
// own buses (not the global one), with their payloads.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/core/EventBus.hpp"

namespace trivok {

class GameServerRequest;

// What "social_network_initialized" carries: nothing from a network, or the record the facade
// makes when it restores a stored network without internet.
struct SocialNetworkChange {
    bool socOffline = false;
    std::string soc;
    std::string uid;
};

// The address an in-application browser has arrived at.
struct BrowserLocation {
    std::string location;
};

// The form fields of a push-token upload about to go out; listeners may add to them.
using PushUploadFields = std::map<std::string, std::string>;

struct MobileEvents {
    // The finished authorisation request; its answer's "data" is the player's save.
    static constexpr Event<GameServerRequest> MOBILE_AUTHORIZED{"mobile_authorized"};
    // The save just stored.
    static constexpr Event<nlohmann::json> MOBILE_GAMESAVE_UPDATED{"mobile_gamesave_updated"};
    // The device model and the game service have both answered.
    static constexpr Event<> MOBILE_INITIALIZED{"mobile_initialized"};
    // True when online.
    static constexpr Event<bool> INTERNET_AVAILABLE_CHANGED{"internet_available_changed"};
    static constexpr Event<> DEVICE_MANAGER_INITIALIZED{"device_manager_initialized"};
    static constexpr Event<> GAME_SERVICE_INITIALIZED{"game_service_initialized"};
    // The reason.
    static constexpr Event<std::string> GAME_SERVICE_INITIALIZE_FAILED{
        "game_service_initialize_failed"};
};

struct MobileSocialEvents {
    static constexpr Event<> SOCIAL_API_CHANGING{"social_api_changing"};
    static constexpr Event<SocialNetworkChange> SOCIAL_API_INITIALIZED{
        "social_network_initialized"};
    static constexpr Event<> SOCIAL_API_NOT_INITIALIZED{"social_network_not_initialized"};
    static constexpr Event<> SOCIAL_API_AUTHORIZED{"social_api_authorized"};
    static constexpr Event<> SOCIAL_API_NOT_AUTHORIZED{"social_api_not_authorized"};
    static constexpr Event<> SOCIAL_API_WEBBROWSER_SUCCESS_LOCATION{
        "social_api_webbrowser_success_location"};
    static constexpr Event<BrowserLocation> SOCIAL_API_WEBBROWSER_LOCATION_CHANGED{
        "social_api_webbrowser_location_changed"};
    // The player closed the browser (the back key) before the sign-in decided.
    static constexpr Event<> SOCIAL_API_WEBBROWSER_CLOSED{"social_api_webbrowser_closed"};
};

struct MobilePushEvents {
    // The token.
    static constexpr Event<std::string> PUSH_SERVICE_INITIALIZED{"push_service_initialized"};
    // The reason.
    static constexpr Event<std::string> PUSH_SERVICE_INITIALIZE_FAILED{
        "push_service_initialize_failed"};
    static constexpr Event<std::string> PUSH_TOKEN_RECEIVED{"push_token_received"};
    static constexpr Event<> PUSH_TOKEN_FAILED{"push_token_failed"};
    static constexpr Event<PushUploadFields> PUSH_TOKEN_SENDING{"push_token_sending"};
    static constexpr Event<> PUSH_TOKEN_SENT{"push_token_sent"};
};

}  // namespace trivok
