#pragma once
// The social-network manager. No social network is offered on this computer: it stays on "no",
// whose language is Russian, as for the networks of that market.

#include <string>

namespace trivok {

class SocialManager {
  public:
    static constexpr const char* NETWORK_NO = "no";
    [[nodiscard]] const std::string& network() const { return _network; }
    [[nodiscard]] std::string getLanguage() const { return "ru"; }

  private:
    std::string _network = NETWORK_NO;
};

}  // namespace trivok
