/*
 * Builds a repeatable set of positions by playing seeded games, searches each at several depths
 * and writes the results as tab-separated rows. readSearchTableStarts turns an earlier table back
 * into moves strings, searchTablePositions plays on from them with playGame, and runSearchTable
 * replays and searches what comes out. One random generator is shared by all games of a run, so
 * the order and number of draws are part of the result: an added or dropped draw changes the
 * positions that follow.
 */
#include "SearchTable.hpp"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "BenchCommands.hpp"
#include "BenchGames.hpp"
#include "engine/base/SearchThreads.hpp"

namespace trivok::bench {
namespace {

// The longest random stretch played from a start.
constexpr int MAX_RANDOM_PLIES = 40;
// Self-played games open with a few random moves, then follow a shallow search.
constexpr int SELF_PLAY_RANDOM_PLIES = 4;
constexpr int SELF_PLAY_DEPTH = 2;
constexpr int MAX_SELF_PLAY_PLIES = 80;

struct Legal {
    Cell from;
    Cell to;
};

// Unlike legalMovesLine this neither sorts nor merges: a target listed twice stays twice and
// weighs double in the random pick.
std::vector<Legal> legalMoves(GameEngine& engine) {
    std::vector<Legal> moves;
    for (Cell from = 0; from < engine.gameFieldSize(); ++from) {
        const std::optional<std::vector<Cell>> targets = engine.getCellsToMoveTo(from);
        if (!targets) continue;
        for (const Cell to : *targets)
            moves.push_back({from, to});
    }
    return moves;
}

bool isOver(GameEngine& engine) {
    return engine.isGameEnded() || engine.is3PositionRepeatsDraw();
}

// Plays up to `plies` moves (eliminations confirmed), stopping early at the end of the game: random
// legal moves, or with `selfPlay` the shallow search's choice after the first few, whose games
// keep their material and shuffle pieces back and forth as real games do.
std::string playGame(const BenchGame& game, GameEngine& engine, const std::string& start, int plies,
                     bool selfPlay, std::mt19937_64& random) {
    engine.reset();
    engine.applyPosition(start);
    for (int ply = 0; ply < plies && !isOver(engine); ++ply) {
        if (engine.isCurrentPlayerDeadNeedConfirm()) engine.playerDeadConfirm();
        const std::vector<Legal> moves = legalMoves(engine);
        if (moves.empty()) break;
        // The draw is made even when the search then replaces it, so each move takes one number
        // from the generator. The drawn move also stands when the search finds none.
        Legal move = moves[random() % moves.size()];
        if (selfPlay && ply >= SELF_PLAY_RANDOM_PLIES) {
            const SearchOutcome found = game.search(engine, SELF_PLAY_DEPTH);
            if (found.move) move = {found.move->cellFrom, found.move->cellTo};
        }
        engine.makeUserMove(move.from, move.to, ChessCodes::FIGURE_QUEEN, false);
    }
    if (engine.isCurrentPlayerDeadNeedConfirm()) engine.playerDeadConfirm();
    return engine.getMovesListString();
}

// Depths 3 and 4 are fixed, and the index decides the others: index 0 gives 3, 4, 5, 6, while
// index 5 of chess2 gives 3, 4, 6. With 150 positions that makes 30 searches at depth 6 for chess2
// and 6 for trivok.
std::vector<int> depthsOf(const std::string& game, int index) {
    std::vector<int> depths = {3, 4};
    if (index % 3 == 0) depths.push_back(5);
    const int sixEvery = game == "chess2" ? 5 : 25;
    if (index % sixEvery == 0) depths.push_back(6);
    return depths;
}

// Must stay equal to the first line that runSearchTable writes, or readSearchTableStarts would
// refuse a table made by this tool.
constexpr std::string_view TABLE_HEADER = "game\tdepth\tvalue\tmove\tmoves";

}  // namespace

std::optional<std::vector<std::string>> readSearchTableStarts(const std::string& path,
                                                              const std::string& game,
                                                              std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": no such file";
        return std::nullopt;
    }
    // A folder, a FIFO or a device is refused before it is opened: a FIFO would block.
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line != TABLE_HEADER) {
        error = path + ": not a search table (its first line is not \"" +
                std::string(TABLE_HEADER) + "\")";
        return std::nullopt;
    }
    std::vector<std::string> positions;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // Depth, value and move are read only to reach the fifth field. An empty fifth field
        // stands for the start position.
        std::string rowGame, depth, value, move, moves;
        std::getline(fields, rowGame, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, move, '\t');
        std::getline(fields, moves, '\t');
        // runSearchTable writes the depths of one position on neighbouring rows, so comparing with
        // the last one kept is enough to merge them; the empty test guards back().
        if (rowGame == game && (positions.empty() || positions.back() != moves)) {
            positions.push_back(moves);
        }
    }
    return positions;
}

