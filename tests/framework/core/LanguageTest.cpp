/*
 * Checks how the game picks, stores and switches its language, and how texts are looked up, filled
 * and put into plural forms. The fixture gives each test an empty data folder and resets the
 * static language state, since both would otherwise carry over. Some tests run against the real
 * GameLanguage, with the device locale overridden or taken from the environment; others use a fake
 * provider with texts of their own. The last test reads the two real language files and compares
 * them with each other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/shared/GConfig.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/storage/SharedObjectModel.hpp"
#include "framework/utils/Log.hpp"
#include "platform/device/Locale.hpp"

namespace trivok {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A fresh data folder, a silent log and no language loaded.
class Languages : public ::testing::Test {
  protected:
    Languages() {
        // mkdtemp replaces the X characters in place, so the template has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "trivok-lang-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        SharedObjectModel::setDataFolder(folder);
        LanguageManager::reset();
        GConfig::onAppStarted();
        Log::adoptThisThread();
        // The callback captures this fixture and writes into its member, so the destructor has to
        // take it away before the members die.
        Log::setDebugOutput([this](std::string_view line) { logged.emplace_back(line); });
    }
    ~Languages() override {
        Log::setDebugOutput(nullptr);
        // With no override, the locale comes from the environment again.
        device::overrideSystemLocale(std::nullopt);
        LanguageManager::reset();
        fs::remove_all(folder);
    }
    void start(const std::string& locale) {
        // The override has to come before initialize, which falls back to the device's language
        // when none is stored.
        device::overrideSystemLocale(locale);
        LanguageManager::initialize(GConfig::config, GameLanguage::instance(), nullptr);
    }
    std::string storedLanguage(const fs::path& where) {
        // Settings stay in memory until a flush; without this call there would be no file to parse
        // after a first start.
        SharedObjectModel::flushData("config");
        std::ifstream in(where / "config.json");
        return json::parse(in).value("game_lang", "");
    }

    fs::path folder;
    std::vector<std::string> logged;
};

TEST_F(Languages, AFirstStartStoresTheDeviceLanguage) {
    // Russian, Belarusian and Ukrainian locales, and the bare code "ua", lead to "ru". The rest,
    // including "C" and an empty locale, lead to "en".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "en"}, {"ru_RU.UTF-8", "ru"}, {"be_BY", "ru"}, {"uk_UA.UTF-8", "ru"},
        {"ua", "ru"},          {"en_GB", "en"},       {"C", "en"},     {"", "en"},
    };
    int run = 0;
    for (const auto& [locale, expected] : cases) {
        // A new folder per case: the language stored by the case before would outrank the next
        // locale.
        const fs::path empty = folder / std::to_string(++run);
        SharedObjectModel::setDataFolder(empty);
        LanguageManager::reset();
        start(locale);
        EXPECT_EQ(LanguageManager::currentLanguageCode(), expected) << locale;
        EXPECT_FALSE(fs::exists(empty / "config.json"))
            << locale << ": kept in memory, not written on the way to the first screen";
        EXPECT_EQ(storedLanguage(empty), expected) << locale;
    }
}

TEST_F(Languages, TheEnvironmentsLocaleDecides) {
    const char* saved = std::getenv("LANG");
    // Copied at once, because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedLang = saved != nullptr ? saved : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "uk_UA.UTF-8", 1);
    // LC_ALL and LC_MESSAGES outrank LANG in POSIX, so they are cleared first and LANG alone
    // decides here.
    EXPECT_EQ(GameLanguage::instance()->getDeviceLanguage(), "ru");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    LanguageManager::initialize(GConfig::config, GameLanguage::instance(), nullptr);
    EXPECT_EQ(storedLanguage(folder), "en");
    ::setenv("LANG", savedLang.c_str(), 1);
}

TEST_F(Languages, TheStoredLanguageOutranksTheDevice) {
    // Stored before the start, so the German device locale, which would give "en", has no say.
    SharedObjectModel::setSetting("config", "game_lang", "ru");
    start("de_DE");
    EXPECT_EQ(LanguageManager::currentLanguageCode(), "ru");
    EXPECT_EQ(LanguageManager::get("point"), "очко");
    // The sign is ignored: -25 counts as 25, which ends in 5 and takes the "_5" form.
    EXPECT_EQ(LanguageManager::getPlural("point", -25), "очков");
    LanguageManager::setUserLanguage("de");
    EXPECT_EQ(LanguageManager::currentLanguageCode(), "ru") << "a refused code changes nothing";
    // One refusal logs two lines, the warning first and then the provider's own message. The count
    // also shows that the start itself logged nothing.
    ASSERT_EQ(logged.size(), 2U);
    EXPECT_THAT(logged[0], ::testing::HasSubstr("[WARN]! "));
    EXPECT_THAT(logged[0], ::testing::HasSubstr("'de' is not a valid language code!"));
    EXPECT_THAT(logged[1], ::testing::EndsWith("GameLanguage :: cannot set this lang - de"));
    // A change made directly on the provider reaches the manager too: the next lookup already
    // answers in English.
    GameLanguage::instance()->setGameLanguage("en");
    EXPECT_EQ(LanguageManager::get("point"), "point");
    SharedObjectModel::setSetting("config", "game_lang", "de");
    EXPECT_EQ(GameLanguage::instance()->getGameLanguage(), "en") << "not a game language";
}

// A provider whose files the test writes.
class FakeProvider final : public LanguageProvider {
  public:
    std::string stored = "en";
    std::map<std::string, json> files;
    std::string getGameLanguage() override { return stored; }
    std::string getDeviceLanguage() override { return "en"; }
    void setGameLanguageFromLangManager(std::string_view code) override {
        // A code with no texts is ignored and the stored one stays, so a refusal shows as an
        // unchanged language.
        if (files.contains(std::string(code))) stored = code;
    }
    std::shared_ptr<const json> getJSON(std::string_view code) override {
        // Hands out a copy, so later edits to the map do not reach texts already loaded. A code
        // with no entry makes at() throw.
        return std::make_shared<const json>(files.at(std::string(code)));
    }
};

TEST_F(Languages, PlaceholdersAreFilledInOnePass) {
    EXPECT_EQ(LanguageManager::get("any", 1), "any 1") << "before initialize, keys only";
    auto provider = std::make_shared<FakeProvider>();
    // nlohmann reads a brace list of pairs that start with a string as an object, so these are
    // maps from key to text.
    provider->files["en"] = {{"meet", "{0} meets {1}"}, {"twice", "{0}-{0}"}, {"one", "{1}!"}};
    LanguageManager::initialize(GConfig::config, provider, nullptr);
    struct Case {
        const char* key;
        std::vector<std::string> args;
        const char* expected;
    };
    // A placeholder with no matching argument stays as written: "{1}!" with one argument is
    // unchanged, since that argument has index 0. An unknown key comes back itself, followed by a
    // space and the arguments joined with semicolons.
    const Case cases[] = {
        {"meet", {"Anna", "Boris"}, "Anna meets Boris"},
        {"meet", {"{1}", "Boris"}, "{1} meets Boris"},  // a name holding a placeholder stays
        {"twice", {"x"}, "x-x"},
        {"one", {"x"}, "{1}!"},
        {"meet", {}, "{0} meets {1}"},
        {"missing", {}, "missing"},
        {"missing", {"5", "x"}, "missing 5;x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageManager::get(c.key, std::span<const std::string>(c.args)), c.expected);
    }
    EXPECT_EQ(LanguageManager::get("meet", 5, true), "5 meets true");
}

TEST_F(Languages, PluralFormsInBothLanguages) {
    auto provider = std::make_shared<FakeProvider>();
    provider->files["en"] = {{"point", "1"}, {"point_2", "2"}};
    provider->files["ru"] = {
        {"point", "1"}, {"point_2", "2"}, {"point_5", "5"}, {"apple", "1"}, {"apple_2", "2"}};
    LanguageManager::initialize(GConfig::config, provider, nullptr);
    struct Case {
        std::int64_t n;
        const char* english;
        const char* russian;
    };
    // English uses the plain key for exactly 1, so -1 and 101 take "_2". Russian goes by the
    // magnitude's last two digits: 21 takes the plain key, while 111 ends in 11 and takes "_5".
    // INT64_MIN has a magnitude ending in 08, so "_5", and it cannot be negated within 64 signed
    // bits.
    const Case cases[] = {
        {1, "1", "1"},   {2, "2", "2"},         {5, "2", "5"},   {11, "2", "5"},  {12, "2", "5"},
        {21, "2", "1"},  {22, "2", "2"},        {104, "2", "2"}, {111, "2", "5"}, {0, "2", "5"},
        {101, "2", "1"}, {14, "2", "5"},        {-1, "2", "1"},  {-2, "2", "2"},  {-21, "2", "1"},
        {-11, "2", "5"}, {INT64_MIN, "2", "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageManager::getPlural("point", c.n), c.english) << c.n;
    LanguageManager::setUserLanguage("ru");
    for (const Case& c : cases)
        EXPECT_EQ(LanguageManager::getPlural("point", c.n), c.russian) << c.n;
    // The fallback goes straight to the plain key, although "apple_2" exists.
    EXPECT_EQ(LanguageManager::getPlural("apple", 5), "1") << "no _5 form: the key itself";
}

TEST_F(Languages, PushNotificationsLanguage) {
    start("fr_FR");
    // Push messages can use a language the game has no texts for.
    EXPECT_EQ(LanguageManager::getPushNotificationsLanguage(), "fr");
    device::overrideSystemLocale("en_US");
    // A language from the social network wins over the device's, which is English at this point.
    LanguageManager::onSocialNetworkChanged("ru");
    EXPECT_EQ(LanguageManager::getPushNotificationsLanguage(), "ru");
    LanguageManager::onSocialNetworkChanged(std::nullopt);
    EXPECT_EQ(LanguageManager::getPushNotificationsLanguage(), "en") << "the game language";
}

// Every placeholder number a text uses.
std::set<std::string> placeholders(const std::string& text) {
    // A set ignores order and repeats, so "{0}-{0}" yields the single entry "{0}" and a
    // translation may reorder its placeholders.
    std::set<std::string> found;
    // Kept in a named variable because the iterator holds a pointer to the expression for the
    // whole loop.
    const std::regex number(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LanguageFiles, AgreeInKeysPlaceholdersAndPluralForms) {
    const auto en = GameLanguage::instance()->getJSON("en");
    const auto ru = GameLanguage::instance()->getJSON("ru");
    // Stops here if a file failed to load, as the loops below dereference both pointers.
    ASSERT_TRUE(en && ru);
    // Compared in both directions: a single pass would miss keys that exist only in the other
    // file.
    for (const auto& [one, other] : {std::pair{en, ru}, std::pair{ru, en}}) {
        for (const auto& [key, text] : one->items()) {
            ASSERT_TRUE(text.is_string()) << key;
            ASSERT_TRUE(other->contains(key)) << key << " is missing in one language";
            EXPECT_EQ(placeholders(text), placeholders(other->at(key).get<std::string>())) << key;
            // Lower-case words and digits joined by single underscores: "point_2" passes, while
            // "Point" and "a__b" fail.
            EXPECT_TRUE(std::regex_match(key, std::regex("[a-z0-9]+(_[a-z0-9]+)*"))) << key;
        }
    }
    // Only Russian is checked, since English plurals need no "_5" form.
    for (const auto& [key, text] : ru->items()) {
        // The length test comes first: for a one-character key, size() - 2 would wrap around and
        // substr would throw.
        if (key.size() < 3 || key.substr(key.size() - 2) != "_2") continue;
        const std::string stem = key.substr(0, key.size() - 2);
        if (!ru->contains(stem)) continue;  // "color_whom_2" is a colour code, not a plural
        EXPECT_TRUE(ru->contains(stem + "_5")) << stem << " lacks its _5 form";
    }
}

}  // namespace
}  // namespace trivok
