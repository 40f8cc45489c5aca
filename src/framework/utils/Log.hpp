#pragma once
// The one logging facility: five levels, each call one line of the level's tag, the local time
// of day and the arguments joined by blanks, written to the debug output and handed to the hooks.
// By convention a message opens with its origin: "Class :: method :: details".
//
// Lines are made only on the thread that owns the log (the first to use it, usually the main
// thread). Elsewhere, in the worker, a call does nothing: nothing is attached there. Release
// builds set ENABLED to false at start-up and are silent.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/TextForm.hpp"

namespace trivok {

class Log {
  public:
    enum class Level : int { Log = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

    // While false every level returns at once: no line, no hook, no count.
    static inline bool ENABLED = true;
    // Receives every finished line, tag included.
    static inline std::function<void(const std::string&)> onTrace;
    // Receives the counter index of the level after each line.
    static inline std::function<void(int)> priorityCounterCallback;

    template <class... Args>
    static void info(const Args&... args) {
        write(Level::Info, args...);
    }
    template <class... Args>
    static void log(const Args&... args) {
        write(Level::Log, args...);
    }
    template <class... Args>
    static void warn(const Args&... args) {
        write(Level::Warn, args...);
    }
    template <class... Args>
    static void error(const Args&... args) {
        write(Level::Error, args...);
    }
    template <class... Args>
    static void fatal(const Args&... args) {
        write(Level::Fatal, args...);
    }

    // What escaped a callback of the loop (installed as its uncaught handler). An empty `what`
    // stands for a thrown value that is no exception: it is logged as unknown and also reported
    // on standard error, as the platform would.
    static void uncaughtErrorHandler(std::string_view where, std::string_view what);

    // Where lines go besides the hooks; standard error unless replaced (tests).
    static void setDebugOutput(std::function<void(std::string_view)> output);
    // Makes the calling thread the one whose calls make lines.
    static void adoptThisThread();

    static std::string_view tag(Level level);
    // The line for the body "time » args": the tag, a blank, the body.
    static std::string makeLine(Level level, std::string_view time,
                                const std::vector<std::string>& args);

  private:
    static bool active();
    static void emit(Level level, const std::vector<std::string>& args);

    template <class... Args>
    static void write(Level level, const Args&... args) {
        if (!active()) return;
        emit(level, std::vector<std::string>{toText(args)...});
    }
};

}  // namespace trivok
