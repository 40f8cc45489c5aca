/*
 * One mutex guards the queue, the closed flag and the callback; senders push at the back, readers
 * take from the front, and a condition variable wakes a waiting reader.
 */
#include "platform/worker/MessageChannel.hpp"

namespace trivok {

void MessageChannel::send(std::string message) {
    std::function<void()> notify;
    {
        const std::lock_guard lock(_mutex);
        if (_closed) return;
        _queue.push_back(std::move(message));
        // Copied under the lock and called after it, so a callback that reads this channel does
        // not lock the mutex twice.
        notify = _notify;
    }
    _arrived.notify_one();
    if (notify) notify();
}

std::optional<std::string> MessageChannel::receive() {
    std::unique_lock lock(_mutex);
    _arrived.wait(lock, [&] { return _closed || !_queue.empty(); });
    if (_queue.empty()) return std::nullopt;
    std::string message = std::move(_queue.front());
    _queue.pop_front();
    return message;
}

std::optional<std::string> MessageChannel::tryReceive() {
    const std::lock_guard lock(_mutex);
    if (_queue.empty()) return std::nullopt;
    std::string message = std::move(_queue.front());
    _queue.pop_front();
    return message;
}

void MessageChannel::close() {
    {
        const std::lock_guard lock(_mutex);
        _closed = true;
        // Unread messages are dropped here, so a reader gets nothing after a close.
        _queue.clear();
    }
    _arrived.notify_all();
}

bool MessageChannel::closed() const {
    const std::lock_guard lock(_mutex);
    return _closed;
}

void MessageChannel::setOnMessage(std::function<void()> notify) {
    const std::lock_guard lock(_mutex);
    _notify = std::move(notify);
}

}  // namespace trivok
