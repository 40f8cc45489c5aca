#pragma once
// The commands of trivok-bench. Each returns the process's exit status.

#include <iosfwd>
#include <optional>
#include <string>

#include "BenchGames.hpp"

namespace trivok::bench {

// One line: paths, a tab, seconds, a tab, paths per second.
int runPerft(const BenchGame& game, int depth, const std::string& moves, bool userRoad);
// One line: the root value of the computer player's search for the side to move, a tab, the
// chosen move as from-to[-promotion] ("none" when it chose none), a tab, the nodes entered, a tab,
// the seconds taken. Verbose adds a line with the move records the search needed.
// The search runs on `threads` threads (1: the caller's alone).
int runSearch(const BenchGame& game, int depth, const std::string& moves, bool verbose,
              std::ostream& out, int threads = 1);
// For each moves string on `in`, one line of the side to move's legal moves or an error.
int runLegal(const BenchGame& game, std::istream& in, std::ostream& out);
// The notation text of each move, one a line.
int runNotation(const BenchGame& game, const std::string& moves);
// The neighbour vectors of the three-player board: for each of its 96 cells a line of the cell's
// index and name, a tab, and its nine neighbours by name ("-" for none).
int runCells(std::ostream& out);

// The legal moves of the side to move as "from-to" joined by ";", ascending, no duplicates;
// empty when the game is over or there are none.
std::string legalMovesLine(GameEngine& engine);
// Replays the moves string on a freshly reset engine; an "error: ..." text when an entry fails.
std::string replayOrError(GameEngine& engine, const std::string& moves);
// A chosen move as from-to[-promotion], "none" for no move.
std::string moveText(const std::optional<ChessMoveInfo>& move);

}  // namespace trivok::bench
