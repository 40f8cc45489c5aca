#pragma once
// The texts of the current language by key, with numbered placeholders and plural forms. Before
// initialize() every lookup gives its key; afterwards a dictionary is always current.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/lang/LanguageProvider.hpp"
#include "framework/utils/TextForm.hpp"

namespace trivok {

struct MobileConfigVO;

class LanguageManager {
  public:
    // Sets the starting language (the stored one, else the device's) and calls `done`. A second
    // call only calls `done`.
    static void initialize(std::shared_ptr<const MobileConfigVO> config,
                           std::shared_ptr<LanguageProvider> provider,
                           const std::function<void()>& done);
    // Forgets the languages and the provider, as before initialize().
    static void reset();

    // The key's text with "{0}", "{1}", ... filled in one pass; a missing key gives the key and,
    // with arguments, a blank and the arguments joined by ";".
    static std::string get(std::string_view key);
    static std::string get(std::string_view key, std::span<const std::string> args);
    template <class... Args>
    static std::string get(std::string_view key, const Args&... args) {
        const std::vector<std::string> values{toText(args)...};
        return get(key, std::span<const std::string>(values));
    }
    // The plural form of `key` for n, placeholders not filled: in Russian the key, "_2" or "_5"
    // by |n|; in English the key for 1, else "_2".
    static std::string getPlural(std::string_view key, std::int64_t n);
    static bool hasText(std::string_view key);

    static void setUserLanguage(std::string_view code);
    static std::string getUserLanguage();
    static std::string currentLanguageCode();
    static std::string defaultLanguage();
    static bool isValidLanguage(std::string_view code);

    // The device's language as push notifications know it: fr, de, it, pt, ko, ru, es, ja.
    static std::optional<std::string> getDeviceLanguage();
    static void onSocialNetworkChanged(std::optional<std::string> language);
    static std::optional<std::string> getSocialNetworkLanguage();
    static std::string getPushNotificationsLanguage();
};

}  // namespace trivok
