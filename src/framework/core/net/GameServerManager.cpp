/*
 * Sends requests to the game servers one at a time and keeps track of whether the local save still
 * has to be uploaded. queue() and nextRequest() start a request, and onRequestCompleted() either
 * retries it or runs its callbacks and moves on. Social-server requests get common fields and a
 * signature, and their answers pass through parseSocMobResponce() before the caller's handler.
 * Without internet or a social network, authorisation is answered from the local save. A network
 * switch cancels old requests, changes the save, checks for an upgrade when online and then
 * authorises. The manager must be owned by a shared_ptr, since its handlers use
 * shared_from_this().
 */
#include "framework/core/net/GameServerManager.hpp"

#include <algorithm>

#include "framework/core/lang/LanguageManager.hpp"
#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/core/net/UserIdentification.hpp"
#include "framework/mobile/MobileEvents.hpp"
#include "framework/mobile/model/DeviceManager.hpp"
#include "framework/mobile/model/OfflineGameModel.hpp"
#include "framework/mobile/model/Timestamp.hpp"
#include "framework/mobile/model/service/GameService.hpp"
#include "framework/mobile/model/social/SocialManager.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/shared/GameLanguage.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"

namespace trivok {

namespace {

// Key of the upload mark inside the save: "1" means the save still has to be uploaded, "2" that an
// upload is under way, and "0" or no mark that nothing is pending.
constexpr const char* LOST_CONNECTION = "lost_connection";

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// expanded again. `what` must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool hasInternet() {
    return NetworkCheckerService::getInstance()->hasInternet();
}

// "1" and "2" read as the integers they are; anything else as 0.
int uploadState(const nlohmann::json& save) {
    const auto it = save.find(LOST_CONNECTION);
    if (it == save.end()) return 0;
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        return text == "1" ? 1 : text == "2" ? 2 : 0;
    }
    return it->is_number_integer() ? static_cast<int>(it->get<std::int64_t>() == 1   ? 1
                                                      : it->get<std::int64_t>() == 2 ? 2
                                                                                     : 0)
                                   : 0;
}

