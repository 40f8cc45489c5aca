#include "BenchGames.hpp"

#include "core/engine/chess2/Chess2Engine.hpp"
#include "core/engine/chess2/Chess2Perft.hpp"

namespace trivok::bench {

const std::vector<BenchGame>& benchGames() {
    static const std::vector<BenchGame> games = {
        {"chess2", [] { return std::make_unique<Chess2Engine>(); },
         [](GameEngine& engine, int depth) {
             return countMovePaths(static_cast<Chess2Engine&>(engine), depth);
         }},
    };
    return games;
}

const BenchGame* findBenchGame(const std::string& name) {
    for (const BenchGame& game : benchGames()) {
        if (game.name == name) return &game;
    }
    return nullptr;
}

}  // namespace trivok::bench
