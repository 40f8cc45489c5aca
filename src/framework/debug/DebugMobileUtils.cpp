/*
 * Collects log lines in memory and posts them in batches, with one shared State holding the queue,
 * the batch under way and the log's name. liveLogSever adds a line and, on the first one, calls
 * start, which fixes the name and sets the repeating timer. Each tick runs upload, which moves the
 * whole queue into inFlight; onPosted then discards that batch or puts it back for a later tick.
 * init has to come first, since without a server address lines are ignored.
 */
#include "framework/debug/DebugMobileUtils.hpp"

#include <sys/utsname.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <ctime>
#include <deque>

#include <nlohmann/json.hpp>

#include "framework/mobile/model/SharedObjectModel.hpp"
#include "framework/mobile/model/vo/MobileConfigVO.hpp"
#include "framework/utils/DateUtil.hpp"
#include "framework/utils/Log.hpp"
#include "platform/device/Browser.hpp"
#include "platform/net/HttpClient.hpp"

namespace trivok {

struct DebugMobileUtils::State : std::enable_shared_from_this<DebugMobileUtils::State> {
    std::shared_ptr<MobileConfigVO> config;
    std::deque<std::string> queue;
    // The batch being posted, kept until the answer arrives so that a failed post loses nothing.
    std::deque<std::string> inFlight;
    bool posting = false;
    bool started = false;
    // Set while trim logs its notice, which itself comes back through liveLogSever; it stops that
    // line from trimming again.
    bool reportingDrop = false;
    std::string logName;
    TimerId timer;

    // Read afresh at each use, so a changed address applies from the next line or upload. No
    // configuration counts as no server.
    [[nodiscard]] std::string server() const { return config ? config->debugAutologgerUrl : ""; }
    void start();
    void trim();
    void upload();
    void onPosted(const HttpResponse& response);
};

namespace {
constexpr std::string_view DEBUG_ID_KEY = "mydebugid";
constexpr int DEBUG_ID_DRAWS = 3;
constexpr double DEBUG_ID_RANGE = 1000;

// Returned by reference so that reset can swap in a new State. It is held by shared_ptr because
// the timer and post callbacks use shared_from_this.
std::shared_ptr<DebugMobileUtils::State>& state() {
    static auto current = std::make_shared<DebugMobileUtils::State>();
    return current;
}

std::string operatingSystemName() {
    utsname names{};
    return uname(&names) == 0 ? names.sysname : "";
}

// The device's developer number, drawn and stored at the first run.
std::int64_t developerNumber() {
    std::int64_t id = SharedObjectModel::getInteger(SharedObjectModel::FILE_DEBUG, DEBUG_ID_KEY);
    // Zero stands for no number stored yet.
    if (id != 0) return id;
    double sum = 0;
    for (int i = 0; i < DEBUG_ID_DRAWS; ++i)
        sum += Loop::main().random().next() * DEBUG_ID_RANGE;
    // The fraction is cut off the sum: draws of 0.25, 0.5 and 0.125 give 875.
    id = static_cast<std::int64_t>(sum);
    SharedObjectModel::setSetting(SharedObjectModel::FILE_DEBUG, DEBUG_ID_KEY, id);
    // Flushed at once so that the same number is found at the next run.
    SharedObjectModel::flushData(SharedObjectModel::FILE_DEBUG);
    return id;
}

// "2016.03.07_14-05-09": the local date and time of day.
std::string dateAndTime() {
    const Loop& loop = Loop::main();
    // The offset is added before gmtime_r, which applies no time zone of its own: 12:05 UTC with
    // an offset of 120 minutes comes out as 14:05.
    const std::time_t seconds =
        (loop.utcMillis() + std::int64_t(loop.localOffsetMinutes()) * 60000) / 1000;
    std::tm local{};
    gmtime_r(&seconds, &local);
    std::string text = fmt::format("{:04}.{:02}.{:02}_{}", local.tm_year + 1900, local.tm_mon + 1,
                                   local.tm_mday, DateUtil::getCurrentTimeString());
    std::replace(text.begin(), text.end(), ':', '-');
    std::replace(text.begin(), text.end(), ' ', '-');
    return text;
}

std::string joined(const std::deque<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text.push_back('\n');
        text += line;
    }
    return text;
}
}  // namespace