// A value that is not a string counts as missing, so a numeric id gives an empty text here.
std::string textOr(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// -- Base64 ---------------------------------------------------------------------------------

std::string gameServerBase64(const std::string& text) {
    const std::string plain = crypto::base64Encode(text);
    std::string out;
    for (size_t i = 0; i < plain.size(); i += 76) {
        out += plain.substr(i, 76);
        // A line break follows each full line of 76, including a last one: 100 characters become
        // 76, a break and 24, while exactly 76 end with a break.
        if (i + 76 <= plain.size()) out += '\n';
    }
    return out;
}

std::string gameServerBase64Decode(const std::string& text) {
    std::string clean;
    // Line breaks and padding are both dropped here, and the padding is rebuilt from the length:
    // "QQ==" shrinks to "QQ" and grows back to "QQ==".
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/') clean += c;
    while (clean.size() % 4 != 0)
        clean += '=';
    std::string out;
    // Text that cannot be decoded gives an empty string, which parseSocMobResponce() treats as a
    // failed decoding.
    if (!crypto::base64Decode(clean, out)) return {};
    return out;
}

// -- construction ---------------------------------------------------------------------------

GameServerManager::GameServerManager(std::shared_ptr<MobileConfigVO> config)
    : _mobileConfigVO(std::move(config)) {
    // Set on the request class, not on one request, so requests share the config of the manager
    // constructed last.
    GameServerRequest::_mobileConfigVO = _mobileConfigVO;
}

GameServerManager::~GameServerManager() = default;

void GameServerManager::init(std::shared_ptr<DeviceManager> device,
                             std::shared_ptr<SocialManager> social,
                             std::shared_ptr<GameService> gameService) {
    _deviceModel = std::move(device);
    _socialManager = std::move(social);
    _gameService = std::move(gameService);
}

OfflineGameModel& GameServerManager::offline() {
    if (!_offlineGameModel) {
        // Made at first use, once the subclass is complete, so that its new-save entries apply
        // to the very first save. The hook lives inside the model this client owns.
        _offlineGameModel = std::make_unique<OfflineGameModel>(
            [this](nlohmann::json& save) { onNewOfflineSaveCreated(save); }, _mobileConfigVO);
    }
    return *_offlineGameModel;
}

// Needs a shared_ptr that already owns the manager, so it cannot be used from the constructor.
GameServerManager::Handler GameServerManager::handler(
    void (GameServerManager::*method)(GameServerRequest&)) {
    return Handler(shared_from_this(), method);
}

int GameServerManager::maxRetriesSendRequest() const {
    // A configured 0 or negative number still gives a limit of 1.
    return std::max(1, _mobileConfigVO->gameServerFailRequestRetries);
}

std::string GameServerManager::profileFieldName() const {
    return _mobileConfigVO->userModelProfileFieldName;
}

// generateSig() mixes in both values, so one without the other is not enough.
bool GameServerManager::canSign() const {
    return !_mobileConfigVO->gameServerSigningKey.empty() &&
           !_mobileConfigVO->gameServerSigningSalt.empty();
}

// -- the queue ------------------------------------------------------------------------------

GameServerManager::RequestPtr GameServerManager::sendRequest(const std::string& url,
                                                             nlohmann::json fields,
                                                             Handler userDataCallback,
                                                             Handler userCallback,
                                                             Handler preCallback) {
    // The fields go out as given. A caller that needs the common fields and the signature must add
    // them first, as stat() does.
    auto request = GameServerRequest::create(url, std::move(fields),
                                             handler(&GameServerManager::onRequestCompleted));
    request->userDataCallback = std::move(userDataCallback);
    request->userCallback = std::move(userCallback);
    request->preCallback = std::move(preCallback);
    queue(request);
    return request;
}

void GameServerManager::queue(const RequestPtr& request) {
    if (!canSign()) {
        // Without the key the server would refuse it: it is not sent at all.
        Log::warn("GameServerManager :: #" + request->uniqueID +
                  " :: no signing key is configured, the request is not sent");
        // Just the address is emptied: the request still takes its turn in the queue instead of
        // being dropped here.
        request->url.clear();
    }
    _requestQueue.push_back(request);
    nextRequest();
}

void GameServerManager::nextRequest() {
    // One request at a time: while one is in flight, or waiting for its retry, the others stay
    // queued. That also keeps them in the order they were queued.
    if (!_requestingNowArray.empty() || _requestQueue.empty()) return;
    const RequestPtr head = _requestQueue.front();
    _requestQueue.pop_front();
    // Listed as in flight before load(), so a completion reported from within load() still finds
    // the request in the list and removes it.
    _requestingNowArray.push_back(head);
    head->load();
}

// End point of each load, good or bad. A failed request is loaded again while tries are left, the
// internet is there and no network switch is running; otherwise its callbacks run and the queue
// moves on.
void GameServerManager::onRequestCompleted(GameServerRequest& request) {
    const bool online = hasInternet();
    // Keeps the request alive through this method, since the list entry erased next may be the
    // last other reference.
    const auto self = request.shared_from_this();
    std::erase_if(_requestingNowArray,
                  [&request](const RequestPtr& r) { return r.get() == &request; });
    if (!request.isSuccess && request.numberOrTries < maxRetriesSendRequest() && online &&
        !_switchingNetwork) {
        Log::info("GameServerManager :: #" + request.uniqueID + " :: Retry in " +
                  std::to_string(1000 * request.numberOrTries));
        // Back into the in-flight list for the length of the delay, so that nothing queued later
        // overtakes the retry.
        _requestingNowArray.push_back(self);
        request.loadWithDelay();
        return;
    }
    request.dispose();
    // The pre-callback comes first because it prepares the answer, for instance by decoding it,
    // and it can set stopPropagation to keep the request from the user callback.
    request.preCallback(request);
    if (!request.stopPropagation) request.userCallback(request);
    // A callback that queued something may already have started the next request; this call then
    // finds it in flight and returns.
    nextRequest();
}

// A request must satisfy every key of every filter to be cancelled. An empty filter list matches
// everything, and a key other than the four tested below has no effect.
void GameServerManager::cancelRequests(const std::vector<nlohmann::json>& filters) {
    // Works on a copy, because cancelling a request can come back into onRequestCompleted() and
    // change both containers during the loop.
    std::vector<RequestPtr> snapshot(_requestingNowArray.begin(), _requestingNowArray.end());
    snapshot.insert(snapshot.end(), _requestQueue.begin(), _requestQueue.end());
    // Reversed so that waiting requests are removed before the one in flight is cancelled. In the
    // other order its completion could start a queued request that is about to be cancelled as
    // well.
    std::reverse(snapshot.begin(), snapshot.end());
    const auto matches = [&filters](const GameServerRequest& r) {
        for (const auto& filter : filters) {
            for (const auto& [key, value] : filter.items()) {
                if (key == "method" && value != r.getMethod()) return false;
                if (key == "isSocialRequest" && value != r.isSocialRequest) return false;
                if (key == "url" && value != r.url) return false;
                if (key == "rewrite") {
                    // A request without parameters is compared as null and so fails a "rewrite"
                    // filter.
                    const nlohmann::json none;
                    const auto& fields = r.params ? *r.params : none;
                    if (!fields.is_object() || !fields.contains("rewrite") ||
                        fields["rewrite"] != value)
                        return false;
                }
            }
        }
        return true;
    };
    int matched = 0;
    for (const RequestPtr& request : snapshot) {
        if (!matches(*request)) continue;
        ++matched;
        if (request->isLoading()) {
            request->cancel(true);
        } else if (const auto it = std::find(_requestQueue.begin(), _requestQueue.end(), request);
                   it != _requestQueue.end()) {
            // A waiting request is simply taken out of the queue; none of its callbacks run from
            // here.
            _requestQueue.erase(it);
        }
    }
    if (matched > 0) {
        Log::info("GameServerManager :: cancelRequests :: cancelled " + std::to_string(matched) +
                  " of " + std::to_string(snapshot.size()));
    }
}

void GameServerManager::cancelAllSocialRequests() {
    cancelRequests({{{"isSocialRequest", true}}});
}

// -- common fields and signature ------------------------------------------------------------

std::string GameServerManager::getPlatformCode() const {
    // A social network takes precedence over the platform: "vk" on android gives "vk", while "no"
    // on android gives "gp".
    if (_socialNetworkCode != "no") return _socialNetworkCode;
    if (_mobileConfigVO->platform == "android") return "gp";
    if (_mobileConfigVO->platform == "ios") return "gc";
    return "dg";
}

// Fills in the fields in an order that matters: the ids first, then "uid", which is chosen from
// them, and the signature last, since it covers everything set before it. Null is ignored, and a
// value that is not an object is replaced by an empty one.
void GameServerManager::setCommomParametersIntoRequest(nlohmann::json* fields) {
    if (!fields) return;
    nlohmann::json& f = *fields;
    if (!f.is_object()) f = nlohmann::json::object();
    const std::string vtr = UserIdentification::vtrID();
    if (!vtr.empty()) f["vtr_id"] = vtr;
    const std::string adv = UserIdentification::advertisingID();
    if (!adv.empty()) f["adv_id"] = adv;
    // A "gs_id" set by the caller is kept; otherwise it is added when the game service is
    // authenticated and has an id.
    if (!f.contains("gs_id") && _gameService && _gameService->authenticated() &&
        !_gameService->uid().empty()) {
        f["gs_id"] = _gameService->uid();
    }
    f["mob"] = _mobileConfigVO->isMobile ? "1" : "0";
    const std::string soc = getPlatformCode();
    f["soc"] = soc;
    // A caller's own "uid" is kept. Without a social network the first non-empty of "gs_id",
    // "adv_id" and "vtr_id" is used: with an empty "gs_id" and "adv_id" of "A1" it becomes "A1".
    // With a network it is that network's user id.
    if (!f.contains("uid")) {
        if (soc == "gc" || soc == "gp" || soc == "dg") {
            const std::string gs = textOr(f, "gs_id");
            const std::string ad = textOr(f, "adv_id");
            f["uid"] = !gs.empty() ? gs : !ad.empty() ? ad : textOr(f, "vtr_id");
        } else {
            f["uid"] = _socialNetworkUID;
        }
    }
    if (_mobileConfigVO->gameServerDebugDelay > 0)
        f["debug_delay"] = _mobileConfigVO->gameServerDebugDelay;
    // A field added or changed after this point is not covered by the signature.
    f["sig"] = generateSig(f);
}

std::string GameServerManager::getUID() {
    // Runs the same choice as for a real request on an empty set of fields, so the id matches what
    // a request without its own "uid" would carry.
    nlohmann::json fields = nlohmann::json::object();
    setCommomParametersIntoRequest(&fields);
    return textOr(fields, "uid");
}

std::string GameServerManager::generateSig(const nlohmann::json& fields) const {
    std::vector<std::string> entries;
    for (const auto& [name, value] : fields.items()) {
        // Leaving out "sig" lets fields that are already signed be signed again with the same
        // result.
        if (name != "sig") entries.push_back(name + "=" + GameServerRequest::fieldText(value));
    }
    // Sorted as whole "name=value" texts and joined without a separator, so the order in which
    // fields were added does not matter. Fields b and a give "a=" with its value, directly
    // followed by "b=" with its value, then the key and the salt.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries)
        text += entry;
    return crypto::md5Hex(text + _mobileConfigVO->gameServerSigningKey +
                          _mobileConfigVO->gameServerSigningSalt);
}

// -- social-server requests -----------------------------------------------------------------

GameServerManager::RequestPtr GameServerManager::createRequestToSocialServer(
    const std::string& method, std::optional<nlohmann::json> fields, Handler userDataCallback,
    Handler userCallback) {
    // Stays empty without a social network; such a request is answered locally and not queued by
    // sendRequestToSocialServer().
    std::string url;
    if (_socialNetworkCode != "no") {
        url = replaceAll(
            _mobileConfigVO
                ->getConfigJSONSetting("mobile_social_main_url." + _socialNetworkCode, "")
                .value_or(""),
            "{method}", method);
    }
    nlohmann::json f = fields && fields->is_object() ? *fields : nlohmann::json::object();
    // Lets the hook adjust the current save before the request is put together.
    onOfflineSavePreloaded(getOfflineSave());
    f["action"] = method;
    f["ln"] = LanguageManager::getPushNotificationsLanguage();
    f["time"] = Timestamp::time();
    // Comes after "action", "ln" and "time" so that the signature covers them.
    setCommomParametersIntoRequest(&f);
    // The hook sees the complete signed fields and can veto the request. The result is then null,
    // which callers have to check.
    if (!onSocialRequestSending(method, f)) {
        Log::info(
            "GameServerManager :: sendRequestToSocialServer :: request cancelled by "
            "onSocialRequestSending");
        return nullptr;
    }
    // The signed fields travel as one encoded text, with the method repeated in the clear as
    // "command". Invalid UTF-8 is replaced while dumping, because the default would throw.
    if (_mobileConfigVO->isGameServerEncodeBase64) {
        f = {{"data",
              gameServerBase64(f.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))},
             {"command", method}};
    }
    auto request = GameServerRequest::create(url, std::move(f),
                                             handler(&GameServerManager::onRequestCompleted));
    request->userDataCallback = std::move(userDataCallback);
    request->userCallback = std::move(userCallback);
    // Runs ahead of the user callback, which therefore sees the decoded answer.
    request->preCallback = handler(&GameServerManager::parseSocMobResponce);
    request->isSocialRequest = true;
    return request;
}

