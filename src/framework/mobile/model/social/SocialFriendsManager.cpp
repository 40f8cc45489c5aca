/*
 * Keeps one process-wide set of friend tables keyed by id, where addFriend does the sorting and a
 * repeated id never adds a second record.
 */
#include "framework/mobile/model/social/SocialFriendsManager.hpp"

namespace trivok {

SocialFriendsManager& SocialFriendsManager::instance() {
    static SocialFriendsManager manager;
    return manager;
}

void SocialFriendsManager::addApplicationFriend(const SocialUserPtr& friendRecord) {
    if (!friendRecord || _app.contains(friendRecord->id)) return;
    addFriend(friendRecord, true);
}

void SocialFriendsManager::addFriend(const SocialUserPtr& friendRecord, bool inApp) {
    if (!friendRecord) return;
    const std::string& id = friendRecord->id;
    if (_all.contains(id)) {
        const auto held = _notInApp.find(id);
        // With "7" held as not in the game, another "7" with inApp true moves the held record
        // over; the new one is dropped.
        if (inApp && held != _notInApp.end()) {
            held->second->inApp = true;
            _app[id] = held->second;
            _notInApp.erase(held);
        }
        return;
    }
    friendRecord->inApp = inApp;
    _all[id] = friendRecord;
    (inApp ? _app : _notInApp)[id] = friendRecord;
}

void SocialFriendsManager::reset() {
    // A fresh record, not null, because callers dereference me() unchecked.
    _me = std::make_shared<SocialMobileUserModel>();
    _all.clear();
    _app.clear();
    _notInApp.clear();
}

}  // namespace trivok
