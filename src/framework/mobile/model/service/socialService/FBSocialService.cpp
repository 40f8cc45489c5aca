/*
 * Signs in and sends graph calls through whichever Facebook extension sits in one process-wide
 * slot. A sign-in checks support, initialises the extension once, then either accepts the user
 * already signed in or waits for onLogin. Calls go through the base's queue, with startCall
 * replaced so that the head is sent as a graph request and its answer comes back to finishCall.
 * The base's browser, watcher and sign-in time-out take no part.
 */
#include "framework/mobile/model/service/socialService/FBSocialService.hpp"

#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
// Stands in when nothing is installed, so callers need no null check.
class UnsupportedFacebook final : public FacebookExtension {
  public:
    [[nodiscard]] bool isSupported() const override { return false; }
    [[nodiscard]] bool isFacebookSupported() const override { return false; }
    void init(const std::string& /*applicationId*/) override {}
    [[nodiscard]] bool hasSignedInUser() const override { return false; }
    void login(const std::string& /*permissions*/, Callback<LoginOutcome> done) override {
        // Posted to the loop rather than called here, which keeps the promise of a later answer:
        // the caller finishes its own step first.
        Loop::main().post([done] { done(LoginOutcome::Failed); });
    }
    void graphRequest(const std::string& /*path*/,
                      const std::map<std::string, std::string>& /*params*/,
                      Callback<bool, const nlohmann::json&> done) override {
        Loop::main().post([done] { done(false, nlohmann::json()); });
    }
};

// `current` starts out pointing at the member beside it, so this object must not be copied or
// moved: the copy would point into the original.
struct Installed {
    UnsupportedFacebook unsupported;
    FacebookExtension* current = &unsupported;
    bool initialized = false;
};

Installed& installed() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static Installed slot;
    return slot;
}
}  // namespace

FacebookExtension& FacebookExtension::instance() {
    return *installed().current;
}

void FacebookExtension::install(FacebookExtension* extension) {
    installed().current = extension ? extension : &installed().unsupported;
    // Cleared even when the same extension is installed again, so the next sign-in calls init once
    // more.
    installed().initialized = false;
}

void FacebookExtension::initOnce(const std::string& applicationId) {
    // The flag is raised before init runs. Later calls return here, and a different applicationId
    // passed then has no effect.
    if (std::exchange(installed().initialized, true)) return;
    Log::info("FBSocialService :: startAuthorization :: iit");
    instance().init(applicationId);
}

std::string FacebookExtension::outcomeName(LoginOutcome outcome) {
    switch (outcome) {
        case LoginOutcome::LoggedIn:
            return "logged_in";
        case LoginOutcome::LoggedOut:
            return "logged_out";
        case LoginOutcome::Cancelled:
            return "cancelled";
        case LoginOutcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumeration.
    return "failed";
}

void FBSocialService::startAuthorization() {
    Log::info("FBSocialService :: startAuthorization");
    FacebookExtension& facebook = FacebookExtension::instance();
    // A listener may release the service while it hears one of the events below.
    const auto pinned = shared_from_this();
    if (!facebook.isSupported() || !facebook.isFacebookSupported()) {
        Log::warn("FBSocialService :: startAuthorization :: Facebook is unsupported here");
        // Dispatched before startAuthorization returns, as is the event for a user already signed
        // in, so listeners must be attached before the call.
        events.dispatch(MobileSocialEvents::SOCIAL_API_NOT_AUTHORIZED);
        return;
    }
    // Comes after the support check, so an unsupported extension is not initialised, and before
    // the extension is asked about its user.
    FacebookExtension::initOnce(_config->getSocialApplicationIDFor("fb"));
    if (facebook.hasSignedInUser()) {
        events.dispatch(MobileSocialEvents::SOCIAL_API_AUTHORIZED);
        return;
    }
    // Raised before login, so onLogin accepts the answer however soon it comes.
    _waitingForLogin = true;
    facebook.login(_config->socialFBPermissions,
                   Callback<FacebookExtension::LoginOutcome>(
                       pinned, [](BaseSocialService& s, FacebookExtension::LoginOutcome outcome) {
                           static_cast<FBSocialService&>(s).onLogin(outcome);
                       }));
}

void FBSocialService::onLogin(FacebookExtension::LoginOutcome outcome) {
    // The first answer uses up the wait. If two sign-ins were started before any answer, the
    // second answer is dropped and one event goes out.
    if (!std::exchange(_waitingForLogin, false)) return;
    Log::info("FBSocialService :: competeAuthorization :: " +
              FacebookExtension::outcomeName(outcome));
    // Logged out, cancelled and failed all end as not authorised; only the log tells them apart.
    events.dispatch(outcome == FacebookExtension::LoginOutcome::LoggedIn
                        ? MobileSocialEvents::SOCIAL_API_AUTHORIZED
                        : MobileSocialEvents::SOCIAL_API_NOT_AUTHORIZED);
}

void FBSocialService::call(const std::string& path, const SocialParams& params,
                           SocialCallback onComplete, SocialCallback onError) {
    // Here `url` holds a graph path, and the parameters travel separately instead of as a query.
    enqueue({.url = path,
             .params = params,
             .onComplete = std::move(onComplete),
             .onError = std::move(onError)});
}

void FBSocialService::startCall(const QueuedCall& call) {
    Log::info("FBSocialLoader :: load :: " + call.url);
    // The id and path are copied for the answer, which may arrive after the queue entry is gone.
    const std::uint64_t id = call.id;
    const std::string path = call.url;
    FacebookExtension::instance().graphRequest(
        call.url, call.params,
        Callback<bool, const nlohmann::json&>(
            shared_from_this(),
            [id, path](BaseSocialService& s, bool answered, const nlohmann::json& answer) {
                Log::info(std::string(answered ? "FBSocialLoader :: handleComplete :: "
                                               : "FBSocialLoader :: handleError :: ") +
                          path);
                // The cast is needed for access: finishCall is protected, so this class may call
                // it only through its own type. Status stays 0 because a graph call has no HTTP
                // status; which callback runs tells success from failure.
                static_cast<FBSocialService&>(s).finishCall(
                    id, answered, {.status = 0, .body = {}, .graph = answer});
            }));
}

}  // namespace trivok
