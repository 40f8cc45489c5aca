/*
 * Turns the answers of four networks into SocialMobileUserModel records for the loading chain in
 * SocialAPIBase. For VK, MM and OK a friends load takes two calls: loadFriends collects ids, then
 * loadProfiles asks for their profiles and readProfile maps each entry by network. Facebook
 * returns ids and names together, so one graph call per load is enough. The callback travels by
 * copy through the lambdas, and each path through them must run it once, or the chain stops before
 * its final event.
 */
#include "framework/mobile/model/social/SocialNetworkAPIs.hpp"

#include <algorithm>

#include "framework/mobile/IWebBrowser.hpp"
#include "framework/mobile/model/service/socialService/FBSocialService.hpp"
#include "framework/mobile/model/service/socialService/SocialServices.hpp"
#include "framework/mobile/model/social/SocialFriendsManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"

namespace trivok {

namespace {
std::shared_ptr<IWebBrowser> makeBrowser(Display* stage,
                                         const std::shared_ptr<MobileConfigVO>& config) {
    // The factory in the config may be unset or may return null; both end in NullWebBrowser, so
    // the services get a browser object either way. The config itself must not be null.
    if (config->webBrowserClass) {
        if (auto browser = config->webBrowserClass(stage, config)) return browser;
    }
    return std::make_shared<NullWebBrowser>();
}

// A member as text: a string whole, a number in decimal, anything else empty.
std::string textOf(const nlohmann::json& entry, const char* key) {
    // The type is checked first because nlohmann's typed get throws on a mismatch, and list
    // entries reach this function unchecked.
    if (!entry.is_object()) return {};
    const auto found = entry.find(key);
    if (found == entry.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    // An id sent as 123 and one sent as "123" both become "123", so they match as keys in the
    // friends' tables. A fraction falls through to dump, which gives 1.5 as "1.5".
    if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
    if (found->is_number()) return found->dump();
    return {};
}

std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids)
        out += (out.empty() ? "" : ",") + id;
    return out;
}

// A picture given as text, or as {"data": {"url": ...}}.
std::string pictureOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("picture")) return {};
    // The const operator[] needs the key to exist, which is why contains is tested before it.
    const nlohmann::json& picture = entry["picture"];
    if (picture.is_string()) return picture.get<std::string>();
    if (picture.is_object() && picture.contains("data")) return textOf(picture["data"], "url");
    return {};
}
}  // namespace

// ---- VK, MM and OK

HttpSocialAPI::HttpSocialAPI(Network network, Display* stage,
                             std::shared_ptr<MobileConfigVO> config)
    : SocialAPIBase(stage, std::move(config)), _network(network) {
    // Uses the members, because the config parameter was already moved into the base and is empty
    // here.
    const auto browser = makeBrowser(_stage, _config);
    switch (network) {
        case Network::VK:
            _service = std::make_shared<VKSocialService>(browser, _stage, _config);
            break;
        case Network::MM:
            _service = std::make_shared<MMSocialService>(browser, _stage, _config);
            break;
        case Network::OK:
            _service = std::make_shared<OKSocialService>(browser, _stage, _config);
            break;
    }
}

VKSocialAPI::VKSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config)
    : HttpSocialAPI(Network::VK, stage, std::move(config)) {}
MMSocialAPI::MMSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config)
    : HttpSocialAPI(Network::MM, stage, std::move(config)) {}
OKSocialAPI::OKSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config)
    : HttpSocialAPI(Network::OK, stage, std::move(config)) {}

nlohmann::json HttpSocialAPI::answerValue(const SocialAnswer& answer) const {
    nlohmann::json value = JsonRead::parse(answer.body);
    // Text that is not JSON becomes null, which the callers' is_array test turns into an empty
    // list. A VK body without "response", such as {"error": {}}, ends the same way, while
    // {"response": [1, 2]} gives [1, 2].
    if (value.is_discarded()) return nullptr;
    if (_network != Network::VK) return value;
    return value.is_object() && value.contains("response") ? value["response"] : nullptr;
}

void HttpSocialAPI::loadUserProfile(SocialUsersCallback callback) {
    // The user's own profile takes the same route as the friends' profiles, as a list of one id.
    // The id comes from the service, so sign-in must be over.
    loadProfiles({userID()}, std::move(callback));
}

void HttpSocialAPI::loadApplicationFriends(SocialUsersCallback callback) {
    loadFriends("friends.getAppUsers", true, std::move(callback));
}

void HttpSocialAPI::loadAllFriends(SocialUsersCallback callback) {
    loadFriends("friends.get", false, std::move(callback));
}

