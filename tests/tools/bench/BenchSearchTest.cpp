// The search command's line: the root value, the chosen move, the positions and the seconds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchCommands.hpp"
#include "SearchTable.hpp"

namespace trivok::bench {
namespace {

constexpr const char* MIDDLE_GAME =
    "57-42;6-21;51-35;11-27;58-37;2-20;52-44;8-16;61-43;0-8;62-45;21-31;37-28;1-11;60-62;11-28;"
    "45-28;14-22;54-38;31-21;53-37;21-11;44-36;11-28";

TEST(BenchSearch, PrintsValueMovePositionsAndSeconds) {
    std::ostringstream out;
    ASSERT_EQ(runSearch(*findBenchGame("chess2"), 4, MIDDLE_GAME, true, out), 0);
    std::istringstream lines(out.str());
    std::string value, move, positions, seconds, pool;
    std::getline(lines, value, '\t');
    std::getline(lines, move, '\t');
    std::getline(lines, positions, '\t');
    std::getline(lines, seconds);
    std::getline(lines, pool);
    EXPECT_EQ(value, "31");
    EXPECT_EQ(move, "37-28");
    EXPECT_GT(std::stol(positions), 10000);
    EXPECT_GE(std::stod(seconds), 0.0);
    EXPECT_EQ(pool.rfind("move records in the pool: ", 0), 0u) << pool;
}

TEST(BenchSearch, RefusesAMovesStringThatDoesNotReplay) {
    std::ostringstream out;
    EXPECT_EQ(runSearch(*findBenchGame("chess2"), 2, "52-20", false, out), 1);
    EXPECT_TRUE(out.str().empty());
}

// What `search-table --from` makes of its source: a table's positions start games, a finished one
// is skipped with a word, and a source that is no table is an error, never silence or a hang.
TEST(BenchSearchTable, StartsFromATablesPositionsAndSaysWhatItCannotUse) {
    namespace fs = std::filesystem;
    const fs::path scratch =
        fs::temp_directory_path() / ("trivok-search-table-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "a-folder");
    ASSERT_EQ(::mkfifo((scratch / "a-fifo").c_str(), 0600), 0);
    const std::string header = "game\tdepth\tvalue\tmove\tmoves\n";
    constexpr const char* FOOLS_MATE = "53-45;12-28;54-38;3-39";
    struct Case {
        const char* name;
        std::string content;  // written to the file; none for the entries made above
        const char* error;    // part of the error, or none when the source is read
        int starts;           // the chess2 starts read
        const char* skipped;  // part of the message on skipping, or none
    };
    const std::vector<Case> cases = {
        {"table.tsv", header + "chess2\t3\t31\t37-28\t" + MIDDLE_GAME + "\n", nullptr, 1, nullptr},
        {"finished.tsv", header + "chess2\t3\t0\t-\t" + FOOLS_MATE + "\n", nullptr, 1,
         "skipping a finished chess2 game: 53-45;12-28;54-38;3-39"},
        {"missing.tsv", "", "missing.tsv: no such file", 0, nullptr},
        {"a-folder", "", "a-folder: not a regular file", 0, nullptr},
        {"a-fifo", "", "a-fifo: not a regular file", 0, nullptr},
        {"not-a-table.tsv", "some notes\n", "not a search table", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = scratch / c.name;
        if (!c.content.empty()) std::ofstream(path) << c.content;
        std::string error;
        const auto starts = readSearchTableStarts(path.string(), "chess2", error);
        if (c.error) {
            EXPECT_FALSE(starts);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(starts) << error;
        ASSERT_EQ(starts->size(), static_cast<std::size_t>(c.starts));
        std::ostringstream messages;
        const auto positions = searchTablePositions(*starts, {}, 4, 1, &messages);
        EXPECT_EQ(positions.size(), 8u);
        if (c.skipped) {
            EXPECT_NE(messages.str().find(c.skipped), std::string::npos) << messages.str();
        } else {
            EXPECT_EQ(messages.str(), "");
        }
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace trivok::bench
