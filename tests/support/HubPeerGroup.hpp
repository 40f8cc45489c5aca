#pragma once
// Peer groups on a relay in this process: the relay's own logic (RelayHub), with each frame
// handed over through the loop as a socket would. A test installs the factory and every room the
// game opens meets on the one hub; a test may also take part itself through a ScriptedPeer.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RelayHub.hpp"
#include "platform/loop/Loop.hpp"
#include "platform/net/PeerGroup.hpp"

namespace trivok::testing {

class HubPeerGroup final : public PeerGroup {
  public:
    explicit HubPeerGroup(std::shared_ptr<relay::RelayHub> hub, bool reachable = true)
        : _hub(std::move(hub)), _state(std::make_shared<State>()), _reachable(reachable) {}
    ~HubPeerGroup() override { close(); }

    void connect(const std::string& /*url*/, Callback<const PeerNotice&> onNotice) override {
        _state->onNotice = std::move(onNotice);
        if (!_reachable) {
            Loop::main().post([state = _state] { state->notify({PeerCodes::FAILED, {}, {}}); });
            return;
        }
        Loop::main().post([hub = _hub, state = _state] {
            if (!state->open) return;
            state->id = hub->open([state](const std::string& frame) {
                Loop::main().post([state, frame] { state->receive(frame); });
            });
        });
    }
    void join(const std::string& group, int capacity) override {
        send(nlohmann::json{{"op", "join"}, {"group", group}, {"max", capacity}}.dump());
    }
    void post(const std::string& message) override {
        send(nlohmann::json{{"op", "post"}, {"message", nlohmann::json::parse(message)}}.dump());
    }
    void close() override {
        if (!_state->open) return;
        _state->open = false;
        Loop::main().post([hub = _hub, state = _state] { hub->close(state->id); });
    }

    // Makes every room's group on `hub`.
    static Factory factory(std::shared_ptr<relay::RelayHub> hub) {
        return [hub] { return std::make_unique<HubPeerGroup>(hub); };
    }

  private:
    struct State {
        relay::RelayHub::MemberId id = 0;
        Callback<const PeerNotice&> onNotice;
        bool open = true;
        void notify(const PeerNotice& notice) const {
            if (open) onNotice(notice);
        }
        void receive(const std::string& text) const {
            const auto frame = nlohmann::json::parse(text);
            PeerNotice notice{frame.at("code").get<std::string>(), frame.value("peerID", ""), {}};
            if (frame.contains("message")) notice.message = frame["message"].dump();
            notify(notice);
        }
    };
    void send(std::string frame) {
        Loop::main().post([hub = _hub, state = _state, frame = std::move(frame)] {
            if (state->open) hub->receive(state->id, frame);
        });
    }

    std::shared_ptr<relay::RelayHub> _hub;
    std::shared_ptr<State> _state;
    bool _reachable;
};

// A member of a hub that the test drives by hand: it writes raw records, envelope and all, and
// keeps every frame it receives.
class ScriptedPeer {
  public:
    explicit ScriptedPeer(std::shared_ptr<relay::RelayHub> hub) : _hub(std::move(hub)) {
        _id = _hub->open(
            [this](const std::string& frame) { frames.push_back(nlohmann::json::parse(frame)); });
        peerID = frames.front().at("peerID").get<std::string>();
    }
    ~ScriptedPeer() { leave(); }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    void join(const std::string& group, int capacity = 2) {
        _hub->receive(_id,
                      nlohmann::json{{"op", "join"}, {"group", group}, {"max", capacity}}.dump());
    }
    // Posts `record` with the next number and this peer's id, unless the record sets them.
    // A frame as it comes off the wire, well formed or not.
    void sendFrame(const std::string& frame) { _hub->receive(_id, frame); }
    void post(nlohmann::json record) {
        if (!record.contains("gmi")) record["gmi"] = counter++;
        if (!record.contains("id")) record["id"] = peerID;
        _hub->receive(_id, nlohmann::json{{"op", "post"}, {"message", record}}.dump());
    }
    void ping(int colour, const std::string& name = "Rival", int rating = 1500) {
        const std::string key = std::to_string(colour);
        post({{"ping", 1},
              {"key", key},
              {key,
               {{"nam", name},
                {"rat", rating},
                {"clr", colour},
                {"img", ""},
                {"pla", "gp"},
                {"uid", "u" + key}}},
              {"gmi0", counter}});
    }
    void gameMessage(const std::string& action, nlohmann::json payload = nlohmann::json::object()) {
        post({{"a", action}, {"p", std::move(payload)}});
    }
    void leave() {
        if (_id) _hub->close(_id);
        _id = 0;
    }
    // The records posted to this peer, in arrival order.
    [[nodiscard]] std::vector<nlohmann::json> postings() const {
        std::vector<nlohmann::json> out;
        for (const auto& frame : frames)
            if (frame.at("code") == PeerCodes::POSTING) out.push_back(frame.at("message"));
        return out;
    }

    std::string peerID;
    int counter = 0;
    std::vector<nlohmann::json> frames;

  private:
    std::shared_ptr<relay::RelayHub> _hub;
    relay::RelayHub::MemberId _id = 0;
};

}  // namespace trivok::testing
