#pragma once
// A one-way queue of text messages between two threads: the main thread and a background worker
// talk over a pair of them. Messages arrive whole and in the order sent.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace trivok {

class MessageChannel {
  public:
    explicit MessageChannel(std::string name) : _name(std::move(name)) {}
    MessageChannel(const MessageChannel&) = delete;
    MessageChannel& operator=(const MessageChannel&) = delete;

    [[nodiscard]] const std::string& name() const { return _name; }

    // Safe from any thread. A closed channel drops the message.
    void send(std::string message);
    // Waits for the next message; none once the channel is closed and drained.
    std::optional<std::string> receive();
    // The next message if one is waiting.
    std::optional<std::string> tryReceive();
    // Wakes every receiver; later sends are dropped.
    void close();
    [[nodiscard]] bool closed() const;

    // Runs on the sending thread after each message is queued, outside the channel's lock; the
    // receiving side uses it to schedule its reading (a posted call on its own loop).
    void setOnMessage(std::function<void()> notify);

  private:
    const std::string _name;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<std::string> _queue;
    std::function<void()> _notify;
    bool _closed = false;
};

}  // namespace trivok
