#pragma once
// What the computer players of both engines do at every node of their searches: count the node and
// ask the stop function every STOP_POLL_INTERVAL nodes (SearchStopPoll), and hand back the move
// records that the node drew when it is left (PoolScope).

#include <cstdint>
#include <functional>

#include "engine/commonObjects/ChessMoveInfo.hpp"

namespace trivok {

// Hands the pool records drawn inside a node back when the node is left: nothing a node generates
// is read after it returns, so a search holds only the lists of the line it is on.
class PoolScope {
  public:
    PoolScope() : _mark(ChessMoveInfo::poolMark()) {}
    ~PoolScope() { ChessMoveInfo::rewindTo(_mark); }
    PoolScope(const PoolScope&) = delete;
    PoolScope& operator=(const PoolScope&) = delete;

  private:
    ChessMoveInfo::PoolMark _mark;
};

// The node counter of one search and its stop poll. The stop function and the cancel flag are the
// engine's: the flag, once set, stays set until the engine's next search clears it.
class SearchStopPoll {
  public:
    // Nodes between two questions to the stop function.
    static constexpr int STOP_POLL_INTERVAL = 10000;

    SearchStopPoll(const std::function<bool()>& stop, bool& cancelled)
        : _stop(stop), _cancelled(cancelled) {}

    void restart() { _nodes = 0; }
    // Counts a node; true once the search is cancelled.
    bool enterNode() {
        ++_nodes;
        if (_stop && _nodes % STOP_POLL_INTERVAL == 0 && _stop()) _cancelled = true;
        return _cancelled;
    }
    std::int64_t nodes() const { return _nodes; }

  private:
    const std::function<bool()>& _stop;
    bool& _cancelled;
    std::int64_t _nodes = 0;
};

}  // namespace trivok
