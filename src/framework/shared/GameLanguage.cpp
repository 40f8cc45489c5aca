/*
 * Decides between the two supported languages and supplies their embedded texts as parsed JSON. A
 * stored code wins if it is supported; otherwise the device's language is used, without being
 * stored here. Changes come in two ways: the player's choice is stored, passed to LanguageManager
 * and flushed, while a code that comes from the manager is only stored.
 */
#include "framework/shared/GameLanguage.hpp"

#include <nlohmann/json.hpp>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/EmbedAlways.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "platform/device/Locale.hpp"

namespace trivok {

namespace {
constexpr std::string_view kKey = "game_lang";
}

const std::shared_ptr<GameLanguage>& GameLanguage::instance() {
    static const std::shared_ptr<GameLanguage> language = std::make_shared<GameLanguage>();
    return language;
}

std::string GameLanguage::getDeviceLanguage() {
    const std::string code = device::systemLanguageCode();
    const bool russian = code == "ru" || code == "be" || code == "uk" || code == "ua";
    return std::string(russian ? RU : EN);
}

std::string GameLanguage::getGameLanguage() {
    const std::string stored = SharedObjectModel::getText(SharedObjectModel::FILE_CONFIG, kKey);
    return isGameLanguage(stored) ? stored : getDeviceLanguage();
}

void GameLanguage::setGameLanguage(std::string_view code, bool propagate) {
    if (!isGameLanguage(code)) {
        Log::error("GameLanguage :: cannot set this lang - " + std::string(code));
        return;
    }
    SharedObjectModel::setSetting(SharedObjectModel::FILE_CONFIG, kKey, std::string(code));
    if (!propagate) return;
    LanguageManager::setUserLanguage(code);
    // A language the player picked survives a crash later in the run.
    SharedObjectModel::flushData(SharedObjectModel::FILE_CONFIG);
}

// Passing false matters: with true, setGameLanguage() would call
// LanguageManager::setUserLanguage() again from within the manager's own store.
void GameLanguage::setGameLanguageFromLangManager(std::string_view code) {
    setGameLanguage(code, false);
}

std::shared_ptr<const nlohmann::json> GameLanguage::getJSON(std::string_view code) {
    const std::string_view* text = code == RU   ? &embedded::langRu
                                   : code == EN ? &embedded::langEn
                                                : nullptr;
    // An unsupported code gives null without a log entry, unlike a broken language file.
    if (text == nullptr) return nullptr;
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below catches both bad syntax and a wrong top-level type.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        Log::error("GameLanguage :: getJSON :: the language file is broken:", code);
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(parsed));
}

}  // namespace trivok