void DebugMobileUtils::State::start() {
    // Set first, so a line logged from within start cannot start the log a second time.
    started = true;
    const std::string alias =
        aliasForName(SharedObjectModel::getText(SharedObjectModel::FILE_UINFO, "aliasName"));
    // Gives, for example, "btns_2016.03.07_14-05-09__andr(875_top_gun)" for the alias "top gun".
    logName = "btns_" + dateAndTime() + platformMark(operatingSystemName()) + "(" +
              std::to_string(developerNumber()) + "_" + alias + ")";
    timer = Loop::main().setInterval(UPLOAD_PERIOD, Callback<>(shared_from_this(), &State::upload));
}

void DebugMobileUtils::State::trim() {
    if (queue.size() <= QUEUE_LIMIT) return;
    const std::size_t excess = queue.size() - QUEUE_LIMIT;
    // At 5001 lines the excess is 1, so 500 go and 4501 stay. When a returned batch makes it 5700,
    // the excess of 700 is larger and 5000 stay.
    const std::size_t dropped = std::min(queue.size(), std::max(excess, DROP_CHUNK));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(dropped));
    // The notice is a line of its own; while it is being written nothing more is dropped.
    reportingDrop = true;
    Log::warn("DebugMobileUtils :: liveLogSever :: dropped the", dropped,
              "oldest lines; the log server has not taken them");
    reportingDrop = false;
}

void DebugMobileUtils::State::upload() {
    const std::string url = server();
    // One batch at a time: lines that arrive during a post wait in the queue for a later tick.
    if (posting || queue.empty() || url.empty()) return;
    inFlight = std::move(queue);
    // A moved-from deque has no guaranteed content, so it is emptied explicitly.
    queue.clear();
    // Set before send, so that an answer delivered during the call can still clear it.
    posting = true;
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url + std::string(LOGGER_PAGE);
    request.form = {{"ll_name", logName}, {"ll_log", joined(inFlight)}};
    HttpClient::instance().send(
        request, Callback<const HttpResponse&>(shared_from_this(), &State::onPosted));
}

void DebugMobileUtils::State::onPosted(const HttpResponse& response) {
    posting = false;
    if (response.ok()) {
        inFlight.clear();
        return;
    }
    // The failed batch goes back in front of what came since, in its order.
    for (auto line = inFlight.rbegin(); line != inFlight.rend(); ++line) {
        // Walking backwards keeps the order: a batch of a, b in front of a waiting c gives a, b,
        // c.
        queue.push_front(std::move(*line));
    }
    inFlight.clear();
    trim();
}

void DebugMobileUtils::init(std::shared_ptr<MobileConfigVO> config) {
    state()->config = std::move(config);
}

void DebugMobileUtils::liveLogSever(const std::string& line) {
    State& live = *state();
    if (live.server().empty()) return;
    if (!live.started) live.start();
    live.queue.push_back(line);
    if (!live.reportingDrop) live.trim();
}

std::string DebugMobileUtils::logViewerUrl() {
    const State& live = *state();
    if (live.server().empty() || live.logName.empty()) return {};
    return live.server() + "/?file=" + live.logName + ".txt";
}

bool DebugMobileUtils::openLogURLInVrowser() {
    const std::string url = logViewerUrl();
    return !url.empty() && device::openInBrowser(url);
}

const std::string& DebugMobileUtils::logName() {
    return state()->logName;
}

std::size_t DebugMobileUtils::queuedCount() {
    return state()->queue.size();
}

bool DebugMobileUtils::isPosting() {
    return state()->posting;
}

void DebugMobileUtils::reset() {
    // The timer is cancelled before its State is replaced, as its id is stored there. The new
    // State has no configuration, so init is needed again.
    if (state()->timer.valid() && Loop::hasMain()) Loop::main().clearTimer(state()->timer);
    state() = std::make_shared<State>();
}

std::string DebugMobileUtils::platformMark(std::string_view osName) {
    std::string os(osName);
    // Lower case lets "Linux" match "linux". The cast matters because tolower is undefined for
    // negative char values.
    for (char& c : os)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (os.find("windows") != std::string::npos) return "__emu";
    if (os.find("mac") != std::string::npos || os.find("ios") != std::string::npos) return "__ios";
    if (os.find("linux") != std::string::npos) return "__andr";
    return "";
}

std::string DebugMobileUtils::aliasForName(std::string_view alias) {
    std::string safe(alias);
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte, so a letter of two bytes in UTF-8 becomes "__".
        if (!(byte < 0x80 && std::isalnum(byte)) && c != '_') c = '_';
    }
    return safe;
}

}  // namespace trivok
