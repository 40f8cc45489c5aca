#pragma once
// One user of a social network, as the networks' answers fill it.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace trivok {

struct SocialMobileUserModel {
    static constexpr const char* MALE = "male";
    static constexpr const char* FEMALE = "female";

    std::string id;
    std::string firstName;  // the whole name for Facebook's other friends
    std::string lastName;
    std::string email;
    std::string gender;
    std::string birthday;  // in the network's own form
    std::string photo;
    std::string locale;  // "ru_RU"
    std::string country;
    bool online = false;
    bool inApp = false;
    nlohmann::json gameData;

    // "first last", or the first name alone when there is no last name.
    [[nodiscard]] std::string getFullName(const std::string& separator = " ") const {
        return lastName.empty() ? firstName : firstName + separator + lastName;
    }
};

using SocialUserPtr = std::shared_ptr<SocialMobileUserModel>;

}  // namespace trivok
