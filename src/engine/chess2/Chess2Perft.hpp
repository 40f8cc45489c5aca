#pragma once
// Counts of legal move sequences through the two-player engine's own road, the one the search
// uses: pseudo-legal generation, make, the king-safety test and take-back. Every ply is played,
// the last one included, since legality is settled after the move. A promotion counts once for
// each piece a player may choose; a target listed twice for one piece counts once. Generated
// records are handed back to the pool at each node, so a count allocates nothing.

#include <cstdint>

#include "engine/chess2/Chess2Engine.hpp"

namespace trivok {

std::uint64_t countMovePaths(Chess2Engine& engine, int depth);

}  // namespace trivok