GameServerManager::RequestPtr GameServerManager::sendRequestToSocialServer(
    const std::string& method, std::optional<nlohmann::json> fields, Handler userDataCallback,
    Handler userCallback) {
    auto request = createRequestToSocialServer(
        method, std::move(fields), std::move(userDataCallback), std::move(userCallback));
    if (!request) return nullptr;
    // Answered on the spot and returned without entering the queue. emulateResponseOnOffline()
    // does so for authorisation alone; other methods get no answer here.
    if (_socialNetworkCode == "no") {
        emulateResponseOnOffline(*request);
        return request;
    }
    queue(request);
    return request;
}

void GameServerManager::parseSocMobResponce(GameServerRequest& request) {
    // Looks at the request's flags and not at its body, so it can run before the decoding.
    updateUploadState(request);
    // Emulated answers are plain JSON made from the save, so there is nothing to decode in them.
    if (!request.isEmulated && !request.isNetworkError &&
        _mobileConfigVO->isGameServerEncodeBase64) {
        const std::string decoded = gameServerBase64Decode(request.responseText);
        nlohmann::json parsed = JsonRead::parse(decoded);
        // On failure the answer stays as it was received and is still passed on.
        if (!decoded.empty() && !parsed.is_discarded()) {
            request.responseText = decoded;
            request.responseJSON = std::move(parsed);
        } else {
            Log::error(
                "GameServerManager :: _parseSocMobResponce :: the answer is not Base64 JSON");
        }
    }
    onParsingSocialMobileResponse(request);
}

