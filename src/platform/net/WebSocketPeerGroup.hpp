#pragma once
// The peer group over a WebSocket to trivok-server's relay: Boost.Beast on a thread of its own,
// JSON text frames both ways, every notice handed to the main loop.

#include <memory>

#include "platform/net/PeerGroup.hpp"

namespace trivok {

class WebSocketPeerGroup final : public PeerGroup {
  public:
    WebSocketPeerGroup();
    // Closes the stream and stops the thread.
    ~WebSocketPeerGroup() override;
    WebSocketPeerGroup(const WebSocketPeerGroup&) = delete;
    WebSocketPeerGroup& operator=(const WebSocketPeerGroup&) = delete;

    void connect(const std::string& url, Callback<const PeerNotice&> onNotice) override;
    void join(const std::string& group, int capacity) override;
    void post(const std::string& message) override;
    void close() override;

    struct Impl;

  private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace trivok
