#pragma once
// The Facebook transport: signs in through the device's Facebook extension and runs graph calls
// through the same one-at-a-time queue as the other networks, which is what ties each answer of
// the extension to its call. Facebook's user id comes only from the profile.

#include "framework/mobile/model/service/socialService/BaseSocialService.hpp"
#include "framework/mobile/model/service/socialService/FacebookExtension.hpp"

namespace trivok {

class FBSocialService final : public BaseSocialService {
  public:
    using BaseSocialService::BaseSocialService;
    void startAuthorization() override;
    void call(const std::string& path, const SocialParams& params, SocialCallback onComplete,
              SocialCallback onError) override;

  protected:
    [[nodiscard]] std::string name() const override { return "FBSocialService"; }
    void startCall(const QueuedCall& call) override;

  private:
    void onLogin(FacebookExtension::LoginOutcome outcome);
    bool _waitingForLogin = false;
};

}  // namespace trivok
