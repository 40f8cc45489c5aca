#pragma once
// `trivok-bench search-table`: a table of the computer player's root value and choice over a few
// hundred positions of both games at depths 3 to 6, written from the search as it stands, so
// that any later change of the search (threads, speed) can be held to the same answers.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace trivok::bench {

// A position of the table and the depths at which it is searched.
struct SearchTablePosition {
    std::string game;
    std::string moves;
    std::vector<int> depths;
};

// The distinct positions of `game` in the search table at `path`, in order; none, with `error`
// set, when the path is no readable regular file or holds no search table.
std::optional<std::vector<std::string>> readSearchTableStarts(const std::string& path,
                                                              const std::string& game,
                                                              std::string& error);

// Positions reached by seeded random legal games, from the start and from the given positions of
// each game (the rows of the reference search table), `perGame` of each game. A given position
// whose game is already over starts nothing: it is skipped with a line on `messages`.
std::vector<SearchTablePosition> searchTablePositions(const std::vector<std::string>& chess2Starts,
                                                      const std::vector<std::string>& trivokStarts,
                                                      int perGame, std::uint64_t seed,
                                                      std::ostream* messages = nullptr);

// Prints the header "game depth value move moves" and one tab-separated row per position and
// depth, searched as `trivok-bench search` does, on `threads` threads. Answers 0.
int runSearchTable(const std::vector<SearchTablePosition>& positions, std::ostream& out,
                   int threads = 1);

}  // namespace trivok::bench
