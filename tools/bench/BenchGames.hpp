#pragma once
// The game forms that trivok-bench can drive: how to make an engine of each, and how to count its
// move paths through the engine's own road.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/base/GameEngine.hpp"

namespace trivok::bench {

struct BenchGame {
    std::string name;
    std::function<std::unique_ptr<GameEngine>()> makeEngine;
    // Move paths of a depth through generation, make, king-safety test and take-back.
    std::function<std::uint64_t(GameEngine&, int)> countEnginePaths;
};

const std::vector<BenchGame>& benchGames();
// The game of that name, or null.
const BenchGame* findBenchGame(const std::string& name);

}  // namespace trivok::bench
