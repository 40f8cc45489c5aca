#pragma once
// The transport base of the social networks: the browser sign-in that watches the addresses the
// browser arrives at, and the queue that runs the network's calls one at a time. A finished call
// first starts the next one, then answers its own callback.
//
// A sign-in always ends: an unsupported browser, an address that is not configured, the player
// closing the browser or the sign-in time-out end it as not authorised. Tokens, keys and the
// variables of addresses are never logged.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "framework/mobile/model/service/socialService/ISocialService.hpp"
#include "framework/mobile/model/service/socialService/RedirectWatcher.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class Display;
class IWebBrowser;
struct BrowserLocation;
struct HttpResponse;
struct MobileConfigVO;

class BaseSocialService : public ISocialService,
                          public std::enable_shared_from_this<BaseSocialService> {
  public:
    static constexpr const char* ACCESS_TOKEN = "access_token";
    static constexpr const char* USER_ID = "user_id";

    BaseSocialService(std::shared_ptr<IWebBrowser> browser, Display* stage,
                      std::shared_ptr<MobileConfigVO> config);
    ~BaseSocialService() override;

    [[nodiscard]] const std::string& userID() const override { return _userId; }
    [[nodiscard]] const std::string& accessToken() const { return _accessToken; }
    void startAuthorization() override;
    // The base sends nothing: each network says how its calls go.
    void call(const std::string& /*method*/, const SocialParams& /*params*/,
              SocialCallback /*onComplete*/, SocialCallback /*onError*/) override {}

    // Queues one HTTP GET of `url` with `variables` as its query.
    void load(const std::string& url, const SocialParams& variables, SocialCallback onComplete,
              SocialCallback onError);

  protected:
    // The class name that opens this service's log lines.
    [[nodiscard]] virtual std::string name() const = 0;
    [[nodiscard]] virtual std::string redirectUri() const { return {}; }
    [[nodiscard]] virtual std::string authorizationUri() const { return {}; }
    [[nodiscard]] virtual RedirectWatcher::Rule redirectRule() const { return {}; }
    // Keeps what the redirect address carried; the token and user id are kept already.
    virtual void fillData(const std::map<std::string, std::string>& /*variables*/) {}
    // The redirect decided for a sign-in; the base ends it as authorised.
    virtual void competeAuthorization() { endSignIn(true); }
    void endSignIn(bool authorized);

    struct QueuedCall {
        std::uint64_t id = 0;
        std::string url;  // an HTTP address with its query, or a graph path
        SocialParams params;
        SocialCallback onComplete;
        SocialCallback onError;
    };
    void enqueue(QueuedCall call);
    // Starts the head of the queue; the base sends it as an HTTP GET.
    virtual void startCall(const QueuedCall& call);
    // The end of the call `id`; nothing when it is no longer the head (a late answer).
    void finishCall(std::uint64_t id, bool ok, const SocialAnswer& answer);

    std::shared_ptr<MobileConfigVO> _config;
    Display* _stage;
    std::string _accessToken;
    std::string _userId;

  private:
    void connect();
    void onChangeLocation(const BrowserLocation& location);
    void destroyBrowser();
    void onHttpAnswer(std::uint64_t id, const HttpResponse& response);

    std::shared_ptr<IWebBrowser> _browser;
    std::optional<RedirectWatcher> _watcher;
    bool _signingIn = false;
    TimerId _signInTimer;
    std::deque<QueuedCall> _queue;
    std::uint64_t _nextCallId = 1;
};

// The query of a GET appended to its address.
std::string withQuery(const std::string& url, const SocialParams& variables);

}  // namespace trivok
