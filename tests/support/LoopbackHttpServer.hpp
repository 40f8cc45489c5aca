#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: a thread with a plain socket on a port chosen at run
// time. It answers each request with the next status of its script (200 once the script is
// spent), or with what its responder makes of the request, closes the connection, and records
// the requests it read.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace trivok::fakes {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
};

// "a=1&b=x%20y" as its fields, with + and %XX decoded.
inline std::map<std::string, std::string> decodeForm(const std::string& body) {
    auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out.push_back(' ');
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out.push_back(
                    static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
                i += 2;
            } else {
                out.push_back(text[i]);
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        fields[decode(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

struct ServerReply {
    int status = 200;
    std::string body = "ok";
};

class LoopbackHttpServer {
  public:
    // Runs on the server's thread.
    using Responder = std::function<ServerReply(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Responder responder) : LoopbackHttpServer(std::deque<int>{}) {
        const std::lock_guard lock(_mutex);
        _responder = std::move(responder);
    }
    explicit LoopbackHttpServer(std::deque<int> statuses = {}) : _statuses(std::move(statuses)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        _stop = true;
        _thread.join();
        ::close(_socket);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // Waits, in real time, until `count` requests were read.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _requests.size() >= count; });
    }
    std::vector<ReceivedRequest> requests() {
        const std::lock_guard lock(_mutex);
        return _requests;
    }

  private:
    void serve() {
        while (!_stop) {
            pollfd waiting{_socket, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(_socket, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }
    void answer(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t wanted = 0;
        while (true) {
            if (headerEnd == std::string::npos &&
                (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t at = data.find("Content-Length:");
                if (at != std::string::npos && at < headerEnd) {
                    wanted = std::strtoul(data.c_str() + at + 15, nullptr, 10);
                }
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<std::size_t>(got));
        }
        ReceivedRequest request;
        const std::size_t space = data.find(' ');
        request.method = data.substr(0, space);
        request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
        request.body = data.substr(headerEnd + 4, wanted);
        ServerReply outcome;
        {
            const std::lock_guard lock(_mutex);
            if (_responder) {
                outcome = _responder(request);
            } else if (!_statuses.empty()) {
                outcome.status = _statuses.front();
                _statuses.pop_front();
            }
            _requests.push_back(std::move(request));
        }
        _changed.notify_all();
        const std::string reply = "HTTP/1.1 " + std::to_string(outcome.status) +
                                  " X\r\nContent-Length: " + std::to_string(outcome.body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + outcome.body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<int> _statuses;
    Responder _responder;
    std::vector<ReceivedRequest> _requests;
};

}  // namespace trivok::fakes
