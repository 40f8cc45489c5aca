#pragma once
// One sender's numbering in a room: the number of its last delivered message and the messages
// that came early, waiting for the gap before them to close. Each message is let through exactly
// once and in the sender's order; a ping may move the numbering past a gap that will never close.

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace trivok {

class PeerInbox {
  public:
    // Early messages kept per sender; a sender further ahead than this loses the excess.
    static constexpr size_t MAX_WAITING = 256;

    enum class Verdict { Deliver, Waiting, Dropped };

    // A message numbered `number`; `restartAt` is a ping's own number, from which the sender's
    // numbering is taken up when it is ahead of what was delivered.
    Verdict offer(int number, std::optional<int> restartAt, nlohmann::json record);
    // The next waiting message once it is due, taken out; none while the gap stays open.
    std::optional<nlohmann::json> takeDue();

    [[nodiscard]] int lastNumber() const { return _last; }
    [[nodiscard]] size_t waiting() const { return _waiting.size(); }

  private:
    int _last = -1;
    std::map<int, nlohmann::json> _waiting;
};

}  // namespace trivok
