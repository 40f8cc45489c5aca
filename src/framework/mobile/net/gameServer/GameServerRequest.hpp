#pragma once
// One HTTP exchange with a server: a form post of a flat field map, or a get when there is no
// map; guarded by a time-out on the loop's clock, able to start again after a delay, and finished
// by one completion per attempt that finds the answer as text and, when it looks like JSON, parsed.
// A request can also be answered here with a ready object (an emulated answer), which runs its
// pre-callback and user callback instead of the completion.
//
// The transport never retries by itself: the game-server client decides that.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/loop/Callback.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

struct MobileConfigVO;

class GameServerRequest : public std::enable_shared_from_this<GameServerRequest> {
  public:
    using Handler = Callback<GameServerRequest&>;

    // The kind of a failed attempt, as the log names it.
    static constexpr const char* TIME_OUT_ERROR = "TIME_OUT_ERROR";
    static constexpr const char* IO_ERROR = "IO_ERROR";
    static constexpr const char* HTTP_STATUS_ERROR = "HTTP_STATUS_ERROR";

    // The configuration every request reads at the moment of use (time-out, go-offline flags).
    static std::shared_ptr<MobileConfigVO> _mobileConfigVO;

    // `params` none makes a get; an object (even empty) a form post.
    static std::shared_ptr<GameServerRequest> create(std::string url,
                                                     std::optional<nlohmann::json> params,
                                                     Handler completion = {});
    GameServerRequest(std::string url, std::optional<nlohmann::json> params, Handler completion);
    ~GameServerRequest();
    GameServerRequest(const GameServerRequest&) = delete;
    GameServerRequest& operator=(const GameServerRequest&) = delete;

    // Starts one attempt. A refused attempt (no address, no internet) completes inside this call.
    void load(bool disposeAfterCompletion = false);
    // The next attempt after 1000 ms times the attempts so far; replaces a pending one.
    void loadWithDelay();
    // Stops the request; a running attempt then completes as failed unless told not to.
    void cancel(bool makeErrorCallback = true);
    // Drops the transfer silently; the results stay readable.
    void dispose();
    // Answers the request here: the pre-callback and the user callback run, the completion not.
    void emulateResponseWithObject(nlohmann::json answer);

    // The field "action", else "command", else "method"; "" when there is none.
    [[nodiscard]] std::string getMethod() const;
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool isDelayedLoading() const { return _retry.valid(); }

    std::string url;
    std::optional<nlohmann::json> params;
    // The caller's record, never touched here.
    nlohmann::json userData;
    // The caller's completion kept in the user data of lobby and upgrade calls.
    Handler userDataCallback;
    Handler preCallback;
    Handler userCallback;
    bool stopPropagation = false;
    bool isSocialRequest = false;
    // True: refused while the internet checker reports offline, and its failures may send the
    // checker offline. The checker's probes and the configuration downloads switch it off.
    bool doSupportNetworkChecker = true;
    std::string uniqueID;
    int numberOrTries = 0;

    std::string responseText;
    // Null until a body that looks like JSON parses.
    nlohmann::json responseJSON;
    int responseStatus = 0;
    bool isSuccess = false;
    bool isNetworkError = false;
    bool isEmulated = false;
    // The kind of the last failure ("" for a refusal or a cancel).
    std::string errorKind;

    // The text a field's value goes out as: texts as they are, numbers in decimal, true/false,
    // null as nothing.
    static std::string fieldText(const nlohmann::json& value);
    // The fields as the log may show them: secrets, tokens, signatures and passwords masked.
    static std::string maskedForLog(const std::optional<nlohmann::json>& fields);
    static std::string maskedUrl(const std::string& url);

  private:
    void onAnswer(std::uint64_t attempt, const HttpResponse& response);
    void onTimeout();
    void failed(const std::string& kind, const std::string& detail);
    void finishFailure(bool withEvent);
    void complete();
    void stopTimers();

    Handler _completion;
    std::uint64_t _attempt = 0;  // answers of an earlier or abandoned attempt are ignored
    bool _hasTransfer = false;
    bool _loading = false;
    bool _disposeAfterCompletion = false;
    TimerId _timeout;
    TimerId _retry;
};

// Writes a finished request's answer to the log in short: lists of more than three elements
// keep their first two, a marker with their label and size, and their last.
class ServerJSONResponceTracer {
  public:
    static constexpr size_t MAXCHILDREN = 3;
    static void smartTrace(const GameServerRequest& request);
    static std::string shortened(const GameServerRequest& request);
};

}  // namespace trivok
