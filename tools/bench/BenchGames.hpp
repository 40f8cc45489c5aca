#pragma once
// The game forms that trivok-bench can drive: how to make an engine of each, and how to count its
// move paths through the engine's own road.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/GameEngine.hpp"

namespace trivok::bench {

// What the computer player's search found at its root.
struct SearchOutcome {
    // For the side to move, from its view.
    int value = 0;
    std::optional<ChessMoveInfo> move;
    std::int64_t nodes = 0;
};

struct BenchGame {
    std::string name;
    std::function<std::unique_ptr<GameEngine>()> makeEngine;
    // Move paths of a depth through generation, make, king-safety test and take-back.
    std::function<std::uint64_t(GameEngine&, int)> countEnginePaths;
    // The computer player's search of a depth, without a book or a stop function.
    std::function<SearchOutcome(GameEngine&, int)> search;
};

const std::vector<BenchGame>& benchGames();
// The game of that name, or null.
const BenchGame* findBenchGame(const std::string& name);

}  // namespace trivok::bench
