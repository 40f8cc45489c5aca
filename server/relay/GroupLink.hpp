#pragma once
// How the relay's hubs on several trivok-server instances keep one group together. The hub
// hands every join, post and departure of its members to the link; the link puts them in one
// order for all instances and hands each back to every hub, its own included, which then acts on
// it for its local members. So the members of one room see one ordered game whichever instance
// serves each of them.

#include <functional>
#include <string>
#include <vector>

namespace trivok::relay {

class GroupLink {
  public:
    // What the link hands back, in the one order, on the hub's thread.
    struct Events {
        // `peerID` took a seat of `group`; `others` were there before it, in order of arrival.
        std::function<void(const std::string& group, const std::string& peerID,
                           const std::vector<std::string>& others)>
            joined;
        std::function<void(const std::string& group, const std::string& peerID,
                           const std::string& messageText)>
            posted;
        std::function<void(const std::string& group, const std::string& peerID)> left;
    };

    virtual ~GroupLink() = default;
    virtual void start(Events events) = 0;
    // Claims a seat of `group` (whose first member fixes `capacity`); `refused` runs on the
    // hub's thread when there is none or the link cannot answer; otherwise `joined` follows.
    virtual void join(const std::string& group, const std::string& peerID, int capacity,
                      std::function<void()> refused) = 0;
    virtual void post(const std::string& group, const std::string& peerID,
                      const std::string& messageText) = 0;
    virtual void leave(const std::string& group, const std::string& peerID) = 0;
};

}  // namespace trivok::relay