// Moves the upload mark after a social request. A network error sets "1"; an answer emulated while
// a network is chosen turns no mark into "1", since the server has not seen that play; a real
// answer turns 1 or 2 into "0" and otherwise leaves the save alone.
void GameServerManager::updateUploadState(GameServerRequest& request) {
    nlohmann::json& save = getOfflineSave();
    const int state = uploadState(save);
    if (request.isEmulated) {
        if (_socialNetworkCode != "no" && state == 0) save[LOST_CONNECTION] = "1";
    } else if (request.isNetworkError) {
        save[LOST_CONNECTION] = "1";
    } else if (state != 0) {
        save[LOST_CONNECTION] = "0";
    }
}

// Sets the game clock from the server's answer, read from a non-empty "data" part if there is one
// and from the top level otherwise.
void GameServerManager::onParsingSocialMobileResponse(GameServerRequest& request) {
    if (request.isNetworkError || !request.responseJSON.is_object()) return;
    const nlohmann::json& answer = request.responseJSON;
    const nlohmann::json* read = &answer;
    if (const auto data = answer.find("data");
        data != answer.end() && !data->is_null() && !data->empty()) {
        read = &*data;
    }
    // An emulated answer is a copy of the local save, so a time in it is not the server's.
    if (!read->is_object() || request.isEmulated) return;
    // Both keys are applied in turn, so "time" wins when an answer has both.
    for (const char* key : {"timestamp", "time"}) {
        const auto it = read->find(key);
        if (it == read->end()) continue;
        if (it->is_number_integer() || it->is_number_unsigned()) {
            Timestamp::setTime(it->get<std::int64_t>());
        } else if (it->is_string()) {
            // Text that does not start with a number, or is out of range, throws and leaves the
            // clock as it was.
            try {
                Timestamp::setTime(std::stoll(it->get<std::string>()));
            } catch (const std::exception&) {
            }
        }
    }
}

