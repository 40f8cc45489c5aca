#pragma once
// The root of a search spread over several threads with the single thread's answer. The single
// thread searches the root's moves in generation order, each against the best value so far
// (alpha), and keeps the first move of the best value. Here each thread takes the next move and
// searches it against the best bound known to be no tighter than that alpha. The root then walks
// the moves in order, as the single thread does: a result searched against exactly its alpha is
// that thread's result; one searched against a looser bound decides too (a result at or below
// its bound says the move is no better; one above it is the move's value), unless a rule ended a
// node of its tree whose value therefore depends on the bounds and the true alpha reaches the
// bound at which it would, and then the move is searched again against its true alpha.

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace trivok {

class SearchThreads;

struct ParallelRoot {
    // What the search of one root move on one slot gave.
    struct MoveResult {
        int value = 0;
        // The value is the one a search of the move against any bound from the one it was
        // searched against up to below this would give. Pure alpha-beta gives the same answer to
        // every bound (the highest int); a node that ended by a rule after it had searched some
        // of its moves gives another one once the bound reaches that node's opposite bound.
        int validBelow = std::numeric_limits<int>::max();
        // Stopped or abandoned: the value means nothing.
        bool stopped = false;
        std::int64_t nodes = 0;
    };

    struct Outcome {
        int value = 0;
        // Index of the chosen root move; -1 when there is none.
        int chosen = -1;
        bool stopped = false;
        std::int64_t nodes = 0;
    };

    // Installs the slot's stop function (it answers true once the search is stopped or the
    // slot's move is abandoned) and brings the slot's engine to the root position; false when it
    // cannot, and then the slot takes no moves.
    using PrepareSlot = std::function<bool(int slot, std::function<bool()> stop)>;
    // Searches root move `index` on the slot's engine against (alpha, the root's beta).
    using SearchMove = std::function<MoveResult(int slot, int index, int alpha)>;

    // How a node below the root is shared: its beta, at which it is cut off (a move whose value
    // holds at any bound and reaches it ends the node at once, in whatever order it finished),
    // and whether its first move is searched alone before the others start, as the one most
    // likely to cut it off or to give the others their bound.
    struct Node {
        int beta = std::numeric_limits<int>::max();
        bool firstAlone = false;
    };

    // `fixed` holds, per root move in generation order, the value a root rule gives it without a
    // search, or none. `stop` is the engine's stop function, asked from the calling thread only.
    // Returns none when no slot could take the root position.
    static std::optional<Outcome> search(SearchThreads& threads,
                                         const std::vector<std::optional<int>>& fixed, int alpha,
                                         const std::function<bool()>& stop,
                                         const PrepareSlot& prepare, const SearchMove& searchMove,
                                         const Node& node);
};

}  // namespace trivok
