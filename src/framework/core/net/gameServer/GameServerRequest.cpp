/*
 * Sends a request to the game server and reports its outcome through one completion handler. load
 * refuses or starts a transfer with its own time-out; onAnswer, onTimeout or a refusal then fills
 * the result fields and ends in complete. Attempts are numbered, and abandoning one raises the
 * number, so its late answer is recognised and dropped. The completion may call loadWithDelay to
 * try again, and an I/O error takes the internet checker offline only if no such retry is waiting.
 * Objects must be owned by a shared_ptr, as create arranges, because the callbacks are bound
 * through shared_from_this.
 */
#include "framework/core/net/gameServer/GameServerRequest.hpp"

#include <fmt/format.h>

#include <regex>

#include "framework/core/net/NetworkCheckerService.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/JsonRead.hpp"
#include "framework/utils/Log.hpp"
#include "platform/crypto/Digest.hpp"

namespace trivok {

// Shared by all requests and possibly empty. The three readers below then fall back to 10000 ms
// and to going offline on both I/O errors and time-outs.
std::shared_ptr<MobileConfigVO> GameServerRequest::_mobileConfigVO;

namespace {

constexpr int DEFAULT_TIMEOUT_MS = 10000;

int requestTimeout() {
    const auto& config = GameServerRequest::_mobileConfigVO;
    return config ? config->gameServerRequestTimeout : DEFAULT_TIMEOUT_MS;
}

bool goOfflineOnIOError() {
    const auto& config = GameServerRequest::_mobileConfigVO;
    return !config || config->isGameServerGoOfflineOnIOError;
}

bool goOfflineOnTimeout() {
    const auto& config = GameServerRequest::_mobileConfigVO;
    return !config || config->isGameServerGoOfflineOnTimeoutError;
}

// Field names whose values are never written to the log.
bool secretName(const std::string& name) {
    static const std::regex SECRET("(sig|.*token.*|.*key.*|.*secret.*|.*pass.*|p|data|auth.*)",
                                   std::regex::icase);
    // The whole name must match, in any letter case: "p" is hidden but "page" is shown, while
    // "userToken" is hidden because its pattern allows text on both sides.
    return std::regex_match(name, SECRET);
}

// A cheap look at the two end characters, which need not pair up: "[1}" passes and is left for the
// parser to refuse.
bool looksLikeJson(const std::string& body) {
    if (body.empty()) return false;
    const char first = body.front();
    const char last = body.back();
    return (first == '[' || first == '{') && (last == ']' || last == '}');
}

}  // namespace

std::shared_ptr<GameServerRequest> GameServerRequest::create(std::string url,
                                                             std::optional<nlohmann::json> params,
                                                             Handler completion) {
    return std::make_shared<GameServerRequest>(std::move(url), std::move(params),
                                               std::move(completion));
}

GameServerRequest::GameServerRequest(std::string address, std::optional<nlohmann::json> fields,
                                     Handler completion)
    : url(std::move(address)), params(std::move(fields)), _completion(std::move(completion)) {
    Loop& loop = Loop::main();
    // Two random numbers and the clock are mixed in, so that requests to the same address get
    // different ids in the log.
    const std::string seed =
        url + fmt::format("{}{}{}", loop.random().next(), loop.random().next(), loop.now());
    uniqueID = crypto::md5Hex(seed).substr(0, 10);
}

GameServerRequest::~GameServerRequest() {
    // stopTimers needs the main loop, which may be gone when a request is destroyed at exit.
    if (Loop::hasMain()) stopTimers();
}

// Turns a JSON value into form text. Strings lose their quotes, true becomes "true", 5 becomes
// "5", and lists or objects go out as JSON text such as [1,2].
std::string GameServerRequest::fieldText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    // An unset value (a room without a password) goes out empty, never as the word "null".
    if (value.is_null()) return "";
    return value.dump();
}

