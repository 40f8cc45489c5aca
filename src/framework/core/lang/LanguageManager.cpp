/*
 * Serves texts by key from the dictionary of the current language, held in one state that the
 * static methods share. initialize() and setUserLanguage() both lead to changeTo(), which lets the
 * provider settle the code and then loads that language's dictionary once. Lookups go through
 * find() and fall back on the key itself when there is no dictionary or no entry. The language for
 * push notifications is worked out separately, from the device, the social network and the game
 * language in turn.
 */
#include "framework/core/lang/LanguageManager.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/StringUtil.hpp"
#include "platform/device/Locale.hpp"

namespace trivok {

namespace {
using Dictionary = std::map<std::string, std::string, std::less<>>;

struct Languages {
    bool initialized = false;
    std::shared_ptr<const MobileConfigVO> config;
    std::shared_ptr<LanguageProvider> provider;
    std::string code;
    // Grows by one entry per language used and serves as a cache: going back to a language does
    // not read its file again.
    std::map<std::string, Dictionary, std::less<>> dictionaries;
    // Points into `dictionaries`. Map nodes stay where they are when others are added, so the
    // pointer holds until reset() replaces the whole state.
    const Dictionary* current = nullptr;
    std::optional<std::string> socialLanguage;
};

Languages& languages() {
    static Languages state;
    return state;
}

// Only texts count; a value of another kind in a language file is left out.
Dictionary dictionaryOf(const nlohmann::json* file) {
    Dictionary dictionary;
    if (file == nullptr || !file->is_object()) return dictionary;
    for (const auto& [key, value] : file->items()) {
        if (value.is_string()) dictionary.emplace(key, value.get<std::string>());
    }
    return dictionary;
}

const std::string* find(std::string_view key) {
    const Dictionary* dictionary = languages().current;
    if (dictionary == nullptr) return nullptr;
    const auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}

// Steps 2 to 5 of a language change: the provider stores the code, and its answer, not the
// code asked for, becomes the current language.
void changeTo(std::string_view code) {
    Languages& s = languages();
    // The provider may refuse the code, so the language is read back from it instead of being
    // taken from the argument.
    s.provider->setGameLanguageFromLangManager(code);
    s.code = s.provider->getGameLanguage();
    auto found = s.dictionaries.find(s.code);
    if (found == s.dictionaries.end()) {
        // A null file gives an empty dictionary, which is cached too; that language then shows its
        // keys.
        const auto file = s.provider->getJSON(s.code);
        found = s.dictionaries.emplace(s.code, dictionaryOf(file.get())).first;
    }
    s.current = &found->second;
}
}  // namespace

void LanguageManager::initialize(std::shared_ptr<const MobileConfigVO> config,
                                 std::shared_ptr<LanguageProvider> provider,
                                 const std::function<void()>& done) {
    Languages& s = languages();
    // A call without a provider leaves the state untouched, so a later call can still initialise;
    // `done` runs in either case.
    if (!s.initialized && provider) {
        s.initialized = true;
        // Stored before the check below, because isValidLanguage() reads the list of languages
        // from it.
        s.config = std::move(config);
        s.provider = std::move(provider);
        std::string code = s.provider->getGameLanguage();
        if (!isValidLanguage(code)) code = s.provider->getDeviceLanguage();
        changeTo(code);
    }
    if (done) done();
}

void LanguageManager::reset() {
    languages() = Languages{};
}

std::string LanguageManager::get(std::string_view key) {
    const std::string* text = find(key);
    return text != nullptr ? *text : std::string(key);
}

std::string LanguageManager::get(std::string_view key, std::span<const std::string> args) {
    const std::string* text = find(key);
    if (text != nullptr) return args.empty() ? *text : StringUtil::substitute(*text, args);
    std::string missing(key);
    for (std::size_t i = 0; i < args.size(); ++i)
        missing.append(i == 0 ? " " : ";").append(args[i]);
    return missing;
}

// In the Russian branch 21 keeps the key, 22 takes "_2", and 5, 11 and 12 take "_5". `tens` holds
// the last two digits, which is what keeps 11 to 14 out of the first two cases.
std::string LanguageManager::getPlural(std::string_view key, std::int64_t n) {
    std::string form(key);
    if (languages().code == "ru") {
        // By |n|: -1 and -21 take the form of 1 and 21.
        const std::uint64_t magnitude =
            n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        const std::uint64_t units = magnitude % 10;
        const std::uint64_t tens = magnitude % 100;
        if (units == 1 && tens != 11) {
            // the key itself
        } else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) {
            form += "_2";
        } else if (hasText(form + "_5")) {
            form += "_5";
        }
    } else if (n != 1) {
        form += "_2";
    }
    return get(form);
}

bool LanguageManager::hasText(std::string_view key) {
    return find(key) != nullptr;
}

void LanguageManager::setUserLanguage(std::string_view code) {
    Languages& s = languages();
    // An unlisted code is logged but still handed to the provider, whose answer decides the
    // language.
    if (!isValidLanguage(code)) {
        Log::warn("WARNING! LanguageMobileWrapper :: setUserLanguage :: '" + std::string(code) +
                  "' is not a valid language code! See MobileConfigVO.languagesInGame");
    }
    if (s.provider) changeTo(code);
}

std::string LanguageManager::getUserLanguage() {
    return languages().provider ? languages().provider->getGameLanguage() : std::string();
}

std::string LanguageManager::currentLanguageCode() {
    return getUserLanguage();
}

std::string LanguageManager::defaultLanguage() {
    return languages().provider ? languages().provider->getDeviceLanguage() : std::string();
}

bool LanguageManager::isValidLanguage(std::string_view code) {
    const auto& config = languages().config;
    // With no config or an empty list there is nothing to check against, so any code passes.
    if (!config || config->languagesInGame.empty()) return true;
    const auto& list = config->languagesInGame;
    return std::find(list.begin(), list.end(), code) != list.end();
}

std::optional<std::string> LanguageManager::getDeviceLanguage() {
    // Also folds the variants "sp" and "jp" into "es" and "ja". Codes outside the table, "en"
    // among them, give no value.
    static const std::map<std::string, std::string, std::less<>> kNotificationCodes = {
        {"fr", "fr"}, {"de", "de"}, {"it", "it"}, {"pt", "pt"}, {"ko", "ko"},
        {"ru", "ru"}, {"es", "es"}, {"sp", "es"}, {"ja", "ja"}, {"jp", "ja"},
    };
    const auto found = kNotificationCodes.find(device::systemLanguageCode());
    if (found == kNotificationCodes.end()) return std::nullopt;
    return found->second;
}

void LanguageManager::onSocialNetworkChanged(std::optional<std::string> language) {
    languages().socialLanguage = std::move(language);
}

std::optional<std::string> LanguageManager::getSocialNetworkLanguage() {
    return languages().socialLanguage;
}

std::string LanguageManager::getPushNotificationsLanguage() {
    const auto& config = languages().config;
    if (!config || !config->isInternational) return "ru";
    // "en" doubles as "nothing better known": an unlisted device language becomes "en", then the
    // social language replaces it, and if that is missing or "en" too, the game language decides.
    // A device on "fr" stops at "fr".
    std::string result = getDeviceLanguage().value_or("en");
    if (result == "en" && languages().socialLanguage) result = *languages().socialLanguage;
    if (result == "en") result = getUserLanguage();
    return result;
}

}  // namespace trivok
