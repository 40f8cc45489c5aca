#pragma once
// A program started by a test: its standard input written and its standard output read line by
// line, its exit awaited with a bound. Used to run trivok-server and whole game processes beside
// a test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace trivok::fakes {

class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> args) {
        int out[2];
        int in[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        if (::pipe2(in, O_CLOEXEC) != 0) {
            ::close(out[0]);
            ::close(out[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(in[0]);
        _out = out[0];
        _in = in[1];
    }
    ~ChildProcess() {
        if (_pid > 0 && !_status) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) ::close(_out);
        if (_in >= 0) ::close(_in);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool started() const { return _pid > 0; }
    [[nodiscard]] pid_t pid() const { return _pid; }

    // The next line of standard output, or none when it does not come within `timeoutMs`.
    std::optional<std::string> readLine(int timeoutMs = 60000) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (const size_t nl = _pending.find('\n'); nl != std::string::npos) {
                std::string line = _pending.substr(0, nl);
                _pending.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd fd{_out, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t n = ::read(_out, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            _pending.append(buffer, static_cast<size_t>(n));
        }
    }

    // Writes `line` and a newline to the program's standard input; false when it cannot be
    // written (the program has gone).
    bool writeLine(const std::string& line) const {
        // A program that has gone must fail the write, not end the test with SIGPIPE.
        static const bool pipeSignalIgnored = ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
        (void)pipeSignalIgnored;
        const std::string bytes = line + "\n";
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(_in, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    void signal(int sig) const {
        if (_pid > 0) ::kill(_pid, sig);
    }

    // The exit status (or 128 + the signal), or none when it has not ended within `timeoutMs`.
    std::optional<int> wait(int timeoutMs = 10000) {
        if (_status) return _status;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return _status;
            }
            ::usleep(5000);
        }
        return std::nullopt;
    }

  private:
    pid_t _pid = -1;
    int _out = -1;
    int _in = -1;
    std::string _pending;
    std::optional<int> _status;
};

}  // namespace trivok::fakes