std::vector<SearchTablePosition> searchTablePositions(const std::vector<std::string>& chess2Starts,
                                                      const std::vector<std::string>& trivokStarts,
                                                      int perGame, std::uint64_t seed,
                                                      std::ostream* messages) {
    std::mt19937_64 random(seed);
    std::vector<SearchTablePosition> positions;
    for (const auto& [name, given] : {std::pair{std::string("chess2"), chess2Starts},
                                      std::pair{std::string("trivok"), trivokStarts}}) {
        const BenchGame& game = *findBenchGame(name);
        const std::unique_ptr<GameEngine> engine = game.makeEngine();
        // A start whose game is over would be tried again and again: it never gives a position.
        std::vector<std::string> starts = {""};
        for (const std::string& start : given) {
            engine->reset();
            engine->applyPosition(start);
            if (engine->isCurrentPlayerDeadNeedConfirm()) engine->playerDeadConfirm();
            if (isOver(*engine) || legalMoves(*engine).empty()) {
                if (messages)
                    *messages << "skipping a finished " << name << " game: " << start << "\n";
                continue;
            }
            starts.push_back(start);
        }
        // index grows only when a position is accepted. A game that ran to its end is played again
        // from the same start with new random numbers, so the loop goes on until perGame positions
        // are found.
        for (int index = 0; index < perGame;) {
            const std::string& start = starts[static_cast<std::size_t>(index) % starts.size()];
            // Every other position comes from self-play.
            const bool selfPlay = index % 2 == 1;
            const int longest = selfPlay ? MAX_SELF_PLAY_PLIES : MAX_RANDOM_PLIES;
            // The + 1 puts the longest stretch within reach: 0 to 40 plies for random play, 0 to
            // 80 for self-play. With 0 the start itself becomes the position.
            const int plies = static_cast<int>(random() % static_cast<unsigned>(longest + 1));
            const std::string moves = playGame(game, *engine, start, plies, selfPlay, random);
            if (isOver(*engine) || legalMoves(*engine).empty()) continue;
            positions.push_back({name, moves, depthsOf(name, index)});
            ++index;
        }
    }
    return positions;
}

int runSearchTable(const std::vector<SearchTablePosition>& positions, std::ostream& out,
                   int threads) {
    const auto searchThreads = std::make_shared<SearchThreads>(threads);
    out << "game\tdepth\tvalue\tmove\tmoves\n";
    for (const SearchTablePosition& position : positions) {
        const BenchGame& game = *findBenchGame(position.game);
        const std::unique_ptr<GameEngine> engine = game.makeEngine();
        if (threads > 1) engine->setSearchThreads(searchThreads);
        for (const int depth : position.depths) {
            // Each depth starts from a reset and replayed engine rather than from what the search
            // before it left.
            replayOrError(*engine, position.moves);
            const SearchOutcome outcome = game.search(*engine, depth);
            // Neither time nor node count is written, since these can vary between runs and would
            // spoil a comparison of two tables.
            out << fmt::format("{}\t{}\t{}\t{}\t{}\n", position.game, depth, outcome.value,
                               moveText(outcome.move), position.moves);
        }
    }
    return 0;
}

}  // namespace trivok::bench
