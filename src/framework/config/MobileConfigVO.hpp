#pragma once
// The configuration record of a run: every field has a built-in default, the build sets its own
// values at start, and settings of the configuration JSON are read by a dotted path from the
// cached remote copy when there is one, else from the embedded copy.
//
// Keys, secrets and server addresses are settings whose empty default leaves their feature off;
// none is built in, and none is ever logged.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

struct Platform {
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view ANDROID = "android";
    static constexpr std::string_view AMAZON = "amazon";
};

struct SocialPlatforms {
    static constexpr std::string_view VKONTAKTE = "vk";
    static constexpr std::string_view KONGREGATE = "kg";
    static constexpr std::string_view FACEBOOK = "fb";
    static constexpr std::string_view MAILRU = "mm";
    static constexpr std::string_view ODNOKLASSKINI = "ok";
    static constexpr std::string_view PORTAL = "dg";
    static constexpr std::string_view GAMECENTER = "gc";
    static constexpr std::string_view GOOGLEPLAY = "gp";
};

class BaseGameController;
class BaseGameModel;
class BaseGameView;
class Display;
class GameServerManager;
class ISystemManagerListener;
class IWebBrowser;
struct MobileConfigVO;

// The class bindings: the classes the run makes through the configuration, set by the main
// application object; an empty one makes the base class (none for the browser).
struct ClassBindings {
    std::function<std::shared_ptr<GameServerManager>(std::shared_ptr<MobileConfigVO>)>
        gameServerClass;
    std::function<std::shared_ptr<IWebBrowser>(Display*, std::shared_ptr<MobileConfigVO>)>
        webBrowserClass;
    std::function<std::shared_ptr<ISystemManagerListener>()> systemManagerListenerClass;
    std::function<std::shared_ptr<BaseGameModel>(std::shared_ptr<MobileConfigVO>)> mvcModelClass;
    std::function<std::shared_ptr<BaseGameView>(std::shared_ptr<BaseGameModel>)> mvcViewClass;
    std::function<std::shared_ptr<BaseGameController>(std::shared_ptr<BaseGameModel>)>
        mvcContorllerClass;
};

struct MobileConfigVO : ClassBindings {
    std::string appCodeName = "TemplateName";
    double frameRate = 60;
    double WIDTH = 777;  // design size, in design units
    double HEIGHT = 666;
    double stageWidth = 0;  // screen size in device pixels, set at start
    double stageHeight = 0;
    double scale = 1;
    int displayAntiAliasing = 0;
    std::string androidAppID = "com.vantrel8.templatename";
    std::string appleAppID;
    std::string cirrusURL;           // the rendezvous service; empty: no online play
    std::string cirrusDeveloperKey;  // secret
    std::vector<std::string> launchParameters;
    std::string remoteConfigUrl;      // empty: no remote configuration
    int remoteConfigExpires = 86400;  // seconds
    std::string debugAutologgerUrl;   // empty: no log upload
    int aiSearchThreads = 0;          // the computer player's threads; 0: the cores, at most 8
    bool isInternational = false;
    bool isEmulator = false;
    bool isMobile = false;
    bool gameServiceAutologin = true;
    std::string pushGCMProjectID;
    std::string pushAmazonClientID;
    std::string pushAmazonClientSecret;  // secret
    std::string pushAmazonAuthURL;
    std::string pushAmazonGrantType = "client_credentials";
    std::string pushAmazonScope = "messaging:push";
    bool rateboxIsTestMode = false;
    int rateboxLaunchesNumberRequired = 0;
    int rateboxDaysAfterInstallRequired = 0;
    int rateboxDaysToShowAgainAfterNotNowRequired = 0;
    int rateboxActionsCountRequired = 10;
    int rateboxConditionValueRequired = 10;
    std::string rateboxTextTagTitle = "ratebox_title";
    std::string rateboxTextTagMessage = "ratebox_msg";
    std::string rateboxTextTagRateNowButton = "ratebox_now";
    std::string rateboxTextTagLaterButton = "ratebox_later";
    std::string rateboxTextTagNeverAskButton = "ratebox_never";
    std::string achievementsDefaultLeaderboardName;
    int gameServiceInitializingTimeout = 30000;  // ms; 0: no limit
    // The cached remote configuration (none until one is cached) and the embedded one.
    std::shared_ptr<const nlohmann::json> configJSON;
    std::shared_ptr<const nlohmann::json> configJSONLocal;
    bool isGameServerEncodeBase64 = true;
    bool isGameServerGoOfflineOnTimeoutError = true;
    bool isGameServerGoOfflineOnIOError = true;
    int gameServerFailRequestRetries = 3;
    int gameServerRequestTimeout = 10000;  // ms
    int gameServerDebugDelay = 0;          // ms
    int webAdsShowIntervalMinutes = 180;
    int webAdsShowClosebuttonIntervalMsec = 2000;
    std::string socialMailruSecretKey;  // secret
    std::string socialOKSecretKey;      // secret
    std::string socialPostingImagesExtension = "jpg";
    std::string socialPostingImagesVersion;
    std::string socialFBPostingCaptionToken = "game_caption";
    std::string socialFBPermissions = "public_profile";
    int socialFriendsLoadLimit = 100;
    // ms; a browser sign-in that has not decided by then ends as not authorised.
    int socialSignInTimeout = 120000;
    std::string userModelProfileFieldName = "user";
    // The texts that sign the game server's requests (secrets, from the keys file); with either
    // empty no signed request is sent.
    std::string gameServerSigningKey;
    std::string gameServerSigningSalt;
    // Settings by dotted path that outrank both configuration copies (--server sets the server's
    // addresses here).
    std::map<std::string, std::string, std::less<>> settingOverrides;
    bool isSessionAdvertisingEnabled = true;
    std::string ngApiId;          // secret
    std::string ngEncryptionKey;  // secret
    std::string platform = std::string(Platform::ANDROID);
    std::vector<std::string> languagesInGame = {"en", "ru", "de", "fr"};

    // The screen in design units.
    [[nodiscard]] double fullWidth() const { return stageWidth / scale; }
    [[nodiscard]] double fullHeight() const { return stageHeight / scale; }

    // The setting at a dotted path ("platform_mobile_url.vk") as text, or `fallback` when any
    // part of the path is missing. The remote copy, once cached, replaces the embedded one whole.
    [[nodiscard]] std::optional<std::string> getConfigJSONSetting(
        std::string_view path, std::optional<std::string> fallback = std::nullopt) const;

    [[nodiscard]] std::optional<std::string> getSocialMobileStoreLink() const;
    [[nodiscard]] std::string getSocialApplicationIDFor(std::string_view network) const;
    [[nodiscard]] std::string getAuthorizationUriFor(std::string_view network) const;
    [[nodiscard]] std::string getRedirectUriFor(std::string_view network) const;
    [[nodiscard]] std::string getApiUriFor(std::string_view network) const;
    [[nodiscard]] std::string getAdmobId() const;
    [[nodiscard]] std::string getAdwebId() const;
    [[nodiscard]] int getAdwebType() const;
};

}  // namespace trivok