void HttpSocialAPI::loadFriends(const std::string& method, bool applicationFriends,
                                SocialUsersCallback callback) {
    // A negative limit in the config counts as 0, which for MM and OK means that no ids are taken.
    const int limit = std::max(0, _config->socialFriendsLoadLimit);
    SocialParams params;
    // VK applies the limit itself through "count"; for MM and OK the loop below cuts the list.
    if (_network == Network::VK) params["count"] = std::to_string(limit);
    // shared_from_this gives a base pointer; the cast lets the answer handler receive an
    // HttpSocialAPI and reach its protected methods.
    const auto self = std::static_pointer_cast<HttpSocialAPI>(shared_from_this());
    const SocialCallback failed(self, [callback](const SocialAnswer&) { callback({}); });
    const SocialCallback answered(self, [callback, applicationFriends, limit](
                                            HttpSocialAPI& api, const SocialAnswer& answer) {
        nlohmann::json value = api.answerValue(answer);
        // OK wraps this one list in an object: {"uids": ["5", 6]} becomes ["5", 6]. Its full
        // friends list is read as a bare array like the others.
        if (api._network == Network::OK && applicationFriends) {
            value = value.is_object() && value.contains("uids") ? value["uids"] : nullptr;
        }
        if (!value.is_array()) {
            callback({});
            return;
        }
        std::vector<std::string> ids;
        for (const nlohmann::json& id : value) {
            // Counts the ids accepted so far, not the entries seen. With a limit of 2, ["5", null,
            // 6, 7] gives "5" and "6", since null is skipped without using up a place.
            if (api._network != Network::VK && int(ids.size()) >= limit) break;
            if (id.is_string()) ids.push_back(id.get<std::string>());
            if (id.is_number_integer()) ids.push_back(std::to_string(id.get<std::int64_t>()));
        }
        // The callback is handed on, not run here: loadProfiles answers it once the second call is
        // done.
        api.loadProfiles(ids, callback);
    });
    call(method, params, answered, failed);
}

void HttpSocialAPI::loadProfiles(const std::vector<std::string>& ids,
                                 SocialUsersCallback callback) {
    // With no ids MM gets no request, and the callback runs before this method returns.
    if (_network == Network::MM && ids.empty()) {
        callback({});
        return;
    }
    // The ids go out as one comma-separated value: "5" and "6" are sent as "5,6".
    SocialParams params{{"uids", joined(ids)}};
    std::string method = "users.getInfo";
    if (_network == Network::VK) {
        method = "users.get";
        params["fields"] = "uid,first_name,last_name,photo_medium,sex,bdate,online";
    } else if (_network == Network::OK) {
        params["fields"] = "first_name,last_name,name,pic_1,gender,birthday";
    }
    const auto self = std::static_pointer_cast<HttpSocialAPI>(shared_from_this());
    const SocialCallback failed(self, [callback](const SocialAnswer&) { callback({}); });
    const SocialCallback answered(self, [callback](HttpSocialAPI& api, const SocialAnswer& answer) {
        const nlohmann::json value = api.answerValue(answer);
        SocialUsers users;
        // Null and any other value that is not an array leave the list empty, and the callback
        // still runs so the chain goes on.
        if (value.is_array()) {
            for (const nlohmann::json& entry : value)
                users.push_back(api.readProfile(entry));
        }
        callback(users);
    });
    call(method, params, answered, failed);
}

// Reads each field through textOf, so a missing or oddly typed one leaves an empty string and does
// not throw. The id and names share their keys across the three networks; photo, gender and
// birthday differ, so a new network needs its own case in the switch.
SocialUserPtr HttpSocialAPI::readProfile(const nlohmann::json& entry) const {
    auto user = std::make_shared<SocialMobileUserModel>();
    user->id = textOf(entry, "uid");
    user->firstName = textOf(entry, "first_name");
    user->lastName = textOf(entry, "last_name");
    const bool hasSex = entry.is_object() && entry.contains("sex");
    switch (_network) {
        case Network::VK: {
            user->photo = textOf(entry, "photo_medium");
            const std::string sex = textOf(entry, "sex");
            // VK's code is kept as its digits, so gender holds "1" or "2" here and not MALE or
            // FEMALE; "0" is stored as empty.
            user->gender = hasSex && sex != "0" ? sex : "";
            user->birthday = textOf(entry, "bdate");
            const auto online = entry.is_object() ? entry.find("online") : entry.end();
            // Accepts both true and a non-zero number, so 1 and true each mean online; a string
            // does not.
            user->online = entry.is_object() && online != entry.end() &&
                           ((online->is_boolean() && online->get<bool>()) ||
                            (online->is_number() && online->get<double>() != 0));
            break;
        }
        case Network::MM:
            user->photo = textOf(entry, "pic_50");
            user->gender = hasSex && textOf(entry, "sex") == "0" ? SocialMobileUserModel::MALE
                                                                 : SocialMobileUserModel::FEMALE;
            user->birthday = textOf(entry, "birthday");
            break;
        case Network::OK:
            user->photo = textOf(entry, "pic_1");
            user->gender = textOf(entry, "gender");
            user->birthday = textOf(entry, "birthday");
            break;
    }
    return user;
}