bool GameServerManager::onSocialRequestSending(const std::string&, const nlohmann::json&) {
    return true;
}

// -- authorisation --------------------------------------------------------------------------

void GameServerManager::authorize() {
    // Goes first so that a pending save is queued for upload ahead of the authorisation request.
    syncOnline();
    const bool online = hasInternet();
    nlohmann::json& save = getOfflineSave();
    onOfflineSavePreloaded(save);
    Log::info("GameServerManager :: authorize :: " + std::string(online ? "ONLINE" : "OFFLINE") +
              " soc: " + _socialNetworkCode + ", soc-uid: " + _socialNetworkUID);
    nlohmann::json fields = {{"friends_list", ""}};
    const std::string profileKey = profileFieldName();
    if (save.contains(profileKey) && save[profileKey].is_object() &&
        save[profileKey].contains("level")) {
        fields["level"] = save[profileKey]["level"];
    }
    if (online && _socialNetworkCode != "no") {
        sendRequestToSocialServer(MobileMethod::SOCIAL_AUTHORIZE, std::move(fields), {},
                                  handler(&GameServerManager::onAuthorized));
        return;
    }
    // This request is not queued; it carries the handlers for the answer taken from the local
    // save. It is null when the sending hook refused it.
    auto request = createRequestToSocialServer(MobileMethod::SOCIAL_AUTHORIZE, std::move(fields),
                                               {}, handler(&GameServerManager::onAuthorized));
    if (request) emulateResponseOnOffline(*request);
}

