/*
 * Plays one game by letting the engine move for each side in turn, times the moves and reduces the
 * times to one summary line. runSelfPlay picks a depth with strongestDepth, sets it, and starts
 * the clock just before makeAIMove, so choosing the depth is not timed. The seed feeds nothing
 * here but the depth draws. The fingerprint of the final moves string lets two runs be compared
 * without printing their moves.
 */
#include "SelfPlay.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BenchCommands.hpp"
#include "engine/base/SearchThreads.hpp"

namespace trivok::bench {
namespace {

// The strongest computer's depth for the next move, as the game chooses it: two players search 5
// or 6 plies (even odds), three players 5 while all are in and 6 after; the opening, up to the
// 20th entry, at most 4.
int strongestDepth(const GameEngine& engine, std::mt19937_64& random) {
    int depth = 0;
    if (engine.gameFieldSize() == 64) {
        // On 64 cells a number is drawn at every call, even in the opening where the cap then
        // makes either result 4, so the opening uses up draws as well.
        depth = std::uniform_real_distribution<double>(0.0, 1.0)(random) < 0.5 ? 5 : 6;
    } else {
        depth = engine.playersAliveCount() < 3 ? 6 : 5;
    }
    if (engine.getMovesListLenght() < 20) depth = std::min(4, depth);
    return depth;
}

// FNV-1a of the moves string: two runs played the same game when it agrees.
std::uint64_t fingerprint(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps a char with its top bit set from being sign-extended and flipping the
        // upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

struct TimedMove {
    double seconds = 0;
    int depth = 0;
    int number = 0;
};

}  // namespace

int runSelfPlay(const BenchGame& game, const SelfPlayOptions& options, std::ostream& out) {
    const std::unique_ptr<GameEngine> engine = game.makeEngine();
    engine->reset();
    if (options.threads > 1) {
        engine->setSearchThreads(std::make_shared<SearchThreads>(options.threads));
    }
    std::mt19937_64 random(options.seed);
    std::vector<TimedMove> moves;
    // A canDemandDraw other than 0 ends the game as well. After a confirmed elimination these
    // tests are asked again before a move is made, and the confirmation does not count towards
    // maxMoves.
    while (static_cast<int>(moves.size()) < options.maxMoves && !engine->isGameEnded() &&
           !engine->is3PositionRepeatsDraw() && engine->canDemandDraw() == 0) {
        if (engine->isCurrentPlayerDeadNeedConfirm()) {
            engine->playerDeadConfirm();
            continue;
        }
        const int depth = strongestDepth(*engine, random);
        engine->setDepth(depth);
        const auto start = std::chrono::steady_clock::now();
        const auto played = engine->makeAIMove();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!played) {
            fmt::print(stderr, "the computer found no move after \"{}\"\n",
                       engine->getMovesListString());
            return 1;
        }
        const int number = static_cast<int>(moves.size()) + 1;
        moves.push_back({seconds, depth, number});
        if (options.verbose) {
            out << fmt::format("{}\t{}\t{}\t{:.3f}\n", number, depth,
                               moveText(ChessMoveInfo(played->move)), seconds);
        }
    }
    // back() and the index in at() below need at least one move.
    if (moves.empty()) {
        out << fmt::format("{} seed {} threads {}: no moves\n", game.name, options.seed,
                           options.threads);
        return 0;
    }
    std::vector<TimedMove> sorted = moves;
    std::sort(sorted.begin(), sorted.end(),
              [](const TimedMove& a, const TimedMove& b) { return a.seconds < b.seconds; });
    // Takes the element at q times the count, rounded down: of 10 moves the median is index 5, the
    // upper of the two middle ones, and p95 is index 9, the slowest.
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))]
            .seconds;
    };
    const TimedMove& worst = sorted.back();
    double total = 0;
    for (const TimedMove& move : moves)
        total += move.seconds;
    out << fmt::format(
        "{} seed {} threads {}: {} moves, median {:.3f} s, p95 {:.3f} s, worst {:.3f} s "
        "(move {}, depth {}), total {:.2f} s, game {:016x}\n",
        game.name, options.seed, options.threads, moves.size(), at(0.5), at(0.95), worst.seconds,
        worst.number, worst.depth, total, fingerprint(engine->getMovesListString()));
    return 0;
}

}  // namespace trivok::bench
