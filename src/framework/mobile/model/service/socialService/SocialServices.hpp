#pragma once
// The transports of the three networks that sign in through the browser and answer HTTP calls:
// VK (calls carry the token), MM and OK (calls signed with an MD5 over the sorted variables and a
// key). Without the network's address or key a call is not sent: its error callback answers.

#include "framework/mobile/model/service/socialService/BaseSocialService.hpp"

namespace trivok {

class VKSocialService final : public BaseSocialService {
  public:
    using BaseSocialService::BaseSocialService;
    void call(const std::string& method, const SocialParams& params, SocialCallback onComplete,
              SocialCallback onError) override;

  protected:
    [[nodiscard]] std::string name() const override { return "VKSocialService"; }
    [[nodiscard]] std::string redirectUri() const override;
    [[nodiscard]] std::string authorizationUri() const override;
};

class MMSocialService final : public BaseSocialService {
  public:
    using BaseSocialService::BaseSocialService;
    void call(const std::string& method, const SocialParams& params, SocialCallback onComplete,
              SocialCallback onError) override;

  protected:
    [[nodiscard]] std::string name() const override { return "MMSocialService"; }
    [[nodiscard]] std::string redirectUri() const override;
    [[nodiscard]] std::string authorizationUri() const override;
    [[nodiscard]] RedirectWatcher::Rule redirectRule() const override;
    // Exchanges the token at the network before the sign-in counts; the browser stays open.
    void competeAuthorization() override;

  private:
    void onTokenExchanged(const HttpResponse& response);
};

class OKSocialService final : public BaseSocialService {
  public:
    using BaseSocialService::BaseSocialService;
    void call(const std::string& method, const SocialParams& params, SocialCallback onComplete,
              SocialCallback onError) override;

  protected:
    [[nodiscard]] std::string name() const override { return "OKSocialService"; }
    [[nodiscard]] std::string redirectUri() const override;
    [[nodiscard]] std::string authorizationUri() const override;
    [[nodiscard]] RedirectWatcher::Rule redirectRule() const override;
    void fillData(const std::map<std::string, std::string>& variables) override;

  private:
    std::string _authorizationKey;
};

// "name=value" of every variable, sorted by character codes and joined without a separator: what
// MM and OK sign.
std::string sortedSignatureText(const SocialParams& variables);

}  // namespace trivok