std::string GameServerRequest::maskedForLog(const std::optional<nlohmann::json>& fields) {
    if (!fields || !fields->is_object()) return "null";
    nlohmann::json shown = nlohmann::json::object();
    for (const auto& [name, value] : fields->items())
        shown[name] = secretName(name) ? nlohmann::json("***") : value;
    // Invalid UTF-8 would make dump throw; the replace handler substitutes the bad bytes, so
    // logging cannot fail a request over them.
    return shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string GameServerRequest::maskedUrl(const std::string& address) {
    static const std::regex QUERY_SECRET(
        "([?&](?:[^=&]*(?:token|key|secret|sig|pass)[^=&]*)=)[^&]*", std::regex::icase);
    // $1 puts back the separator, the name and the equals sign, so "?id=5&token=abc" becomes
    // "?id=5&token=***".
    return std::regex_replace(address, QUERY_SECRET, "$1***");
}

// The first of the three names present wins, so "action" hides a "method" beside it. The result is
// empty when none is present or the parameters are not an object.
std::string GameServerRequest::getMethod() const {
    if (!params || !params->is_object()) return {};
    for (const char* key : {"action", "command", "method"}) {
        const auto it = params->find(key);
        if (it != params->end()) return fieldText(*it);
    }
    return {};
}

void GameServerRequest::stopTimers() {
    Loop& loop = Loop::main();
    if (_timeout.valid()) loop.clearTimer(_timeout);
    if (_retry.valid()) loop.clearTimer(_retry);
    _timeout = {};
    _retry = {};
}

void GameServerRequest::load(bool disposeAfterCompletion) {
    // loadWithDelay derives its waiting time from this count.
    ++numberOrTries;
    if (_retry.valid()) Loop::main().clearTimer(_retry);
    _retry = {};
    _disposeAfterCompletion = disposeAfterCompletion;
    // Abandons an earlier transfer of this request. It must come before the new time-out is set,
    // because dispose clears _timeout.
    dispose();

    HttpRequest http;
    http.url = url;
    // Parameters that are present make this a POST even when empty or not an object; the form then
    // simply has no fields.
    if (params) {
        http.method = HttpRequest::Method::Post;
        if (params->is_object()) {
            for (const auto& [name, value] : params->items())
                http.form[name] = fieldText(value);
        }
    }
    Log::info("GameServerRequest :: #" + uniqueID + " :: Sending... URL:", maskedUrl(url),
              "Data: " + maskedForLog(params));

    // This refusal and the next run the completion before load returns, with errorKind empty and
    // without telling the internet checker.
    if (url.empty()) {
        Log::error("GameServerRequest #" + uniqueID + " :: load :: url is not set!");
        errorKind.clear();
        finishFailure(false);
        return;
    }
    if (doSupportNetworkChecker && !NetworkCheckerService::getInstance()->hasInternet()) {
        Log::error("GameServerRequest #" + uniqueID +
                   " :: load :: no internet, rejecting request!");
        errorKind.clear();
        finishFailure(false);
        return;
    }
    // With 10000 ms here, the transfer's own limit becomes 21000 ms.
    const int timeout = requestTimeout();
    // Our own timer decides the time-out, on the loop's clock; the transfer's limit is a backstop.
    http.timeoutMs = timeout * 2 + 1000;
    _timeout = Loop::main().setTimeout(
        timeout, Callback<>(shared_from_this(), &GameServerRequest::onTimeout));
    // Both flags and the attempt number are set before send, because onAnswer ignores an answer
    // that finds _loading false.
    _loading = true;
    _hasTransfer = true;
    // The callback keeps its own copy: if the time-out raises _attempt from 1 to 2, the answer
    // stamped 1 is dropped.
    const std::uint64_t attempt = ++_attempt;
    HttpClient::instance().send(
        http, Callback<const HttpResponse&>(
                  shared_from_this(), [attempt](GameServerRequest& self, const HttpResponse& r) {
                      self.onAnswer(attempt, r);
                  }));
}

void GameServerRequest::onAnswer(std::uint64_t attempt, const HttpResponse& response) {
    if (attempt != _attempt || !_loading) return;  // abandoned, cancelled or disposed
    responseStatus = response.status;
    // No HTTP answer arrived at all. This is the kind of failure that can take the internet
    // checker offline.
    if (!response.error.empty() || response.status == 0) {
        failed(IO_ERROR, response.error.empty() ? "no answer" : response.error);
        return;
    }
    if (response.status >= 400) {
        // The body is kept for the completion, which may find the server's explanation in it.
        responseText = response.body;
        failed(HTTP_STATUS_ERROR, "status " + std::to_string(response.status));
        return;
    }
    _loading = false;
    isSuccess = true;
    isNetworkError = false;
    errorKind.clear();
    if (_disposeAfterCompletion) dispose();
    // dispose has done this only if it was asked for above and ran.
    if (_timeout.valid()) Loop::main().clearTimer(_timeout);
    _timeout = {};
    responseText = response.body;
    // Cleared so that JSON from an earlier attempt is not taken for this answer.
    responseJSON = nullptr;
    if (looksLikeJson(responseText)) {
        nlohmann::json parsed = JsonRead::parse(responseText);
        if (parsed.is_discarded()) {
            // With isNetworkError still false, this tells the completion that the server answered
            // but the answer was unusable. Plain text, by contrast, stays a success with null
            // JSON.
            isSuccess = false;
            Log::error("GameServerRequest :: #" + uniqueID +
                       " :: Parse Response Error. the answer is not valid JSON");
        } else {
            responseJSON = std::move(parsed);
            ServerJSONResponceTracer::smartTrace(*this);
        }
    } else if (!responseText.empty()) {
        Log::info("GameServerRequest :: #" + uniqueID +
                      " (isSuccess = " + (isSuccess ? "true" : "false") +
                      ", isEmulated = " + (isEmulated ? "true" : "false") + ") :: Response: \n",
                  responseText);
    }
    complete();
}

// Common end of attempts that were really sent. Passing true to finishFailure marks them as such,
// unlike refused or cancelled ones.
void GameServerRequest::failed(const std::string& kind, const std::string& detail) {
    errorKind = kind;
    std::string line = "GameServerRequest :: #" + uniqueID + "] Error=" + kind;
    if (kind == IO_ERROR) line += ", errId=" + std::to_string(responseStatus) + " " + detail;
    if (kind == HTTP_STATUS_ERROR) line += ", " + detail;
    Log::error(line + ", Url=" + maskedUrl(url) + ", Params=" + maskedForLog(params));
    finishFailure(true);
}

void GameServerRequest::onTimeout() {
    _timeout = {};
    if (!_loading) return;
    // The transfer is abandoned: any later answer of this attempt is ignored.
    ++_attempt;
    failed(TIME_OUT_ERROR, {});
    // finishFailure reports only I/O errors to the checker, so a time-out is reported here, under
    // its own setting.
    if (doSupportNetworkChecker && goOfflineOnTimeout())
        NetworkCheckerService::getInstance()->goOfflineOnRequestTimeOut();
}

// withEvent is false for refused and cancelled loads, which say nothing new about the network.
void GameServerRequest::finishFailure(bool withEvent) {
    // The completion may drop the last owner of this request.
    const auto self = shared_from_this();
    _loading = false;
    isSuccess = false;
    isNetworkError = true;
    if (_disposeAfterCompletion) dispose();
    if (_timeout.valid()) Loop::main().clearTimer(_timeout);
    _timeout = {};
    // Runs before the check below, so that a retry the completion schedules is already visible to
    // it.
    complete();
    // Only the last failed attempt reports: a retry scheduled by the completion keeps us online.
    // A server that answered with an error status is reachable, so it says nothing about the
    // internet.
    if (doSupportNetworkChecker && withEvent && errorKind == IO_ERROR && goOfflineOnIOError() &&
        !isDelayedLoading()) {
        NetworkCheckerService::getInstance()->goOfflineOnNetworkError();
    }
}

void GameServerRequest::complete() {
    // onAnswer calls this directly, without the hold finishFailure takes, so the request is kept
    // alive here as well.
    const auto self = shared_from_this();
    _completion(*this);
}

void GameServerRequest::loadWithDelay() {
    Loop& loop = Loop::main();
    if (_retry.valid()) loop.clearTimer(_retry);
    // The wait grows by a second per try: 1000 ms after the first load, 3000 ms after the third.
    _retry = loop.setTimeout(1000 * numberOrTries,
                             Callback<>(shared_from_this(), [](GameServerRequest& self) {
                                 // The timer has fired, so its handle no longer counts as a
                                 // waiting retry.
                                 self._retry = {};
                                 self.load(false);
                             }));
}

void GameServerRequest::cancel(bool makeErrorCallback) {
    // The completion can run inside this block, so a standard exception it throws ends as a
    // warning and does not reach the caller.
    try {
        Loop& loop = Loop::main();
        if (_retry.valid()) loop.clearTimer(_retry);
        _retry = {};
        // A waiting retry is dropped even without a transfer, but then the completion is not
        // called, whatever makeErrorCallback says.
        if (!_hasTransfer) return;
        const auto self = shared_from_this();
        ++_attempt;
        _hasTransfer = false;
        if (_timeout.valid()) loop.clearTimer(_timeout);
        _timeout = {};
        _loading = false;
        Log::info("GameServerRequest #" + uniqueID + " :: cancel");
        if (makeErrorCallback) {
            errorKind.clear();
            finishFailure(false);
        }
    } catch (const std::exception& e) {
        Log::warn("GameServerRequest #" + uniqueID + " :: cancel :: error : " + e.what());
    }
}

// Abandons the transfer without calling the completion. A waiting retry is left alone; load,
// cancel and the destructor clear that.
void GameServerRequest::dispose() {
    if (!_hasTransfer) return;
    _hasTransfer = false;
    ++_attempt;
    _loading = false;
    if (_timeout.valid() && Loop::hasMain()) Loop::main().clearTimer(_timeout);
    _timeout = {};
}

void GameServerRequest::emulateResponseWithObject(nlohmann::json answer) {
    isNetworkError = false;
    isSuccess = true;
    isEmulated = true;
    // The text is made before the next line moves the object away.
    responseText = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    responseJSON = std::move(answer);
    const auto self = shared_from_this();
    preCallback(*this);
    // preCallback may set stopPropagation to keep the answer from userCallback.
    if (!stopPropagation) userCallback(*this);
}

// -- the shortened log of an answer ---------------------------------------------------------

namespace {

std::string upper(std::string text) {
    // toupper is undefined for negative values, which a plain char may hold in non-ASCII text,
    // hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Shortens long lists in place, children first, with the upper-cased key as label. A list "users"
// of 50 entries, when that exceeds MAXCHILDREN, becomes its first two, "...(USERSx50)..." and its
// last.
void simplify(nlohmann::json& node, const std::string& label) {
    if (node.is_object()) {
        for (auto& [key, child] : node.items())
            simplify(child, upper(key));
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            simplify(node[i], std::to_string(i));
        if (node.size() > ServerJSONResponceTracer::MAXCHILDREN) {
            nlohmann::json shortList = nlohmann::json::array();
            // Entries 0 and 1 both exist as long as MAXCHILDREN is at least 1.
            shortList.push_back(node[0]);
            shortList.push_back(node[1]);
            shortList.push_back("...(" + label + "x" + std::to_string(node.size()) + ")...");
            shortList.push_back(node.back());
            node = std::move(shortList);
        }
    }
}

}  // namespace

std::string ServerJSONResponceTracer::shortened(const GameServerRequest& request) {
    try {
        if (request.responseJSON.is_null()) return request.responseText;
        // simplify rewrites what it is given, so it works on a copy and the completion still gets
        // the full lists.
        nlohmann::json copy = request.responseJSON;
        simplify(copy, "...");
        return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::warn(std::string("ServerJSONResponceTracer :: getLog :: catch error: ") + e.what());
        return "(error)";
    }
}

void ServerJSONResponceTracer::smartTrace(const GameServerRequest& request) {
    // Tested first to spare the copy and dump of a large answer when logging is off.
    if (!Log::ENABLED) return;
    Log::info("GameServerRequest :: #" + request.uniqueID +
                  " (isSuccess = " + (request.isSuccess ? "true" : "false") +
                  ", isEmulated = " + (request.isEmulated ? "true" : "false") + ") :: Response: \n",
              shortened(request));
}

}  // namespace trivok
