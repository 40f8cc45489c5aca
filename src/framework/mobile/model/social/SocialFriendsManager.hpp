#pragma once
// The signed-in user of the active social network and the friends' tables: every friend is in
// `allFriends` and in exactly one of `appFriends` (they use the game) or `notInAppFriends`, the
// two tables sharing the record.

#include <map>
#include <string>

#include "framework/mobile/model/social/SocialMobileUserModel.hpp"

namespace trivok {

class SocialFriendsManager {
  public:
    using Table = std::map<std::string, SocialUserPtr>;

    static SocialFriendsManager& instance();

    [[nodiscard]] const SocialUserPtr& me() const { return _me; }
    void setMe(SocialUserPtr me) {
        _me = me ? std::move(me) : std::make_shared<SocialMobileUserModel>();
    }
    [[nodiscard]] const Table& allFriends() const { return _all; }
    [[nodiscard]] const Table& appFriends() const { return _app; }
    [[nodiscard]] const Table& notInAppFriends() const { return _notInApp; }

    void addApplicationFriend(const SocialUserPtr& friendRecord);
    // A friend already known keeps its first record; one known as not in the game moves over
    // when `inApp`.
    void addFriend(const SocialUserPtr& friendRecord, bool inApp = false);
    void reset();

  private:
    SocialUserPtr _me = std::make_shared<SocialMobileUserModel>();
    Table _all;
    Table _app;
    Table _notInApp;
};

}  // namespace trivok
