/*
 * Runs sign-in and loading as a chain of callbacks: a finished load is stored and starts the next,
 * until the last one reports. startInitialization needs _service set and the object owned by a
 * shared_ptr, since the steps bind themselves through shared_from_this. The load methods here
 * answer with empty lists, so a subclass replaces the loads and keeps the chain.
 */
#include "framework/mobile/model/social/SocialAPIBase.hpp"

#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

SocialAPIBase::SocialAPIBase(Display* stage, std::shared_ptr<MobileConfigVO> config)
    : _stage(stage), _config(std::move(config)) {}

SocialAPIBase::~SocialAPIBase() {
    if (_service) _service->events.stopListenAll(this);
}

std::string SocialAPIBase::userID() const {
    return _service ? _service->userID() : std::string();
}

void SocialAPIBase::startInitialization() {
    if (!_service) return;
    const auto self = shared_from_this();
    // Both listeners go on before startAuthorization, so an outcome reported inside that call is
    // not missed.
    _service->events.listen(MobileSocialEvents::SOCIAL_API_AUTHORIZED, self,
                            &SocialAPIBase::onAuthorized);
    _service->events.listen(MobileSocialEvents::SOCIAL_API_NOT_AUTHORIZED, self,
                            &SocialAPIBase::onNotAuthorized);
    _service->startAuthorization();
}

void SocialAPIBase::call(const std::string& method, const SocialParams& params,
                         SocialCallback onComplete, SocialCallback onError) {
    if (_service) _service->call(method, params, std::move(onComplete), std::move(onError));
}

void SocialAPIBase::onNotAuthorized() {
    _service->events.stopListenAll(this);
    events.dispatch(MobileSocialEvents::SOCIAL_API_NOT_INITIALIZED);
}

void SocialAPIBase::onAuthorized() {
    Log::info("BaseSocialApi :: service_authorizedHandler");
    // Without this a later authorization event would run the whole chain again.
    _service->events.stopListenAll(this);
    SocialFriendsManager::instance().reset();
    loadUserProfile(SocialUsersCallback(shared_from_this(), &SocialAPIBase::onProfile));
}

void SocialAPIBase::onProfile(const SocialUsers& users) {
    SocialFriendsManager& friends = SocialFriendsManager::instance();
    // setMe turns null into a blank record, so the next line can dereference me() even after an
    // empty answer.
    friends.setMe(users.empty() ? nullptr : users.front());
    friends.me()->inApp = true;
    loadApplicationFriends(
        SocialUsersCallback(shared_from_this(), &SocialAPIBase::onApplicationFriends));
}

void SocialAPIBase::onApplicationFriends(const SocialUsers& users) {
    for (const SocialUserPtr& user : users)
        SocialFriendsManager::instance().addApplicationFriend(user);
    // The full list comes second on purpose: if "7" is in both lists, addFriend finds it already
    // held and leaves it an app friend.
    loadAllFriends(SocialUsersCallback(shared_from_this(), &SocialAPIBase::onAllFriends));
}

void SocialAPIBase::onAllFriends(const SocialUsers& users) {
    for (const SocialUserPtr& user : users)
        SocialFriendsManager::instance().addFriend(user);
    events.dispatch(MobileSocialEvents::SOCIAL_API_INITIALIZED, SocialNetworkChange{});
}

void SocialAPIBase::answerLater(SocialUsersCallback callback, SocialUsers users) {
    // A zero timeout runs the callback after the load call has returned, so the steps of the chain
    // do not nest.
    Loop::main().setTimeout(0,
                            Callback<>(shared_from_this(), [callback, users] { callback(users); }));
}

void SocialAPIBase::loadUserProfile(SocialUsersCallback callback) {
    answerLater(std::move(callback));
}

void SocialAPIBase::loadApplicationFriends(SocialUsersCallback callback) {
    answerLater(std::move(callback));
}

void SocialAPIBase::loadAllFriends(SocialUsersCallback callback) {
    answerLater(std::move(callback));
}

// This class sets no _service, so the base method would return without an event and SocialManager
// would stay in its switch. The event goes out inside the call, so listeners must already be
// attached.
void NullSocialAPI::startInitialization() {
    events.dispatch(MobileSocialEvents::SOCIAL_API_INITIALIZED, SocialNetworkChange{});
}

}  // namespace trivok
