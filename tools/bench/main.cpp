// trivok-bench: the way to drive the rules engines from outside.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "BenchCommands.hpp"
#include "SearchTable.hpp"
#include "SelfPlay.hpp"
#include "WorkerBench.hpp"

namespace {

// Shown as the program's help. It repeats limits and defaults that the code sets (150 positions,
// 300 moves, 1 to 8 threads), so a change there has to be made here too. The raw string ends at
// the first closing parenthesis followed by a double quote, so that pair cannot occur inside the
// text. The cell examples work out like this: e2 is row 6, column 4, so 6 * 8 + 4 = 52; on the
// three-player grid it is row 10, column 4, so 10 * 12 + 4 = 124.
constexpr const char* DESCRIPTION = R"(Drives the Trivok rules engines from the command line.

GAME is "chess2" (classical chess for two) or "trivok" (chess for three). MOVES is a moves
string: entries joined by ";", each the start cell, "-" and the target cell in decimal, with
"-" and the promotion piece's bit (16 knight, 32 bishop, 64 rook, 128 queen) for a
promotion, or "0-0" for a skipped turn. On the 8 by 8 board cell = row * 8 + column, row 0
is rank 8, so e2-e4 is 52-36. The three-player board lies on a 12 by 12 grid: cell = row * 12
+ column, files "abcdefghklmn", rank 12 minus row, so white's e2-e4 is 124-100.

  perft GAME DEPTH [MOVES]
      Prints one line: the number of legal move sequences of DEPTH moves from the position
      that MOVES reaches, a tab, the seconds taken, a tab, sequences per second. It counts
      through the engine's own generation, make, king-safety test and take-back (every ply
      is played, the last one included); a promotion counts four times, once per piece a
      player may choose; a target listed twice counts once; the turn of a player who is out
      passes without counting as a move. With --user it counts through the game-level road
      instead: the legal targets of each cell, the user move and its undo (the last ply is
      counted from the targets). Both roads agree.
  legal GAME
      Reads moves strings on standard input, one a line (an empty line is the start
      position). For each prints one line: the legal moves of the side to move as
      "from-to", promotion pieces left out and duplicates merged, ascending by from and
      then to, joined by ";"; an empty line when there are none or the game is over. A
      moves string that cannot be replayed prints "error: " and the entry that failed, and
      the tool goes on with the next line.
  notation GAME MOVES
      Prints the notation text of each move of MOVES, one a line ("..." for a skipped turn).
  search GAME DEPTH MOVES [--verbose] [--threads N]
      Runs the computer player's search of DEPTH plies from the position that MOVES reaches,
      without an opening book or a stop, and prints one line: the value at its root for the
      side to move (from that side's view), a tab, the chosen move as "from-to" (with
      "-" and the promotion piece for a promotion; "none" when it chose none), a tab, the
      positions visited, a tab, the seconds taken. With --verbose a second line gives the
      number of move records the search drew on. --threads N searches on N threads (1 to 8;
      1 by default): the value and the move stay the same, the positions are those of all
      threads.
  search-table [--from TABLE] [--positions N] [--seed S] [--threads N]
      Prints a table of the search's root value and chosen move (as search prints them) over
      N positions of each game (150 by default) reached by random legal games from the start
      and from the positions of TABLE (a search table: game, depth, value, moves per line),
      each searched at depths 3 and 4, every third also at 5, and every fifth of chess2 and
      every twenty-fifth of trivok at 6. The same seed gives the same positions, and any
      number of threads the same table.
  selfplay GAME [--seed S] [--threads N] [--moves M] [--verbose]
      Plays the computer against itself from the start, without a book, each move at the
      depth the strongest computer searches it to (two players: 5 or 6 plies, drawn from
      the seed; three players: 5 while all are in, then 6; at most 4 up to the 20th move),
      for at most M moves (300 by default), and prints one line: the moves, the median, p95
      and worst seconds of a move, the worst move's number and depth, the seconds of all
      moves and a fingerprint of the game. --verbose first prints each move: its number,
      depth, the move and its seconds. The same seed gives the same game at any number of
      threads (1 to 8; 1 by default).
  worker
      Starts a real AI worker thread and reads its JSON commands on standard input, one a
      line (as {"act":"initGameType","id":1,"type":"chess2"}); sends each to the worker
      through the channels the game uses, waits for its reply and prints it on one line.
      Every line gets exactly one reply, in order: a line that is not a JSON object gets
      {"error":"malformed message"}, an unknown action or a command without a game its
      failure shape with an "error" key, an illegal move "result": false.
  cells
      Prints the neighbour vectors of the three-player board: for each of its 96 cells its
      index, a tab, its name, a tab, and its nine neighbours by name ("-" for none): right,
      bottom right, bottom, bottom left, left, top left, top, top right in the frame of its
      own sector ("top" points to the centre), and the link across the centre.)";

