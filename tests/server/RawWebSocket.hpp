#pragma once
// A WebSocket client on a bare loopback socket, written for tests that must behave badly: it can
// stop reading, send whatever it likes, and see every frame the server sends, close frames too.

#include <cstdint>
#include <optional>
#include <string>

#include "RawHttp.hpp"

namespace trivok::fakes {

class RawWebSocket {
  public:
    struct Frame {
        int opcode = 0;  // 1 text, 8 close
        std::string payload;
        // The code of a close frame, 0 for any other.
        [[nodiscard]] int closeCode() const {
            if (opcode != 8 || payload.size() < 2) return 0;
            return (static_cast<unsigned char>(payload[0]) << 8) |
                   static_cast<unsigned char>(payload[1]);
        }
    };

    RawWebSocket() = default;
    RawWebSocket(const RawWebSocket&) = delete;
    RawWebSocket& operator=(const RawWebSocket&) = delete;
    ~RawWebSocket() {
        if (_fd >= 0) ::close(_fd);
    }

    // Connects and sends the upgrade request; `receiveBuffer` > 0 shrinks the socket's receive
    // buffer first, so that a client that stops reading fills up soon. Returns the status line's
    // code of the server's answer (101 when upgraded), 0 when nothing came.
    int open(uint16_t port, const std::string& path = "/relay", int receiveBuffer = 0) {
        _fd = connectLoopback(port, receiveBuffer);
        if (_fd < 0) return 0;
        sendAll("GET " + path +
                " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        while (_in.find("\r\n\r\n") == std::string::npos)
            if (!fill(5000)) return 0;
        const size_t end = _in.find("\r\n\r\n") + 4;
        const std::string head = _in.substr(0, end);
        _in.erase(0, end);
        return head.size() > 12 && head.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(head.substr(9, 3))
                                                                   : 0;
    }

    // One masked text frame, as a client must send.
    bool sendText(const std::string& text) {
        std::string frame;
        frame.push_back(static_cast<char>(0x81));
        const size_t n = text.size();
        if (n < 126) {
            frame.push_back(static_cast<char>(0x80 | n));
        } else if (n < 65536) {
            frame.push_back(static_cast<char>(0x80 | 126));
            frame.push_back(static_cast<char>(n >> 8));
            frame.push_back(static_cast<char>(n & 0xff));
        } else {
            frame.push_back(static_cast<char>(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8)
                frame.push_back(static_cast<char>((n >> shift) & 0xff));
        }
        const char mask[4] = {0x12, 0x34, 0x56, 0x78};
        frame.append(mask, 4);
        for (size_t i = 0; i < n; ++i)
            frame.push_back(static_cast<char>(text[i] ^ mask[i % 4]));
        return sendAll(frame);
    }

    // The next frame from the server, waiting at most `timeoutMs` for each piece of it; none when
    // the stream ended or went quiet.
    std::optional<Frame> next(int timeoutMs = 5000) {
        for (;;) {
            if (auto frame = take()) return frame;
            if (!fill(timeoutMs)) return std::nullopt;
        }
    }

    // Frames up to the first whose text holds `needle` (that one included); none when the stream
    // ends before.
    std::optional<Frame> until(const std::string& needle, int timeoutMs = 5000) {
        while (auto frame = next(timeoutMs))
            if (frame->payload.find(needle) != std::string::npos) return frame;
        return std::nullopt;
    }

    [[nodiscard]] int fd() const { return _fd; }

  private:
    bool sendAll(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    bool fill(int timeoutMs) { return receiveSome(_fd, _in, timeoutMs); }

    std::optional<Frame> take() {
        if (_in.size() < 2) return std::nullopt;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(_in[i]); };
        size_t length = byte(1) & 0x7f;
        size_t header = 2;
        if (length == 126) {
            if (_in.size() < 4) return std::nullopt;
            length = (byte(2) << 8) | byte(3);
            header = 4;
        } else if (length == 127) {
            if (_in.size() < 10) return std::nullopt;
            length = 0;
            for (size_t i = 2; i < 10; ++i)
                length = (length << 8) | byte(i);
            header = 10;
        }
        if (_in.size() < header + length) return std::nullopt;
        Frame frame{byte(0) & 0x0f, _in.substr(header, length)};
        _in.erase(0, header + length);
        return frame;
    }

    int _fd = -1;
    std::string _in;
};

}  // namespace trivok::fakes
