#pragma once
// What the language manager needs of the application: where the game language is stored, the
// device's language, and the language files.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

class LanguageProvider {
  public:
    virtual ~LanguageProvider() = default;
    // The stored game language, else the device language.
    virtual std::string getGameLanguage() = 0;
    virtual std::string getDeviceLanguage() = 0;
    // Stores the code when it is one the game has a file for; refuses and logs any other.
    virtual void setGameLanguageFromLangManager(std::string_view code) = 0;
    // The parsed file of a language; null when there is none.
    virtual std::shared_ptr<const nlohmann::json> getJSON(std::string_view code) = 0;
};

}  // namespace trivok