// Prints the message itself, so that main only has to turn null into exit status 2.
const trivok::bench::BenchGame* gameOrNull(const std::string& name) {
    const trivok::bench::BenchGame* game = trivok::bench::findBenchGame(name);
    if (game == nullptr) fmt::print(stderr, "unknown game \"{}\"\n", name);
    return game;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{DESCRIPTION, "trivok-bench"};
    // Exactly one subcommand must be given; main relies on it, since its last line takes whatever
    // is left to be notation.
    app.require_subcommand(1);
    // CLI11 keeps references to these variables and fills them during the parse, so they are
    // declared ahead of the options and outlive it. Several subcommands bind the same variable,
    // which causes no clash because one subcommand runs; an option that is not given leaves the
    // starting value.
    std::string gameName;
    std::string moves;
    int depth = 1;
    bool userRoad = false;

    CLI::App* perft = app.add_subcommand("perft", "Count legal move sequences");
    perft->add_option("GAME", gameName, "chess2 or trivok")->required();
    // Unlike search, which starts at 1, perft accepts a depth of 0.
    perft->add_option("DEPTH", depth, "Moves in each sequence")
        ->required()
        ->check(CLI::Range(0, 12));
    // Not required: when it is left out, moves stays empty and the count begins at the start
    // position.
    perft->add_option("MOVES", moves, "Moves string of the position to count from");
    perft->add_flag("--user", userRoad, "Count through the game-level road");

    CLI::App* legal =
        app.add_subcommand("legal", "List legal moves of moves strings read from stdin");
    legal->add_option("GAME", gameName, "chess2 or trivok")->required();

    CLI::App* notation = app.add_subcommand("notation", "Print the notation of each move");
    notation->add_option("GAME", gameName, "chess2 or trivok")->required();
    notation->add_option("MOVES", moves, "Moves string")->required();

    // Bound by search alone; selfplay writes to the flag in its own options.
    bool verbose = false;
    CLI::App* search = app.add_subcommand("search", "Run the computer player's search");
    search->add_option("GAME", gameName, "chess2 or trivok")->required();
    search->add_option("DEPTH", depth, "Plies of the full-width search")
        ->required()
        ->check(CLI::Range(1, 12));
    search->add_option("MOVES", moves, "Moves string of the position to search")->required();
    search->add_flag("--verbose", verbose, "Also print the move records the search needed");
    // Shared by search and search-table; selfplay keeps its thread count in SelfPlayOptions. The
    // range check refuses a value outside 1 to 8 during the parse, so the commands below do not
    // test it again.
    int threads = 1;
    search->add_option("--threads", threads, "Threads to search on")->check(CLI::Range(1, 8));

    std::string tableFrom;
    int tablePositionsCount = 150;
    std::uint64_t tableSeed = 1;
    CLI::App* table = app.add_subcommand("search-table", "Print a table of search results");
    table->add_option("--from", tableFrom, "Search table whose positions also start games");
    table->add_option("--positions", tablePositionsCount, "Positions of each game")
        ->check(CLI::Range(1, 100000));
    table->add_option("--seed", tableSeed, "Seed of the random games");
    table->add_option("--threads", threads, "Threads to search on")->check(CLI::Range(1, 8));

    // The selfplay options write straight into this struct, so the defaults are those of
    // SelfPlayOptions: seed 1, one thread, 300 moves, not verbose.
    trivok::bench::SelfPlayOptions selfPlay;
    CLI::App* selfplay = app.add_subcommand("selfplay", "Time the computer playing itself");
    selfplay->add_option("GAME", gameName, "chess2 or trivok")->required();
    selfplay->add_option("--seed", selfPlay.seed, "Seed of the depths drawn");
    selfplay->add_option("--threads", selfPlay.threads, "Threads to search on")
        ->check(CLI::Range(1, 8));
    selfplay->add_option("--moves", selfPlay.maxMoves, "Moves played at most")
        ->check(CLI::Range(1, 100000));
    selfplay->add_flag("--verbose", selfPlay.verbose, "Print each move");

    CLI::App* worker = app.add_subcommand("worker", "Drive the AI worker with JSON commands");
    CLI::App* cells = app.add_subcommand("cells", "Print the three-player neighbour vectors");

    // On a bad command line, and for --help, this macro returns from main with CLI11's exit
    // status, so the lines below run only after a complete parse.
    CLI11_PARSE(app, argc, argv);
    // worker, cells and search-table take no GAME, so they are dealt with before the name is
    // looked up; further down their empty name would be refused as unknown.
    if (worker->parsed()) return trivok::bench::runWorker(std::cin, std::cout);
    if (cells->parsed()) return trivok::bench::runCells(std::cout);
    if (table->parsed()) {
        // Slot 0 is chess2 and slot 1 trivok, in the order searchTablePositions takes them.
        // Without --from both stay empty and games begin from the start position alone.
        std::vector<std::string> starts[2];
        if (table->count("--from") > 0) {
            // The table is read once per game, since each call keeps the rows of one game. The
            // first failure ends the command before anything is searched.
            for (int i = 0; i < 2; ++i) {
                std::string error;
                auto read = trivok::bench::readSearchTableStarts(
                    tableFrom, i == 0 ? "chess2" : "trivok", error);
                if (!read) {
                    // error already begins with the path, so a missing table t.tsv prints
                    // "search-table --from t.tsv: no such file".
                    fmt::print(stderr, "search-table --from {}\n", error);
                    return 2;
                }
                starts[i] = std::move(*read);
            }
        }
        // Notes on skipped starts go to stderr, so standard output holds nothing but the table.
        const auto positions = trivok::bench::searchTablePositions(
            starts[0], starts[1], tablePositionsCount, tableSeed, &std::cerr);
        return trivok::bench::runSearchTable(positions, std::cout, threads);
    }
    // The subcommands that remain all require GAME, so gameName has been filled by now.
    const trivok::bench::BenchGame* game = gameOrNull(gameName);
    if (game == nullptr) return 2;
    if (perft->parsed()) return trivok::bench::runPerft(*game, depth, moves, userRoad);
    if (legal->parsed()) return trivok::bench::runLegal(*game, std::cin, std::cout);
    if (selfplay->parsed()) return trivok::bench::runSelfPlay(*game, selfPlay, std::cout);
    if (search->parsed()) {
        return trivok::bench::runSearch(*game, depth, moves, verbose, std::cout, threads);
    }
    // The other subcommands have returned by now, so this one is notation.
    return trivok::bench::runNotation(*game, moves);
}
