/*
 * Holds the table of games that the bench can drive, giving two engines with different counting
 * and search calls the same shape. The casts back to the concrete engine are unchecked, so an
 * entry's functions must get an engine from that same entry's makeEngine. The table is built on
 * the first call and lives until the program ends, which keeps the pointers from findBenchGame
 * valid.
 */
#include "BenchGames.hpp"

#include "engine/chess2/Chess2Engine.hpp"
#include "engine/chess2/Chess2Perft.hpp"
#include "engine/chess2/Chess2Search.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokSearch.hpp"

namespace trivok::bench {

const std::vector<BenchGame>& benchGames() {
    static const std::vector<BenchGame> games = {
        {"chess2", [] { return std::make_unique<Chess2Engine>(); },
         [](GameEngine& engine, int depth) {
             return countMovePaths(static_cast<Chess2Engine&>(engine), depth);
         },
         [](GameEngine& engine, int depth) {
             const Chess2Search::Result found =
                 Chess2Search(static_cast<Chess2Engine&>(engine)).run(depth);
             SearchOutcome outcome{found.value, std::nullopt, found.nodes};
             // The move is copied out of the search's record; a null pointer leaves the optional
             // empty, which moveText prints as "none".
             if (found.move != nullptr) outcome.move = *found.move;
             return outcome;
         }},
        {"trivok", [] { return std::make_unique<TrivokEngine>(); },
         [](GameEngine& engine, int depth) {
             return static_cast<std::uint64_t>(static_cast<TrivokEngine&>(engine).perft(depth));
         },
         [](GameEngine& engine, int depth) {
             const TrivokSearch::Result found =
                 TrivokSearch(static_cast<TrivokEngine&>(engine)).run(depth);
             SearchOutcome outcome{found.value, std::nullopt, found.nodes};
             if (found.move != nullptr) outcome.move = *found.move;
             return outcome;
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
