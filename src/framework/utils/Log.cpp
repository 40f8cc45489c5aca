/*
 * Builds one line per accepted call, masks it, and hands it to the debug output, the trace hook
 * and the level counter, in that order. The header's templates ask active first, so arguments are
 * turned into text only when a line will be made.
 */
#include "framework/utils/Log.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <thread>

#include "framework/utils/DateUtil.hpp"
#include "framework/utils/LogMask.hpp"

namespace trivok {

namespace {
std::atomic<std::thread::id> g_owner{};

// Created on first use, so a log call made while other globals are still being set up finds a
// working output.
std::function<void(std::string_view)>& debugOutput() {
    static std::function<void(std::string_view)> output = [](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
    return output;
}

// Indexed by the number of the Level, so the order must follow that enum.
constexpr std::array<std::string_view, 5> kTags = {"[LOG]", "[INF]", "[WARN]!", "[ERROR]!!!",
                                                   "[FATAL]!!!!!!"};
}  // namespace

// A failed exchange writes the current owner into `none`, which is how the owner's later calls
// pass. Ownership is claimed even while ENABLED is false.
bool Log::active() {
    std::thread::id none{};
    const std::thread::id self = std::this_thread::get_id();
    // The first thread to log owns the log; another thread's calls make nothing.
    if (!g_owner.compare_exchange_strong(none, self) && none != self) return false;
    return ENABLED;
}

void Log::adoptThisThread() {
    g_owner.store(std::this_thread::get_id());
}

void Log::setDebugOutput(std::function<void(std::string_view)> output) {
    debugOutput() = std::move(output);
}

std::string_view Log::tag(Level level) {
    return kTags.at(static_cast<std::size_t>(level));
}

std::string Log::makeLine(Level level, std::string_view time,
                          const std::vector<std::string>& args) {
    std::string line(tag(level));
    line.append(" ").append(time).append(" \u00bb ");
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) line.push_back(' ');
        line.append(args[i]);
    }
    return line;
}

void Log::emit(Level level, const std::vector<std::string>& args) {
    // Whatever a caller passes, a token, key or signature never reaches a line.
    const std::string line =
        LogMask::mask(makeLine(level, DateUtil::getCurrentFullTimeString(), args));
    // An empty function may have been set as output, and calling one would throw.
    if (debugOutput()) debugOutput()(line);
    if (onTrace) onTrace(line);
    if (priorityCounterCallback) priorityCounterCallback(static_cast<int>(level));
}

void Log::uncaughtErrorHandler(std::string_view where, std::string_view what) {
    if (!what.empty()) {
        error("UncaughtError", what, where);
        return;
    }
    error("UNKNOWN UncaughtError");
    // Written directly, so it appears even when the log is disabled or another thread owns it.
    std::fprintf(stderr, "trivok: uncaught in %.*s: unknown exception\n",
                 static_cast<int>(where.size()), where.data());
}

}  // namespace trivok
