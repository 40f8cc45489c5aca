/*
 * Replays a moves string on an engine made by the chosen BenchGame, then counts paths, searches,
 * or lists moves or notation from there. replayOrError comes first on that road, and its empty
 * text means success: runLegal prints a failure in place of the moves and goes on, while the other
 * commands that replay print it to stderr and answer 1. The clock starts after the replay, so the
 * times cover the count or the search alone. runCells needs no engine and reads the shared board
 * tables.
 */
#include "BenchCommands.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <istream>
#include <ostream>

#include "engine/base/Perft.hpp"
#include "engine/base/SearchThreads.hpp"
#include "engine/trivok/TrivokBoardTables.hpp"
#include "engine/trivok/TrivokNotationHelper.hpp"

namespace trivok::bench {

// The reset lets one engine serve many moves strings in turn. The entry number is shifted to count
// from 1, so a failure of the first entry reads "entry 1".
std::string replayOrError(GameEngine& engine, const std::string& moves) {
    engine.reset();
    const ReplayReport report = engine.replayPosition(moves);
    if (report.ok()) return {};
    return fmt::format("error: entry {} \"{}\" {}", report.failedEntry + 1, report.failedText,
                       report.wasMalformed ? "is malformed" : "is not a legal move there");
}

std::string legalMovesLine(GameEngine& engine) {
    if (engine.isGameEnded()) return {};
    std::vector<std::pair<Cell, Cell>> moves;
    for (Cell from = 0; from < engine.gameFieldSize(); ++from) {
        const std::optional<std::vector<Cell>> targets = engine.getCellsToMoveTo(from);
        if (!targets) continue;
        for (const Cell to : *targets) {
            moves.emplace_back(from, to);
        }
    }
    // std::unique merges only neighbours, so the sort must come first. Pairs compare as numbers,
    // from before to: 9-17 precedes 10-18, which text order would reverse.
    std::sort(moves.begin(), moves.end());
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    std::string line;
    for (const auto& [from, to] : moves) {
        line += fmt::format("{}{}-{}", line.empty() ? "" : ";", from, to);
    }
    return line;
}

int runPerft(const BenchGame& game, int depth, const std::string& moves, bool userRoad) {
    const std::unique_ptr<GameEngine> engine = game.makeEngine();
    if (const std::string error = replayOrError(*engine, moves); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t paths =
        userRoad ? countUserMovePaths(*engine, depth) : game.countEnginePaths(*engine, depth);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A count too quick for the clock to measure would otherwise divide by zero.
    const double perSecond = seconds > 0 ? static_cast<double>(paths) / seconds : 0.0;
    fmt::print("{}\t{:.3f}\t{:.0f}\n", paths, seconds, perSecond);
    return 0;
}

std::string moveText(const std::optional<ChessMoveInfo>& move) {
    if (!move) return "none";
    std::string text = fmt::format("{}-{}", move->cellFrom, move->cellTo);
    if (move->isPawnTransorm) text += fmt::format("-{}", move->pawnTransormFigure);
    return text;
}

int runSearch(const BenchGame& game, int depth, const std::string& moves, bool verbose,
              std::ostream& out, int threads) {
    // A game without a search function answers 2 before an engine is made; a moves string that
    // fails to replay answers 1.
    if (!game.search) {
        fmt::print(stderr, "no computer player for \"{}\" yet\n", game.name);
        return 2;
    }
    // Built empty before any engine sizes it, the pool's total is what the search needed.
    ChessMoveInfo::reset(0);
    const std::unique_ptr<GameEngine> engine = game.makeEngine();
    if (const std::string error = replayOrError(*engine, moves); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    if (threads > 1) engine->setSearchThreads(std::make_shared<SearchThreads>(threads));
    const auto start = std::chrono::steady_clock::now();
    const SearchOutcome outcome = game.search(*engine, depth);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out << fmt::format("{}\t{}\t{}\t{:.3f}\n", outcome.value, moveText(outcome.move), outcome.nodes,
                       seconds);
    if (verbose) {
        out << fmt::format("move records in the pool: {}\n", ChessMoveInfo::getPullTotalCount());
    }
    return 0;
}

// Errors go to the same stream as the moves, and a position without moves gives an empty line, so
// output line n belongs to input line n.
int runLegal(const BenchGame& game, std::istream& in, std::ostream& out) {
    const std::unique_ptr<GameEngine> engine = game.makeEngine();
    for (std::string line; std::getline(in, line);) {
        const std::string error = replayOrError(*engine, line);
        out << (error.empty() ? legalMovesLine(*engine) : error) << '\n';
    }
    return 0;
}

int runNotation(const BenchGame& game, const std::string& moves) {
    const std::unique_ptr<GameEngine> engine = game.makeEngine();
    if (const std::string error = replayOrError(*engine, moves); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        return 1;
    }
    for (const std::string& text : engine->getNotationMovesList()) {
        fmt::print("{}\n", text);
    }
    return 0;
}

int runCells(std::ostream& out) {
    const TrivokCellsMap& map = TrivokBoardTables::instance().cellsMap();
    for (Cell cell = 0; cell < TrivokCellsMap::GRID_SIZE; ++cell) {
        // The grid has more cells than the board; a cell without a vector is off the board and
        // gets no line.
        const TrivokCellsMap::Vector* vector = map.getNeighborsVector(cell);
        if (vector == nullptr) continue;
        std::string line = fmt::format("{}\t{}\t", cell, TrivokNotationHelper::cellName(cell));
        for (std::size_t slot = 0; slot < vector->size(); ++slot) {
            const Cell next = (*vector)[slot];
            // A negative neighbour prints "-" rather than being left out, so a name's place in the
            // line still tells its direction.
            line += (slot > 0 ? " " : "") + (next < 0 ? "-" : TrivokNotationHelper::cellName(next));
        }
        out << line << '\n';
    }
    return 0;
}

}  // namespace trivok::bench
