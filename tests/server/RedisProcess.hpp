#pragma once
// A redis-server of the test's own: on a free loopback port, keeping nothing on disk, ended with
// the test. Nothing depends on a Redis the machine may run as a service.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "RawHttp.hpp"
#include "support/ChildProcess.hpp"

namespace trivok::fakes {

class RedisProcess {
  public:
    // On a free port, or on `port` (to start one again where the last one was).
    explicit RedisProcess(uint16_t port = 0) : port(port ? port : freePort()) { start(); }

    [[nodiscard]] std::string url() const { return "redis://127.0.0.1:" + std::to_string(port); }
    [[nodiscard]] bool ready() const { return _ready; }

    void pause() const { _process->signal(SIGSTOP); }
    void resume() const { _process->signal(SIGCONT); }
    void kill() {
        _process->signal(SIGKILL);
        _process->wait();
    }
    void restart() {
        kill();
        start();
    }

    const uint16_t port;

  private:
    static uint16_t freePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    void start() {
        _process = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/usr/bin/redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1",
            "--save", "", "--appendonly", "no", "--logfile", "/dev/null", "--daemonize", "no"});
        // Ready once it answers a PING.
        _ready = false;
        for (int i = 0; i < 500 && !_ready; ++i) {
            _ready = rawExchange(port, "PING\r\n", 50).starts_with("+PONG");
            if (!_ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::unique_ptr<ChildProcess> _process;
    bool _ready = false;
};

}  // namespace trivok::fakes