void GameServerManager::onAuthorized(GameServerRequest& request) {
    Log::info(std::string("GameServerManager :: onAuthorized :: ") +
              (request.isNetworkError ? "error" : "OK"));
    if (request.isNetworkError) {
        // A failed authorisation falls back on the local save, so the player can go on without the
        // server.
        emulateResponseOnOffline(request);
        return;
    }
    _socialNetworkCodeAuthorized = _socialNetworkCode;
    // The answer is processed before the event goes out, so listeners find its effects in place.
    processServerResponse(request);
    events.dispatch(MobileEvents::MOBILE_AUTHORIZED, request);
}

void GameServerManager::emulateResponseOnOffline(GameServerRequest& request) {
    Log::info("GameServerManager :: emulateResponseOnOffline :: " + request.getMethod());
    if (request.getMethod() != MobileMethod::SOCIAL_AUTHORIZE) return;
    // Dumped and parsed again, so the answer is a separate copy and changing it does not touch the
    // live save.
    request.emulateResponseWithObject(nlohmann::json::parse(getOfflineSave().dump()));
}

// Does nothing here; authorisation and upload answers that are not network errors are passed to
// it.
void GameServerManager::processServerResponse(GameServerRequest&) {}

// -- network and social changes -------------------------------------------------------------

void GameServerManager::onSocialNetworkChanged(std::optional<std::string> code,
                                               std::optional<std::string> uid) {
    // A request cancelled by the switch fails here and now; it must not come back later with
    // the old network's address and fields and write its answer into the new network's save.
    _switchingNetwork = true;
    // Done while the old code and save name are still in place, so that what a failing request
    // writes goes to the old network's save.
    cancelAllSocialRequests();
    // The upgrade check is not marked as a social request, so the call above does not reach it.
    cancelRequests({{{"method", MobileMethod::MOBILE_CHECK_UPGRADE}}});
    _switchingNetwork = false;
    // Both values are needed to override the social manager. With neither source the previous
    // network stays.
    if (code && uid) {
        _socialNetworkCode = *code;
        _socialNetworkUID = *uid;
    } else if (_socialManager) {
        _socialNetworkCode = SocialManager::knownCodeOr(_socialManager->socialNetwork());
        _socialNetworkUID = _socialManager->userID();
    }
    static const std::vector<std::string> SAVES = {"no", "fb", "vk", "ok", "mm"};
    // A code outside the list leaves the save name as it was.
    if (std::find(SAVES.begin(), SAVES.end(), _socialNetworkCode) != SAVES.end())
        offline().currentSaveName = _socialNetworkCode;
    // The upgrade check has to finish first, since it can link the save to the network's user;
    // authorize() is its callback. Without internet or a network there is nothing to check.
    if (_socialNetworkCode != "no" && hasInternet()) {
        checkUpgrade(Callback<>(shared_from_this(), &GameServerManager::authorize));
    } else {
        authorize();
    }
}

void GameServerManager::onInternetStatusChanged() {
    // Cancelling with the internet gone also rules out a retry, because onRequestCompleted()
    // checks for it. Coming back online uploads a save marked as pending.
    if (!hasInternet() && !_requestingNowArray.empty()) {
        const RequestPtr first = _requestingNowArray.front();
        if (first->isLoading()) first->cancel(true);
        return;
    }
    if (hasInternet() && _socialNetworkCode != "no") syncOnline();
}

// -- launch statistics ----------------------------------------------------------------------

void GameServerManager::stat(const std::string& userId, const std::string& name,
                             const std::string& socialId, const std::string& host, int screenWidth,
                             int screenHeight, int days, int launchNumber, int games,
                             const std::string& pageAddress) {
    Log::info("GameServerManager :: stat");
    nlohmann::json fields = {
        {"action", "stat"},  {"lang", GameLanguage::instance()->getGameLanguage() == "en" ? 0 : 1},
        {"uid", userId},     {"n", name},
        {"si", socialId},    {"h", host},
        {"sx", screenWidth}, {"sy", screenHeight},
        {"s", launchNumber}, {"d", days},
        {"g", games},        {"gu", pageAddress}};
    // "uid" is already set, so the user id passed in is kept and the signature covers it.
    setCommomParametersIntoRequest(&fields);
    sendRequest(
        _mobileConfigVO->getConfigJSONSetting("platform_mobile_url." + getPlatformCode(), "")
            .value_or(""),
        std::move(fields), {}, {});
}

