/*
 * Drives a browser sign-in from opening the page to one final event, and feeds queued HTTP calls
 * to the client. Each address the browser reports goes through the watcher, and all the ways a
 * sign-in can stop meet in endSignIn, where _signingIn lets just the first one through. Calls
 * share a single queue whose head is the call in flight: enqueue starts it when the queue was
 * idle, and finishCall removes it and starts the next. Answers find their call by id, so one that
 * no longer matches the head is dropped.
 */
#include "framework/mobile/model/service/socialService/BaseSocialService.hpp"

#include "framework/mobile/IWebBrowser.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/UrlCoding.hpp"

namespace trivok {

// With no variables the address comes back untouched, without a dangling "?". Otherwise k=v turns
// "/a" into "/a?k=v" and "/a?x=1" into "/a?x=1&k=v".
std::string withQuery(const std::string& url, const SocialParams& variables) {
    if (variables.empty()) return url;
    const char joint = url.find('?') == std::string::npos ? '?' : '&';
    return url + joint + UrlCoding::encodeVariables(variables);
}

BaseSocialService::BaseSocialService(std::shared_ptr<IWebBrowser> browser, Display* stage,
                                     std::shared_ptr<MobileConfigVO> config)
    : _config(std::move(config)), _stage(stage), _browser(std::move(browser)) {}

// Cleans up directly instead of through endSignIn: shared_from_this throws once the last owner is
// gone, and no event should leave a dying object. The loop may already have been torn down at
// exit, hence hasMain.
BaseSocialService::~BaseSocialService() {
    if (_signInTimer.valid() && Loop::hasMain()) Loop::main().clearTimer(_signInTimer);
    if (_browser) _browser->dispose();
}

void BaseSocialService::startAuthorization() {
    connect();
}

void BaseSocialService::connect() {
    // The previous credentials go first, so a sign-in that stops before the redirect leaves both
    // empty.
    _accessToken.clear();
    _userId.clear();
    // Must be set before the checks below: endSignIn does nothing while it is false, and their
    // failure would then reach no listener.
    _signingIn = true;
    if (!_browser || !_browser->isSupported()) {
        Log::warn(name() + " :: connect :: no in-application browser on this device");
        endSignIn(false);
        return;
    }
    // A new watcher for each sign-in, because one that has decided ignores everything after.
    _watcher.emplace(redirectUri(), redirectRule());
    const auto page = UrlCoding::split(authorizationUri());
    if (!_watcher->valid() || !page) {
        Log::warn(name() + " :: connect :: the sign-in addresses are not configured");
        endSignIn(false);
        return;
    }
    const auto self = shared_from_this();
    _browser->events.listen(MobileSocialEvents::SOCIAL_API_WEBBROWSER_LOCATION_CHANGED, self,
                            [](BaseSocialService& s, std::string_view, BrowserLocation& at) {
                                s.onChangeLocation(at);
                            });
    _browser->events.listen(MobileSocialEvents::SOCIAL_API_WEBBROWSER_CLOSED, self,
                            [](BaseSocialService& s) {
                                Log::info(s.name() + " :: connect :: the browser was closed");
                                s.endSignIn(false);
                            });
    _signInTimer = Loop::main().setTimeout(
        _config->socialSignInTimeout, Callback<>(self, [](BaseSocialService& s) {
            Log::warn(s.name() + " :: connect :: the sign-in timed out");
            // This timer has just fired, so its id is blanked to keep endSignIn from clearing a
            // spent timer.
            s._signInTimer = TimerId();
            s.endSignIn(false);
        }));
    Log::info(name() + " :: connect :: " + page->origin());
    // Shown last, so that listeners and time-out are in place before the browser can report
    // anything.
    _browser->show(authorizationUri());
}

void BaseSocialService::onChangeLocation(const BrowserLocation& location) {
    if (!_signingIn || !_watcher) return;
    const RedirectWatcher::Decision decision = _watcher->look(location.location);
    switch (decision.verdict) {
        // Ignored comes up when the browser moves on after the deciding address, for instance
        // while a service still holds the sign-in open for a request of its own.
        case RedirectWatcher::Verdict::Continue:
        case RedirectWatcher::Verdict::Ignored:
            return;
        case RedirectWatcher::Verdict::Failed:
            Log::warn(name() + " :: onChangeLocation :: the sign-in failed");
            endSignIn(false);
            return;
        case RedirectWatcher::Verdict::Authorized: {
            const RedirectWatcher::Rule rule = redirectRule();
            // at() finds both names because Authorized is given only when they are present and
            // non-empty. This relies on redirectRule returning the same names here as it did in
            // connect.
            _accessToken = decision.variables.at(rule.tokenName);
            _userId = decision.variables.at(rule.userIdName);
            // Runs before the sign-in ends, so listeners of the authorised event can already make
            // calls that need this data.
            fillData(decision.variables);
            competeAuthorization();
            return;
        }
    }
}

void BaseSocialService::endSignIn(bool authorized) {
    // Later endings are no-ops, such as a token exchange answering after the time-out.
    if (!_signingIn) return;
    _signingIn = false;
    // A listener may drop this service's network while it hears the end.
    const auto pinned = shared_from_this();
    if (_signInTimer.valid()) Loop::main().clearTimer(std::exchange(_signInTimer, TimerId()));
    destroyBrowser();
    events.dispatch(authorized ? MobileSocialEvents::SOCIAL_API_AUTHORIZED
                               : MobileSocialEvents::SOCIAL_API_NOT_AUTHORIZED);
}

void BaseSocialService::destroyBrowser() {
    if (!_browser) return;
    // Listening stops before disposal, so a close reported by dispose is not taken for the player
    // closing the browser.
    _browser->events.stopListenAll(this);
    // Disposing stops whatever the page was still loading.
    _browser->dispose();
    // The browser serves one sign-in: once it is released, connect on this object takes the branch
    // for a missing browser.
    _browser.reset();
}

void BaseSocialService::load(const std::string& url, const SocialParams& variables,
                             SocialCallback onComplete, SocialCallback onError) {
    // params stays empty, since the variables are already in the address.
    enqueue({.url = withQuery(url, variables),
             .onComplete = std::move(onComplete),
             .onError = std::move(onError)});
}

void BaseSocialService::enqueue(QueuedCall call) {
    call.id = _nextCallId++;
    _queue.push_back(std::move(call));
    // A size of 1 means nothing was in flight. Of two calls queued in a row, id 1 is sent now and
    // id 2 waits until finishCall(1).
    if (_queue.size() == 1) startCall(_queue.front());
}

void BaseSocialService::startCall(const QueuedCall& call) {
    HttpRequest request;
    request.url = call.url;
    // Copied because `call` refers to the queue's head, which may be gone when the answer comes.
    const std::uint64_t id = call.id;
    HttpClient::instance().send(
        request, Callback<const HttpResponse&>(
                     shared_from_this(), [id](BaseSocialService& s, const HttpResponse& response) {
                         s.onHttpAnswer(id, response);
                     }));
}

// A 302 completes and a 404 goes to onError, both with status and body filled in.
void BaseSocialService::onHttpAnswer(std::uint64_t id, const HttpResponse& response) {
    // Status 0 is no answer at all; an error status is no answer of the network's.
    const bool ok = response.error.empty() && response.status > 0 && response.status < 400 &&
                    response.status != 502;
    finishCall(id, ok, {.status = response.status, .body = response.body, .graph = {}});
}

void BaseSocialService::finishCall(std::uint64_t id, bool ok, const SocialAnswer& answer) {
    if (_queue.empty() || _queue.front().id != id) return;
    // Moved out before the pop, so the callbacks outlive their queue entry.
    const QueuedCall finished = std::move(_queue.front());
    _queue.pop_front();
    // Starting the next call first means a throwing callback cannot stall the queue, and a call
    // made inside the callback lines up behind those already waiting.
    if (!_queue.empty()) startCall(_queue.front());
    try {
        (ok ? finished.onComplete : finished.onError)(answer);
    } catch (const std::exception& error) {
        Log::error(name() + " :: finishCall :: " + error.what());
    }
}

}  // namespace trivok
