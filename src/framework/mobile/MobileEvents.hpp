#pragma once
// The events that the server client, the internet checker and the phone-services facade raise on
// their own buses (not the global one), with their payloads.

#include <nlohmann/json_fwd.hpp>

#include "framework/core/EventBus.hpp"

namespace trivok {

class GameServerRequest;

struct MobileEvents {
    // The finished authorisation request; its answer's "data" is the player's save.
    static constexpr Event<GameServerRequest> MOBILE_AUTHORIZED{"mobile_authorized"};
    // The save just stored.
    static constexpr Event<nlohmann::json> MOBILE_GAMESAVE_UPDATED{"mobile_gamesave_updated"};
    // The device model and the game service have both answered.
    static constexpr Event<> MOBILE_INITIALIZED{"mobile_initialized"};
    // True when online.
    static constexpr Event<bool> INTERNET_AVAILABLE_CHANGED{"internet_available_changed"};
    static constexpr Event<> SOCIAL_API_CHANGING{"social_api_changing"};
    static constexpr Event<> SOCIAL_NETWORK_INITIALIZED{"social_network_initialized"};
    static constexpr Event<> SOCIAL_NETWORK_NOT_INITIALIZED{"social_network_not_initialized"};
};

}  // namespace trivok