// -- saves ----------------------------------------------------------------------------------

nlohmann::json& GameServerManager::getOfflineSave() {
    return offline().loadSave();
}

void GameServerManager::saveOfflineSave(const nlohmann::json& data, bool flush, bool notify) {
    // The event carries the live save that results from the saving, not the data passed in.
    nlohmann::json& live = offline().saveSave(data, {}, flush);
    if (notify) events.dispatch(MobileEvents::MOBILE_GAMESAVE_UPDATED, live);
}

void GameServerManager::onNewOfflineSaveCreated(nlohmann::json& save) {
    // Indexing creates the profile object when the new save has none yet.
    save[profileFieldName()]["userMoney"] = 1000;
    save["boosters"] =
        nlohmann::json::array({{{"bid", 1}, {"count", 0}}, {{"bid", 2}, {"count", 0}}});
}

void GameServerManager::onOfflineSavePreloaded(nlohmann::json&) {}
void GameServerManager::onRemoteSaveChosen(nlohmann::json&) {}
void GameServerManager::saveGameModelData(const BaseGameModel&) {}

int GameServerManager::getUserLevel() {
    const nlohmann::json& save = offline().loadSave({}, false);
    const std::string key = profileFieldName();
    if (!save.is_object() || !save.contains(key) || !save[key].is_object()) return 1;
    // value() returns a temporary, and binding it to a const reference keeps it alive to the end
    // of the method.
    const nlohmann::json& level = save[key].value("level", nlohmann::json());
    if (level.is_number_integer()) return static_cast<int>(level.get<std::int64_t>());
    // A level stored as text counts too: "7" gives 7. A missing or unreadable level gives 1.
    if (level.is_string()) {
        try {
            return std::stoi(level.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 1;
}

// Uploads the current save if it is marked "1" and there is internet, and tells whether it did. A
// mark of "2" returns false, which keeps the same save from being sent twice.
bool GameServerManager::syncOnline() {
    const bool online = hasInternet();
    nlohmann::json& save = getOfflineSave();
    if (!online || uploadState(save) != 1) return false;
    // Taken before the mark changes, so the uploaded copy still says "1".
    const std::string text = save.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::info("GameServerManager :: syncOnline");
    // Set before sending, so that a failure reported during the call can put "1" back without
    // being overwritten here.
    save[LOST_CONNECTION] = "2";
    sendRequestToSocialServer(MobileMethod::SOCIAL_SYNC_ONLINE, nlohmann::json{{"save", text}}, {},
                              handler(&GameServerManager::onSyncOnlineCompleted));
    return true;
}

void GameServerManager::onSyncOnlineCompleted(GameServerRequest& request) {
    if (request.isNetworkError) {
        // Makes the next syncOnline() try again. After a real answer the mark has already been
        // cleared by updateUploadState().
        getOfflineSave()[LOST_CONNECTION] = "1";
        return;
    }
    processServerResponse(request);
}

// Asks the server about the save played without a network, after tying it to the game-service id
// and, where one is chosen, the social network. `done` continues the flow afterwards.
void GameServerManager::checkUpgrade(Callback<> done) {
    Log::info("GameServerManager :: checkUpgrade");
    const std::string url =
        replaceAll(_mobileConfigVO->getConfigJSONSetting("mobile_api_url", "").value_or(""),
                   "{method}", MobileMethod::MOBILE_CHECK_UPGRADE);
    OfflineGameModel& saves = offline();
    // Works on the "no" save by name, whichever save is current.
    nlohmann::json& noSave = saves.loadSave(OfflineGameModel::SAVE_NAME_NO);
    onOfflineSavePreloaded(noSave);
    const bool tablet = _deviceModel && _deviceModel->isTablet();
    nlohmann::json fields = {{"method", MobileMethod::MOBILE_CHECK_UPGRADE},
                             {"device_is_tablet", tablet ? "1" : "0"},
                             {"device_name", _deviceModel ? _deviceModel->deviceName() : ""}};
    const std::string gsId = _gameService ? _gameService->uid() : std::string();
    if (!gsId.empty()) {
        const std::string old = textOr(noSave, "gs_id");
        // A different stored id means the save belongs to another game-service user, so a new save
        // takes its place and gets the new id. A save without an id is merely linked to this one.
        if (noSave.contains("gs_id") && old != gsId) {
            Log::info("GameServerManager :: checkUpgrade :: users has new GS-uid! old:" + old +
                      " new:" + gsId);
            saves.createNewSave(OfflineGameModel::SAVE_NAME_NO, true);
            saves.saveSave({{"gs_id", gsId}}, OfflineGameModel::SAVE_NAME_NO, true);
        } else if (!noSave.contains("gs_id")) {
            Log::info("GameServerManager :: checkUpgrade :: linking GS-uid (" + gsId +
                      ") with current save");
            saves.saveSave({{"gs_id", gsId}}, OfflineGameModel::SAVE_NAME_NO, true);
        }
    } else {
        Log::warn("GameServerManager :: checkUpgrade :: GS-uid is null");
    }
    // Loaded again, because the save may have been replaced above and the earlier reference must
    // not be relied on.
    nlohmann::json& no = saves.loadSave(OfflineGameModel::SAVE_NAME_NO);
    const std::string profileKey = profileFieldName();
    fields["save"] = no.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (_socialNetworkCode != "no") {
        nlohmann::json& profile = no[profileKey];
        if (!profile.is_object()) profile = nlohmann::json::object();
        // A profile that already has a "social_id" was linked before, so a newly created save is
        // sent in its place. An unlinked one gets the current user id first and is then sent
        // itself, with the link included.
        if (!textOr(profile, "social_id").empty()) {
            fields["save"] = saves.createNewSave().dump(-1, ' ', false,
                                                        nlohmann::json::error_handler_t::replace);
            if (!_socialNetworkUID.empty()) profile["social_id"] = _socialNetworkUID;
        } else {
            if (!_socialNetworkUID.empty()) profile["social_id"] = _socialNetworkUID;
            fields["save"] = no.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        saves.saveSave(no, OfflineGameModel::SAVE_NAME_NO, false);
        if (_socialManager && !_socialManager->getLanguage().empty())
            fields["lang"] = _socialManager->getLanguage();
    }
    fields["from_gs"] = textOr(no, "gs_id");
    setCommomParametersIntoRequest(&fields);
    // Replaces the signature just made by the common fields: this method signs its own name
    // followed by the save text. It must stay after that call, and "save" must not change
    // afterwards.
    fields["sig"] = crypto::md5Hex(std::string(MobileMethod::MOBILE_CHECK_UPGRADE) +
                                   fields["save"].get<std::string>());
    auto request = GameServerRequest::create(url, std::move(fields),
                                             handler(&GameServerManager::onRequestCompleted));
    request->preCallback = handler(&GameServerManager::onCheckUpgradeCompleted);
    // The callback runs at the check's end whatever happens.
    request->userDataCallback =
        Handler(shared_from_this(),
                [done = std::move(done)](GameServerManager&, GameServerRequest&) { done(); });
    // Uses the same queue, so requests queued later wait until the check is over.
    queue(request);
}

void GameServerManager::onCheckUpgradeCompleted(GameServerRequest& request) {
    Log::info("GameServerManager :: onCheckUpgradeCompleted :: " + request.responseText);
    // After an answer the current save is linked to the network's user. The whole profile is
    // copied and written back, so its other fields are kept.
    if (!request.isNetworkError && _socialNetworkCode != "no" && !_socialNetworkUID.empty()) {
        nlohmann::json& save = getOfflineSave();
        nlohmann::json profile = save.value(profileFieldName(), nlohmann::json::object());
        if (!profile.is_object()) profile = nlohmann::json::object();
        profile["social_id"] = _socialNetworkUID;
        offline().saveSave({{profileFieldName(), profile}});
    }
    // Taken out of the request before it is called, so it cannot run a second time from there.
    // After a network switch this is the step that leads on to authorize().
    const Handler done = std::exchange(request.userDataCallback, Handler());
    done(request);
}

}  // namespace trivok
