/*
 * Runs one body on its own thread and ends it by closing the shared channels and joining. The name
 * maps have no lock of their own: they are filled before start and only looked up while the thread
 * runs.
 */
#include "platform/worker/BackgroundWorker.hpp"

#include <cassert>

namespace trivok {

BackgroundWorker::~BackgroundWorker() {
    terminate();
}

void BackgroundWorker::setSharedProperty(const std::string& name,
                                         std::shared_ptr<MessageChannel> channel) {
    assert(!started());
    _channels[name] = std::move(channel);
}

void BackgroundWorker::setSharedInt(const std::string& name, int value) {
    assert(!started());
    auto& slot = _ints[name];
    // Made once per name, so a pointer from sharedInt stays valid when the value is set again.
    if (!slot) slot = std::make_unique<std::atomic<int>>(0);
    slot->store(value);
}

std::shared_ptr<MessageChannel> BackgroundWorker::channel(const std::string& name) const {
    const auto it = _channels.find(name);
    return it == _channels.end() ? nullptr : it->second;
}

std::atomic<int>* BackgroundWorker::sharedInt(const std::string& name) const {
    const auto it = _ints.find(name);
    return it == _ints.end() ? nullptr : it->second.get();
}

void BackgroundWorker::start() {
    assert(!started() && _body);
    // The destructor joins the thread, so the worker outlives its body.
    _thread = std::thread([this] { _body(*this); });
}

void BackgroundWorker::terminate() {
    // Closed before the join: a body waiting in receive() wakes and can return, where a bare join
    // would go on waiting.
    for (auto& [name, channel] : _channels)
        channel->close();
    if (_thread.joinable()) _thread.join();
    _body = nullptr;
}

}  // namespace trivok
