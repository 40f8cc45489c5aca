#pragma once
// Reads the reference tables of the engine tests (tests/data/perft.tsv, search.tsv): a header
// line, then one row a line of game, depth, a count or value, and a moves string, tab-separated.

#include <cstdint>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace trivok::test {

// Searches to depths 5 and 6 take seconds in an optimised build and minutes under the sanitizers,
// so the reference rows are searched to DEEPEST only.
#if defined(NDEBUG) && !defined(TRIVOK_SANITIZE_ADDRESS) && !defined(TRIVOK_SANITIZE_THREAD)
inline constexpr bool OPTIMISED = true;
#else
inline constexpr bool OPTIMISED = false;
#endif
inline constexpr int DEEPEST = OPTIMISED ? 6 : 4;

struct EngineTableRow {
    int depth = 0;
    // The perft count or the search value.
    std::int64_t number = 0;
    std::string moves;
};

// How a failing parameterised test names its row.
inline void PrintTo(const EngineTableRow& row, std::ostream* out) {
    *out << "depth " << row.depth << " after \"" << row.moves << '"';
}

// The rows of `game` ("chess2" or "trivok") in the table's order.
inline std::vector<EngineTableRow> readEngineTable(const std::string& path,
                                                   const std::string& game) {
    std::ifstream in(path);
    std::vector<EngineTableRow> rows;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string rowGame, depth, number, moves;
        std::getline(fields, rowGame, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, number, '\t');
        std::getline(fields, moves, '\t');
        if (rowGame == game) rows.push_back({std::stoi(depth), std::stoll(number), moves});
    }
    return rows;
}

// The table's distinct positions of `game`, in order: its rows list each one at several depths.
inline std::vector<std::string> readEnginePositions(const std::string& path,
                                                    const std::string& game) {
    std::vector<std::string> positions;
    for (const EngineTableRow& row : readEngineTable(path, game)) {
        if (positions.empty() || positions.back() != row.moves) positions.push_back(row.moves);
    }
    return positions;
}

}  // namespace trivok::test
