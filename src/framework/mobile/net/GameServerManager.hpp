#pragma once
// The client of the game server. It fills every request with the player's identity fields and
// the signature, sends the requests one at a time with a bounded number of delayed retries,
// sends social-server requests to the address of the active social network, answers the
// authorisation from the local save when there is no internet or no social network, reads the
// server's clock from social answers, and keeps the local saves (one per social network) with
// their upload after offline play and the upgrade check.
//
// Every authorisation ends in "mobile_authorized". With no signing key configured no signed
// request is sent: it fails at once, as an unreachable server would.

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/EventBus.hpp"
#include "framework/mobile/net/gameServer/GameServerRequest.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

class BaseGameModel;
class DeviceManager;
class GameService;
struct MobileConfigVO;
class OfflineGameModel;
class SocialManager;

struct MobileMethod {
    static constexpr const char* SOCIAL_AUTHORIZE = "auth";
    static constexpr const char* SOCIAL_SYNC_ONLINE = "mobile-sync/online";
    static constexpr const char* MOBILE_CHECK_UPGRADE = "sync/checkupgrade";
};

class GameServerManager : public std::enable_shared_from_this<GameServerManager> {
  public:
    using RequestPtr = std::shared_ptr<GameServerRequest>;
    using Handler = GameServerRequest::Handler;

    explicit GameServerManager(std::shared_ptr<MobileConfigVO> config);
    virtual ~GameServerManager();
    GameServerManager(const GameServerManager&) = delete;
    GameServerManager& operator=(const GameServerManager&) = delete;

    virtual void init(std::shared_ptr<DeviceManager> device, std::shared_ptr<SocialManager> social,
                      std::shared_ptr<GameService> gameService);

    // Builds a request whose completion is the queue's and queues it.
    RequestPtr sendRequest(const std::string& url, nlohmann::json fields, Handler userDataCallback,
                           Handler userCallback, Handler preCallback = {});
    // A social-server request: answered here when no social network is active, else queued.
    // None when onSocialRequestSending refused it.
    RequestPtr sendRequestToSocialServer(const std::string& method,
                                         std::optional<nlohmann::json> fields,
                                         Handler userDataCallback, Handler userCallback);

    virtual void authorize();
    void onInternetStatusChanged();
    void onSocialNetworkChanged(std::optional<std::string> code = std::nullopt,
                                std::optional<std::string> uid = std::nullopt);
    void onSocialNetworkOfflineChanged(const std::string& code, const std::string& uid) {
        onSocialNetworkChanged(code, uid);
    }

    // "soc" of the requests: the social code when one is active, else the platform's.
    [[nodiscard]] std::string getPlatformCode() const;
    // The "uid" the common fields give to an empty request.
    [[nodiscard]] std::string getUID();
    void stat(const std::string& userId, const std::string& name, const std::string& socialId,
              const std::string& host, int screenWidth, int screenHeight, int days,
              int launchNumber, int games, const std::string& pageAddress);

    // The live current save, created when empty.
    nlohmann::json& getOfflineSave();
    // Copies the entries of `data` into the current save; announces it when `notify`.
    void saveOfflineSave(const nlohmann::json& data, bool flush = false, bool notify = true);
    // Uploads the current save when it changed offline and there is internet; true when sent.
    bool syncOnline();
    // Links the game-service player and the social account to the save; `done` runs at its end.
    void checkUpgrade(Callback<> done);

    [[nodiscard]] int maxRetriesSendRequest() const;
    OfflineGameModel& offlineGameModel() { return offline(); }
    [[nodiscard]] const std::optional<std::string>& socialNetworkCodeAuthorized() const {
        return _socialNetworkCodeAuthorized;
    }
    [[nodiscard]] const std::string& socialNetworkCode() const { return _socialNetworkCode; }
    [[nodiscard]] std::string profileFieldName() const;
    // Whether signed requests can be made: the signing key and salt are configured.
    [[nodiscard]] bool canSign() const;

    virtual void saveGameModelData(const BaseGameModel& model);
    virtual int getUserLevel();
    [[nodiscard]] virtual std::string generateSig(const nlohmann::json& fields) const;

    // The requests in flight and waiting, for tests and the developer panel.
    [[nodiscard]] size_t requestsInFlight() const { return _requestingNowArray.size(); }
    [[nodiscard]] size_t requestsQueued() const { return _requestQueue.size(); }

    // MOBILE_AUTHORIZED and MOBILE_GAMESAVE_UPDATED of MobileEvents.
    EventBus events;

  protected:
    OfflineGameModel& offline();
    RequestPtr createRequestToSocialServer(const std::string& method,
                                           std::optional<nlohmann::json> fields,
                                           Handler userDataCallback, Handler userCallback);
    void setCommomParametersIntoRequest(nlohmann::json* fields);
    void queue(const RequestPtr& request);
    void nextRequest();
    void onRequestCompleted(GameServerRequest& request);
    // Each filter is a record whose entries must all hold: "method", "isSocialRequest", "url",
    // "rewrite".
    void cancelRequests(const std::vector<nlohmann::json>& filters);
    void cancelAllSocialRequests();
    void onAuthorized(GameServerRequest& request);

    virtual void onParsingSocialMobileResponse(GameServerRequest& request);
    virtual bool onSocialRequestSending(const std::string& method, const nlohmann::json& fields);
    virtual void onNewOfflineSaveCreated(nlohmann::json& save);
    virtual void onOfflineSavePreloaded(nlohmann::json& save);
    virtual void onRemoteSaveChosen(nlohmann::json& save);
    virtual void processServerResponse(GameServerRequest& request);
    virtual void emulateResponseOnOffline(GameServerRequest& request);

    // The fields of a request to send, in their form text; the Base64 form when configured.
    [[nodiscard]] Handler handler(void (GameServerManager::*method)(GameServerRequest&));

    std::shared_ptr<MobileConfigVO> _mobileConfigVO;
    std::shared_ptr<DeviceManager> _deviceModel;
    std::shared_ptr<SocialManager> _socialManager;
    std::shared_ptr<GameService> _gameService;
    std::deque<RequestPtr> _requestQueue;
    std::vector<RequestPtr> _requestingNowArray;
    std::string _socialNetworkCode = "no";
    std::string _socialNetworkUID;
    std::optional<std::string> _socialNetworkCodeAuthorized;

  private:
    void parseSocMobResponce(GameServerRequest& request);
    void updateUploadState(GameServerRequest& request);
    void onSyncOnlineCompleted(GameServerRequest& request);
    void onCheckUpgradeCompleted(GameServerRequest& request);
    // The switch that cancelled a request in flight must not let it retry with the old fields.
    bool _switchingNetwork = false;
    std::unique_ptr<OfflineGameModel> _offlineGameModel;
};

// Base64 of the UTF-8 bytes of `text`, standard alphabet and padding, a line feed after every
// 76 characters of output.
std::string gameServerBase64(const std::string& text);
// Decodes that form, skipping every character outside the alphabet.
std::string gameServerBase64Decode(const std::string& text);

}  // namespace trivok
