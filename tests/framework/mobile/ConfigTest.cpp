/*
 * Checks the configuration from three sides: the values a start leaves in the shared
 * GConfig::config, the reading of JSON settings by dotted path, and the recognition of a
 * development build by its name. GConfig::onAppStarted() has to run before GConfig::config is
 * dereferenced, while the lookup test mostly works on a MobileConfigVO of its own. The
 * configuration and the application name are static state shared by the tests, so the name test
 * ends by putting "Trivok" back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/shared/GConfig.hpp"

namespace trivok {
namespace {

using nlohmann::json;

TEST(Config, TheBuildsValuesAndTheEmbeddedCopy) {
    GConfig::onAppStarted();
    const MobileConfigVO& config = *GConfig::config;
    EXPECT_EQ(config.appCodeName, "Trivok");
    EXPECT_EQ(config.WIDTH, 620);
    EXPECT_EQ(config.HEIGHT, 830);
    EXPECT_EQ(config.languagesInGame, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(config.getConfigJSONSetting("v"), "6");
    EXPECT_EQ(config.getAdwebType(), 4);
    EXPECT_EQ(GConfig::getADBannerID(), "-");
    EXPECT_EQ(config.getSocialMobileStoreLink(),
              "https://play.google.com/store/apps/details?id=com.vantrel8.trivok");
    // No secret and no server address is built in.
    for (const std::string* setting :
         {&config.cirrusURL, &config.cirrusDeveloperKey, &config.remoteConfigUrl,
          &config.debugAutologgerUrl, &config.socialMailruSecretKey, &config.socialOKSecretKey,
          &config.pushAmazonClientSecret, &config.ngEncryptionKey, &config.ngApiId}) {
        EXPECT_EQ(*setting, "");
    }
    EXPECT_EQ(config.getConfigJSONSetting("platform_mobile_url.vk"), "");
    EXPECT_EQ(config.getApiUriFor("vk"), "");
    EXPECT_EQ(GConfig::aiRatingRangeFor(1), (std::array<int, 2>{1000, 1800}));
}

TEST(Config, DottedLookup) {
    MobileConfigVO config;
    config.configJSONLocal = std::make_shared<const json>(json{
        {"admob_id", "unit-1"},
        {"adweb_type", "4"},
        {"n", 2.5},
        {"flag", true},
        {"mobile_store_links", {{"android", "store"}, {"ios", ""}}},
        {"deep", {{"a", {{"b", 7}}}}},
    });
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // Scalars come back as text, so 2.5 reads "2.5" and true reads "true". The fallback answers
    // when a step is missing (deep.a.c), when the path goes on past a scalar (admob_id.x) and when
    // a part is empty (deep..b).
    const Case embedded[] = {
        {"admob_id", "unit-1"}, {"n", "2.5"},         {"flag", "true"},
        {"deep.a.b", "7"},      {"deep.a.c", "dflt"}, {"deep.x.b", "dflt"},
        {"admob_id.x", "dflt"}, {"", "dflt"},         {"deep..b", "dflt"},
    };
    for (const Case& c : embedded) {
        EXPECT_EQ(config.getConfigJSONSetting(c.path, "dflt"), c.expected) << c.path;
    }
    EXPECT_EQ(config.getConfigJSONSetting("missing"), std::nullopt);
    // The embedded map names stores for android and ios only, so amazon yields nullopt, not an
    // empty text.
    config.platform = Platform::AMAZON;
    EXPECT_EQ(config.getSocialMobileStoreLink(), std::nullopt);

    // A cached copy that is a text is ignored; a record replaces the embedded copy whole.
    config.configJSON = std::make_shared<const json>("{\"admob_id\": \"x\"}");
    EXPECT_EQ(config.getAdmobId(), "unit-1");
    // This record holds just "v", so admob_id is not found although the embedded copy still has
    // "unit-1". A missing text reads as "" and a missing number as 0.
    config.configJSON = std::make_shared<const json>(json{{"v", "7"}});
    EXPECT_EQ(config.getAdmobId(), "");
    EXPECT_EQ(config.getAdwebType(), 0);
    GConfig::onAppStarted();
    GConfig::config->configJSON = config.configJSON;
    EXPECT_EQ(GConfig::getADBannerID(), "-") << "the built-in default unit";
}

TEST(Config, DevelopmentBuildByName) {
    // Letter case does not matter, but "dev" needs a hyphen, space or dot before it: an
    // underscore, a letter or the start of the name will not do. More letters may follow, as in
    // "x.DEVICE".
    const std::pair<const char*, bool> cases[] = {
        {"Board-Dev", true},  {"BoardDev", false},   {"Dev Board", false}, {"Trivok-Dev", true},
        {"trivok dev", true}, {"Trivok_Dev", false}, {"Trivok", false},    {"", false},
        {"x.DEVICE", true},   {"Шахматы-dev", true},
    };
    for (const auto& [name, dev] : cases)
        EXPECT_EQ(GConfig::isDevName(name), dev) << name;
    GConfig::setApplicationName("Trivok-Dev");
    EXPECT_TRUE(GConfig::isDev());
    GConfig::setApplicationName("Trivok");
    EXPECT_FALSE(GConfig::isDev());
}

}  // namespace
}  // namespace trivok
