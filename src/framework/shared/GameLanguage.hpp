#pragma once
// The choice of the game language: stored in "config" under "game_lang" on the first start
// from the device's language, and afterwards changed only by the player. Hands the language
// manager the embedded language files.

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/lang/LanguageProvider.hpp"

namespace trivok {

class GameLanguage final : public LanguageProvider {
  public:
    static constexpr std::string_view RU = "ru";
    static constexpr std::string_view EN = "en";

    static const std::shared_ptr<GameLanguage>& instance();

    // "ru" for a Russian, Belarusian or Ukrainian device ("ru", "be", "uk", and "ua"), else "en".
    std::string getDeviceLanguage() override;
    std::string defaultLanguage() { return getDeviceLanguage(); }
    // The stored language when it is "ru" or "en"; anything else counts as not stored.
    std::string getGameLanguage() override;
    // Refuses codes other than "ru" and "en" (logged); stores the code and, when `propagate` (the
    // player's own choice), switches the language manager to it and writes the file at once.
    // Without `propagate` (the language manager's store, the first start's among them) the code
    // reaches the disk with the file's next flush.
    void setGameLanguage(std::string_view code, bool propagate = true);
    void setGameLanguageFromLangManager(std::string_view code) override;
    std::shared_ptr<const nlohmann::json> getJSON(std::string_view code) override;

    static bool isGameLanguage(std::string_view code) { return code == RU || code == EN; }
};

}  // namespace trivok
