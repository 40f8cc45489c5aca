#pragma once
// The computer against itself at the strongest setting, every move timed on the wall clock.

#include <cstdint>
#include <iosfwd>

#include "BenchGames.hpp"

namespace trivok::bench {

struct SelfPlayOptions {
    std::uint64_t seed = 1;
    int threads = 1;
    // Moves played at most.
    int maxMoves = 300;
    // One line per move as well as the summary.
    bool verbose = false;
};

// Plays a game from the start without a book, each move at the depth that the strongest
// computer would search it to (chosen from the seed where that depth is a draw between two), and
// prints a summary line: moves, median, p95 and worst seconds, the worst move's number and depth,
// the seconds of all moves and a fingerprint of the game's moves string. The same seed gives the
// same game at any number of threads.
int runSelfPlay(const BenchGame& game, const SelfPlayOptions& options, std::ostream& out);

}  // namespace trivok::bench
