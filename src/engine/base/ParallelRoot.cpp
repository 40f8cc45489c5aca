#include "engine/base/ParallelRoot.hpp"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/base/SearchThreads.hpp"

namespace trivok {
namespace {

// How far the bound known for a move must have risen above the one it is being searched against
// before its search is abandoned and started afresh: a pawn's worth.
constexpr int ABANDON_MARGIN = 1000;

// How often the calling thread, while it waits for the others, asks the stop function.
constexpr auto STOP_POLL_WHILE_WAITING = std::chrono::milliseconds(2);

enum class Status { Pending, Running, Done };

struct RootMove {
    Status status = Status::Pending;
    bool fixed = false;
    // The alpha it was searched against.
    int bound = 0;
    ParallelRoot::MoveResult result;
};

// The shared state of one parallel root, guarded by `mutex` but for the stop flags.
struct Root {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<RootMove> moves;
    // The moves before `prefix` are decided as the single thread decides them; `alpha` and
    // `chosen` are its alpha and choice after them.
    int prefix = 0;
    int alpha = 0;
    int chosen = -1;
    ParallelRoot::Node node;
    std::int64_t nodes = 0;
    std::atomic<bool> stopped{false};
    // Per slot: the move it searches (-1 for none) and whether to abandon it.
    std::vector<int> running;
    std::unique_ptr<std::atomic<bool>[]> abandon;

    [[nodiscard]] int size() const { return static_cast<int>(moves.size()); }
    RootMove& at(int index) { return moves[static_cast<std::size_t>(index)]; }

    // The single thread's value of the prefix move, or none when its result cannot tell.
    std::optional<int> decided(const RootMove& move) const {
        assert(move.bound <= alpha);
        if (move.fixed || move.bound == alpha || alpha < move.result.validBelow) {
            return move.result.value;
        }
        return std::nullopt;
    }

    // Decides the moves in order while their results can tell; a move whose cannot is searched
    // again against the alpha now known.
    void advance() {
        while (prefix < size() && at(prefix).status == Status::Done) {
            const std::optional<int> value = decided(at(prefix));
            if (!value) {
                at(prefix).status = Status::Pending;
                return;
            }
            if (*value > alpha) {
                alpha = *value;
                chosen = prefix;
            } else if (chosen < 0) {
                chosen = prefix;
            }
            ++prefix;
            if (alpha >= node.beta) cutOff(alpha, chosen);
        }
    }

    // A finished move whose value holds whatever bound it was searched against, and reaches the
    // beta: the node's value is at least that, in whatever order the moves before it end.
    void cutOffBy(int index) {
        const RootMove& move = at(index);
        if (move.fixed || move.result.validBelow != std::numeric_limits<int>::max()) return;
        if (move.result.value >= node.beta) cutOff(move.result.value, index);
    }

    void cutOff(int value, int index) {
        alpha = value;
        chosen = index;
        prefix = size();
        for (std::size_t slot = 0; slot < running.size(); ++slot) {
            if (running[slot] >= 0) abandon[slot] = true;
        }
    }

    // A bound no tighter than the single thread's alpha for move `index`: the decided alpha,
    // raised by what the finished moves after the prefix and before `index` have shown. After a
    // move, the single thread's alpha is at least the bound it was searched against, and at least
    // its value too, as far as that value holds.
    int lowerBound(int index) {
        int bound = alpha;
        for (int j = prefix; j < index; ++j) {
            const RootMove& move = at(j);
            if (move.status != Status::Done) continue;
            const int shown =
                move.fixed
                    ? move.result.value
                    : std::max(move.bound, std::min(move.result.value, move.result.validBelow));
            bound = std::max(bound, shown);
        }
        return bound;
    }

    // The prefix move when it waits, else the first waiting move after it; -1 for none.
    int pick() {
        if (node.firstAlone && prefix == 0 && at(0).status != Status::Done) {
            return at(0).status == Status::Pending ? 0 : -1;
        }
        for (int index = prefix; index < size(); ++index) {
            if (at(index).status == Status::Pending) return index;
        }
        return -1;
    }

    // A move searched against a bound much looser than the one now known is started afresh.
    // Its search would still tell, but a tighter bound cuts more; a small rise is not worth the
    // work already done, which the move's search would have to repeat.
    void abandonStale() {
        for (std::size_t slot = 0; slot < running.size(); ++slot) {
            const int index = running[slot];
            if (index >= 0 && at(index).bound + ABANDON_MARGIN <= lowerBound(index)) {
                abandon[slot] = true;
            }
        }
    }
};

void slotLoop(Root& root, int slot, const std::function<bool()>& stop,
              const ParallelRoot::PrepareSlot& prepare,
              const ParallelRoot::SearchMove& searchMove) {
    const auto slotStop = [&root, &stop, slot] {
        if (slot == 0 && stop && stop()) root.stopped = true;
        return root.stopped.load(std::memory_order_relaxed) ||
               root.abandon[static_cast<std::size_t>(slot)].load(std::memory_order_relaxed);
    };
    const bool ready = prepare(slot, slotStop);
    std::unique_lock lock(root.mutex);
    while (ready && !root.stopped && root.prefix < root.size()) {
        const int index = root.pick();
        if (index < 0) {
            if (slot == 0) {
                root.changed.wait_for(lock, STOP_POLL_WHILE_WAITING);
                if (stop && stop()) root.stopped = true;
            } else {
                root.changed.wait(lock);
            }
            continue;
        }
        RootMove& move = root.at(index);
        move.status = Status::Running;
        move.bound = root.lowerBound(index);
        root.running[static_cast<std::size_t>(slot)] = index;
        const int bound = move.bound;
        lock.unlock();
        const ParallelRoot::MoveResult result = searchMove(slot, index, bound);
        lock.lock();
        root.running[static_cast<std::size_t>(slot)] = -1;
        root.abandon[static_cast<std::size_t>(slot)] = false;
        root.nodes += result.nodes;
        if (root.stopped) break;
        if (result.stopped) {
            move.status = Status::Pending;
            continue;
        }
        move.result = result;
        move.status = Status::Done;
        if (root.prefix < root.size()) root.cutOffBy(index);
        root.advance();
        root.abandonStale();
        root.changed.notify_all();
    }
    root.changed.notify_all();
}

}  // namespace

std::optional<ParallelRoot::Outcome> ParallelRoot::search(
    SearchThreads& threads, const std::vector<std::optional<int>>& fixed, int alpha,
    const std::function<bool()>& stop, const PrepareSlot& prepare, const SearchMove& searchMove,
    const Node& node) {
    Root root;
    root.alpha = alpha;
    root.node = node;
    root.moves.resize(fixed.size());
    for (std::size_t index = 0; index < fixed.size(); ++index) {
        if (!fixed[index]) continue;
        RootMove& move = root.moves[index];
        move.status = Status::Done;
        move.fixed = true;
        move.bound = alpha;
        move.result.value = *fixed[index];
    }
    root.running.assign(static_cast<std::size_t>(threads.count()), -1);
    root.abandon = std::make_unique<std::atomic<bool>[]>(root.running.size());
    root.advance();
    if (root.prefix < root.size()) {
        threads.run([&](int slot) { slotLoop(root, slot, stop, prepare, searchMove); });
    }
    Outcome outcome{root.alpha, root.chosen, root.stopped, root.nodes};
    if (outcome.stopped) {
        // As the single thread would: the first move stands while nothing better was decided.
        if (outcome.chosen < 0 && root.size() > 0) outcome.chosen = 0;
        return outcome;
    }
    if (root.prefix < root.size()) return std::nullopt;
    return outcome;
}

}  // namespace trivok
