#pragma once
// Counts of legal move sequences (move paths) through the game-level road that the game flow
// uses: the legal targets of each cell, the user move and its undo. A promotion counts once for
// each piece a player may choose. The rules are pinned by comparing these counts with known ones.

#include <cstdint>

#include "engine/base/GameEngine.hpp"

namespace trivok {

// The number of legal move sequences of `depth` moves from the engine's position; the last ply
// is counted from the listed targets without being played.
std::uint64_t countUserMovePaths(GameEngine& engine, int depth);

}  // namespace trivok