// ---- Facebook

FBSocialAPI::FBSocialAPI(Display* stage, std::shared_ptr<MobileConfigVO> config)
    : SocialAPIBase(stage, std::move(config)) {
    _service =
        std::make_shared<FBSocialService>(std::make_shared<NullWebBrowser>(), _stage, _config);
}

// One handler serves both outcomes and answers with a single record in each. After a failure that
// record is blank, so onProfile still has a user to mark as in the game.
void FBSocialAPI::loadUserProfile(SocialUsersCallback callback) {
    const auto self = shared_from_this();
    auto handler = [callback](bool answered, const SocialAnswer& answer) {
        Log::info(std::string("FBSocialApi :: loadUserProfile :: ") +
                  (answered ? "answered" : "failed"));
        auto user = std::make_shared<SocialMobileUserModel>();
        const nlohmann::json& me = answer.graph;
        if (answered && me.is_object()) {
            user->id = textOf(me, "id");
            user->firstName = textOf(me, "first_name");
            user->lastName = textOf(me, "last_name");
            user->photo = pictureOf(me);
            user->email = textOf(me, "email");
            user->gender = textOf(me, "gender");
            user->birthday = textOf(me, "birthday");
            user->locale = textOf(me, "locale");
            if (me.contains("location")) {
                const nlohmann::json& location = me["location"];
                std::string place =
                    location.is_string() ? location.get<std::string>() : textOf(location, "name");
                // Keeps what follows the last comma and space: "Paris, Texas, United States" gives
                // "United States". The 2 skips the separator itself. A place without one is stored
                // whole.
                if (const std::size_t last = place.rfind(", "); last != std::string::npos) {
                    place = place.substr(last + 2);
                }
                user->country = place;
            }
        }
        callback({user});
    };
    call("/me", {{"fields", "first_name,last_name,picture,locale,email,birthday,gender,location"}},
         SocialCallback(self, [handler](const SocialAnswer& a) { handler(true, a); }),
         SocialCallback(self, [handler](const SocialAnswer& a) { handler(false, a); }));
}

// Shared by both friends loads. The origin only labels the log line, and wholeName says which name
// fields the entries carry.
void FBSocialAPI::loadList(const std::string& path, const SocialParams& params, bool wholeName,
                           const std::string& origin, SocialUsersCallback callback) {
    const auto self = shared_from_this();
    auto handler = [callback, wholeName, origin](bool answered, const SocialAnswer& answer) {
        Log::info("FBSocialApi :: " + origin + " :: " + (answered ? "answered" : "failed"));
        SocialUsers users;
        const nlohmann::json& graph = answer.graph;
        if (answered && graph.is_object() && graph.contains("data") && graph["data"].is_array()) {
            for (const nlohmann::json& entry : graph["data"]) {
                auto user = std::make_shared<SocialMobileUserModel>();
                user->id = textOf(entry, "id");
                // With wholeName, "Jane Doe" goes into firstName as it is and lastName stays
                // empty, which makes getFullName return it without a trailing separator.
                user->firstName = textOf(entry, wholeName ? "name" : "first_name");
                if (!wholeName) {
                    user->lastName = textOf(entry, "last_name");
                    user->gender = textOf(entry, "gender");
                }
                user->photo = pictureOf(entry);
                users.push_back(user);
            }
        }
        callback(users);
    };
    call(path, params, SocialCallback(self, [handler](const SocialAnswer& a) { handler(true, a); }),
         SocialCallback(self, [handler](const SocialAnswer& a) { handler(false, a); }));
}

void FBSocialAPI::loadApplicationFriends(SocialUsersCallback callback) {
    loadList("/me/friends",
             {{"fields", "id,first_name,last_name,picture,gender"},
              {"limit", std::to_string(_config->socialFriendsLoadLimit)}},
             false, "loadApplicationFriends", std::move(callback));
}

void FBSocialAPI::loadAllFriends(SocialUsersCallback callback) {
    loadList("/me/invitable_friends", {{"limit", std::to_string(_config->socialFriendsLoadLimit)}},
             true, "loadAllFriends", std::move(callback));
}

std::string FBSocialAPI::getLanguage() const {
    // Reads the shared user record, so the result depends on the profile load having stored a
    // locale; a blank one gives "en". Locales are compared whole, so "de_DE" gives "de" but
    // "de_AT" gives "en".
    const std::string& locale = SocialFriendsManager::instance().me()->locale;
    for (const char* russian : {"ru_RU", "be_BY", "az_AZ", "hy_AM", "uk_UA"}) {
        if (locale == russian) return "ru";
    }
    if (locale == "de_DE") return "de";
    if (locale == "fr_FR" || locale == "fr_CA") return "fr";
    return "en";
}

}  // namespace trivok
