#pragma once
// The API of one social network. Its sign-in runs through its transport; once signed in it loads
// the user's own profile, the friends who play the game and the other friends into
// SocialFriendsManager, and only then reports SOCIAL_API_INITIALIZED. Only a failed sign-in
// reports SOCIAL_API_NOT_INITIALIZED: a failed load gives an empty list and the chain goes on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/EventBus.hpp"
#include "framework/mobile/model/service/socialService/ISocialService.hpp"
#include "framework/mobile/model/social/SocialMobileUserModel.hpp"

namespace trivok {

class Display;
struct MobileConfigVO;

using SocialUsers = std::vector<SocialUserPtr>;
using SocialUsersCallback = Callback<const SocialUsers&>;

class SocialAPIBase : public std::enable_shared_from_this<SocialAPIBase> {
  public:
    SocialAPIBase(Display* stage, std::shared_ptr<MobileConfigVO> config);
    virtual ~SocialAPIBase();
    SocialAPIBase(const SocialAPIBase&) = delete;
    SocialAPIBase& operator=(const SocialAPIBase&) = delete;

    [[nodiscard]] virtual std::string userID() const;
    virtual void startInitialization();
    virtual void call(const std::string& method, const SocialParams& params,
                      SocialCallback onComplete, SocialCallback onError);
    // Each answers its callback once, with an empty list when anything fails.
    virtual void loadUserProfile(SocialUsersCallback callback);
    virtual void loadApplicationFriends(SocialUsersCallback callback);
    virtual void loadAllFriends(SocialUsersCallback callback);
    [[nodiscard]] virtual std::string getLanguage() const { return "ru"; }

    [[nodiscard]] const std::shared_ptr<ISocialService>& service() const { return _service; }

    // SOCIAL_API_INITIALIZED and SOCIAL_API_NOT_INITIALIZED of MobileSocialEvents.
    EventBus events;

  protected:
    // The answer of a list step, handed on the loop's next turn like any answer.
    void answerLater(SocialUsersCallback callback, SocialUsers users = {});

    Display* _stage;
    std::shared_ptr<MobileConfigVO> _config;
    std::shared_ptr<ISocialService> _service;

  private:
    void onAuthorized();
    void onNotAuthorized();
    void onProfile(const SocialUsers& users);
    void onApplicationFriends(const SocialUsers& users);
    void onAllFriends(const SocialUsers& users);
};

// The API of "no", and of any code that names no network: signed in at once, with no user.
class NullSocialAPI final : public SocialAPIBase {
  public:
    using SocialAPIBase::SocialAPIBase;
    [[nodiscard]] std::string userID() const override { return {}; }
    void startInitialization() override;
    void call(const std::string& /*method*/, const SocialParams& /*params*/,
              SocialCallback /*onComplete*/, SocialCallback /*onError*/) override {}
};

}  // namespace trivok
