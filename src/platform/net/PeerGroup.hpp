#pragma once
// A peer group as online play sees it: one ordered stream to the relay of trivok-server, on which
// this device learns its peer id, joins a named group, hears members arrive and leave, and posts
// records that every other member receives stamped with this device's id. Notices always arrive
// through the loop, never inside a call, and none arrives after close(). Until the program
// installs the WebSocket client, every connection fails.

#include <functional>
#include <memory>
#include <string>

#include "platform/loop/Callback.hpp"

namespace trivok {

// The notice codes of the group.
struct PeerCodes {
    static constexpr const char* CONNECTED = "NetConnection.Connect.Success";
    static constexpr const char* CLOSED = "NetConnection.Connect.Closed";
    static constexpr const char* FAILED = "NetConnection.Connect.Failed";
    static constexpr const char* NETWORK_CHANGE = "NetConnection.Connect.NetworkChange";
    static constexpr const char* GROUP_JOINED = "NetGroup.Connect.Success";
    static constexpr const char* GROUP_REJECTED = "NetGroup.Connect.Rejected";
    static constexpr const char* NEIGHBOR_CONNECT = "NetGroup.Neighbor.Connect";
    static constexpr const char* NEIGHBOR_DISCONNECT = "NetGroup.Neighbor.Disconnect";
    static constexpr const char* POSTING = "NetGroup.Posting.Notify";
};

struct PeerNotice {
    std::string code;
    // This device's id on CONNECTED, the neighbour's on the neighbour notices, the verified
    // sender's on POSTING.
    std::string peerID;
    // POSTING: the posted record as JSON text.
    std::string message;
};

class PeerGroup {
  public:
    virtual ~PeerGroup() = default;
    // Opens the stream to the relay at `url` (ws://host:port/path). Ends in CONNECTED, or in
    // FAILED when the relay cannot be reached.
    virtual void connect(const std::string& url, Callback<const PeerNotice&> onNotice) = 0;
    // Joins `group`; the first member fixes how many members it takes (2 or 3).
    virtual void join(const std::string& group, int capacity) = 0;
    // Posts a record's JSON text to every other member.
    virtual void post(const std::string& message) = 0;
    virtual void close() = 0;

    // Makes the group of each new room.
    using Factory = std::function<std::unique_ptr<PeerGroup>()>;
    static std::unique_ptr<PeerGroup> make();
    static void installFactory(Factory factory);
};

}  // namespace trivok
