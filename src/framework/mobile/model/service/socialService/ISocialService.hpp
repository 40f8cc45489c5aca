#pragma once
// What a social network's API needs of its transport: a sign-in that ends once, in
// SOCIAL_API_AUTHORIZED or SOCIAL_API_NOT_AUTHORIZED, and calls that run one at a time in the
// order asked, each answering exactly one of its two callbacks once.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/core/EventBus.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

// The end of one call: the body of an HTTP answer, or the answer of a graph call.
struct SocialAnswer {
    int status = 0;
    std::string body;
    nlohmann::json graph;
};

using SocialParams = std::map<std::string, std::string>;
using SocialCallback = Callback<const SocialAnswer&>;

class ISocialService {
  public:
    virtual ~ISocialService() = default;
    virtual void call(const std::string& method, const SocialParams& params,
                      SocialCallback onComplete, SocialCallback onError) = 0;
    virtual void startAuthorization() = 0;
    [[nodiscard]] virtual const std::string& userID() const = 0;

    EventBus events;
};

}  // namespace trivok
