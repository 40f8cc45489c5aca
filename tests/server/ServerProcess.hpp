#pragma once
// A real trivok-server for a test: started on a free loopback port, stopped with SIGTERM.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.hpp"

namespace trivok::fakes {

class ServerProcess {
  public:
    // On `port`, or a free one when it is 0.
    explicit ServerProcess(std::vector<std::string> extra = {}, uint16_t atPort = 0) {
        std::vector<std::string> args{TRIVOK_SERVER_BIN, "--port", std::to_string(atPort)};
        args.insert(args.end(), extra.begin(), extra.end());
        _process = std::make_unique<ChildProcess>(args);
        firstLine = _process->readLine().value_or("");
        std::smatch match;
        static const std::regex LISTENING(R"(^listening on ([0-9.]+):([0-9]+)$)");
        if (std::regex_match(firstLine, match, LISTENING)) {
            address = match[1];
            port = static_cast<uint16_t>(std::stoi(match[2]));
        }
    }

    [[nodiscard]] std::string url() const {
        return "http://" + address + ":" + std::to_string(port);
    }
    // The server dies at once, as a crash or `kill -9` ends it.
    void kill() {
        _process->signal(SIGKILL);
        _process->wait();
    }
    // SIGTERM, then the exit status.
    std::optional<int> stop() {
        _process->signal(SIGTERM);
        return _process->wait();
    }
    ChildProcess& process() { return *_process; }

    std::string firstLine;
    std::string address;
    uint16_t port = 0;

  private:
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace trivok::fakes
