#pragma once
// The relay's groups shared through Redis: a member takes a seat of a group with one script on
// the group's list of peers, which also publishes the arrival; posts and departures are published
// on the same channel. One connection sends everything this instance publishes, in the order its
// hub asked, and one subscribed connection hands everything every instance published back, in
// Redis's one order, to the hub's io_context.

#include <memory>
#include <string>

#include "GroupLink.hpp"

namespace boost::asio {
class io_context;
}

namespace trivok::relay {

class RedisGroupLink final : public GroupLink {
  public:
    RedisGroupLink(boost::asio::io_context& io, std::string host, int port);
    ~RedisGroupLink() override;
    RedisGroupLink(const RedisGroupLink&) = delete;
    RedisGroupLink& operator=(const RedisGroupLink&) = delete;

    void start(Events events) override;
    void join(const std::string& group, const std::string& peerID, int capacity,
              std::function<void()> refused) override;
    void post(const std::string& group, const std::string& peerID,
              const std::string& messageText) override;
    void leave(const std::string& group, const std::string& peerID) override;

    struct Impl;

  private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace trivok::relay
