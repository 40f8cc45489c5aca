#pragma once
// A background thread that shares with its creator only named message channels and named
// integers, all set before it starts. The body runs once on the worker's thread; it usually
// reads its inbound channel until the channel closes.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/worker/MessageChannel.hpp"

namespace trivok {

class BackgroundWorker {
  public:
    using Body = std::function<void(BackgroundWorker&)>;

    explicit BackgroundWorker(Body body) : _body(std::move(body)) {}
    // Closes every channel and waits for the body to return.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Shared properties are set before start; afterwards both sides only look them up.
    void setSharedProperty(const std::string& name, std::shared_ptr<MessageChannel> channel);
    void setSharedInt(const std::string& name, int value);

    // None for a name that was never set.
    [[nodiscard]] std::shared_ptr<MessageChannel> channel(const std::string& name) const;
    [[nodiscard]] std::atomic<int>* sharedInt(const std::string& name) const;

    void start();
    // Closes the channels and joins the thread; the worker cannot be started again.
    void terminate();
    [[nodiscard]] bool started() const { return _thread.joinable(); }

  private:
    Body _body;
    std::map<std::string, std::shared_ptr<MessageChannel>> _channels;
    std::map<std::string, std::unique_ptr<std::atomic<int>>> _ints;
    std::thread _thread;
};

}  // namespace trivok
