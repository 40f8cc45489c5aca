/*
 * Puts numbered records back in order. offer lets the next number through, holds later ones and
 * drops repeats; takeDue hands out a held record once its turn comes.
 */
#include "framework/core/net/pvp/PeerInbox.hpp"

#include "framework/utils/Log.hpp"

namespace trivok {

PeerInbox::Verdict PeerInbox::offer(int number, std::optional<int> restartAt,
                                    nlohmann::json record) {
    if (restartAt) {
        if (*restartAt <= _last) return Verdict::Dropped;
        // Restarting at 5 sets _last to 4, so number 5 is delivered at once.
        _last = *restartAt - 1;
    }
    if (number <= _last) return Verdict::Dropped;
    if (number != _last + 1) {
        if (_waiting.size() >= MAX_WAITING && !_waiting.contains(number)) return Verdict::Dropped;
        _waiting.emplace(number, std::move(record));
        return Verdict::Waiting;
    }
    _last = number;
    return Verdict::Deliver;
}

// Leaves _last alone; only offer advances it.
std::optional<nlohmann::json> PeerInbox::takeDue() {
    while (!_waiting.empty() && _waiting.begin()->first <= _last)
        _waiting.erase(_waiting.begin());
    if (_waiting.empty() || _waiting.begin()->first != _last + 1) return std::nullopt;
    auto node = _waiting.extract(_waiting.begin());
    return std::move(node.mapped());
}

}  // namespace trivok
