#pragma once
// The four networks' APIs: which calls load the profile and the friends, and how each network's
// answer becomes user records. VK, MM and OK answer HTTP calls with JSON bodies; Facebook answers
// graph calls. No failed or unexpected answer fails a network: it gives an empty list.

#include "framework/mobile/model/social/SocialAPIBase.hpp"

namespace trivok {

class IWebBrowser;

// What VK, MM and OK share: a friends call gives ids, whose profiles a second call loads.
class HttpSocialAPI : public SocialAPIBase {
  public:
    void loadUserProfile(SocialUsersCallback callback) override;
    void loadApplicationFriends(SocialUsersCallback callback) override;
    void loadAllFriends(SocialUsersCallback callback) override;

  protected:
    enum class Network { VK, MM, OK };
    HttpSocialAPI(Network network, Display* stage, std::shared_ptr<MobileConfigVO> config);

    // The answer's value: VK's "response", the whole body for the others; null when unreadable.
    [[nodiscard]] nlohmann::json answerValue(const SocialAnswer& answer) const;
    void loadFriends(const std::string& method, bool applicationFriends,
                     SocialUsersCallback callback);
    void loadProfiles(const std::vector<std::string>& ids, SocialUsersCallback callback);
    [[nodiscard]] SocialUserPtr readProfile(const nlohmann::json& entry) const;

    Network _network;
};

class VKSocialAPI final : public HttpSocialAPI {
  public:
    VKSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config);
};

class MMSocialAPI final : public HttpSocialAPI {
  public:
    MMSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config);
};

class OKSocialAPI final : public HttpSocialAPI {
  public:
    OKSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config);
};

class FBSocialAPI final : public SocialAPIBase {
  public:
    FBSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config);
    void loadUserProfile(SocialUsersCallback callback) override;
    void loadApplicationFriends(SocialUsersCallback callback) override;
    void loadAllFriends(SocialUsersCallback callback) override;
    // By the user's locale: Russian for the former union's locales, German, French, else English.
    [[nodiscard]] std::string getLanguage() const override;

  private:
    void loadList(const std::string& path, const SocialParams& params, bool wholeName,
                  const std::string& origin, SocialUsersCallback callback);
};

}  // namespace trivok
