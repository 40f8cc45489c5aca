#pragma once
// The live log of development builds: every finished log line of the main thread is queued and
// the queue is posted every 3000 ms, as a form, to the developer log server that the setting
// debugAutologgerUrl names. With no server set nothing is queued or sent. The queue is capped:
// while the server cannot be reached the oldest lines are dropped, and the drop is logged.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/loop/Loop.hpp"

namespace trivok {

struct MobileConfigVO;

class DebugMobileUtils {
  public:
    static constexpr Millis UPLOAD_PERIOD = 3000;
    // Lines kept while the server is away; past it DROP_CHUNK of the oldest go at once, so a long
    // outage logs one notice per chunk, not one per line.
    static constexpr std::size_t QUEUE_LIMIT = 5000;
    static constexpr std::size_t DROP_CHUNK = 500;
    static constexpr std::string_view LOGGER_PAGE = "/logger.php";

    // The configuration whose debugAutologgerUrl is the server; set before the first line.
    static void init(std::shared_ptr<MobileConfigVO> config);
    // The log's line hook. The first line of a run with a server fixes the log's name and starts
    // the uploads; every line is queued.
    static void liveLogSever(const std::string& line);
    // Opens the server's viewer of this run's log in the browser; false with no server or log.
    static bool openLogURLInVrowser();
    // The viewer address: the server, "/?file=", the log name and ".txt"; empty without both.
    static std::string logViewerUrl();

    [[nodiscard]] static const std::string& logName();
    [[nodiscard]] static std::size_t queuedCount();
    // Whether a batch is on its way to the log server.
    [[nodiscard]] static bool isPosting();
    // Ends the live log of the run (tests start each afresh).
    static void reset();

    // The platform's part of the log name, from the operating system's name.
    static std::string platformMark(std::string_view osName);
    // A name with every character but letters, digits and "_" made "_".
    static std::string aliasForName(std::string_view alias);

    struct State;
};

}  // namespace trivok
