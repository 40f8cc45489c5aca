// The computer players on several threads give the single thread's answers: every row of the
// reference search table and of the table of choices recorded from the single-threaded search,
// at 1, 2 and 8 threads; and a stop ends every thread's search with no move played.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/EngineTables.hpp"
#include "engine/base/ParallelRoot.hpp"
#include "engine/base/SearchThreads.hpp"
#include "engine/chess2/Chess2Engine.hpp"
#include "engine/chess2/Chess2Search.hpp"
#include "engine/trivok/TrivokEngine.hpp"
#include "engine/trivok/TrivokSearch.hpp"

namespace trivok {
namespace {

using test::DEEPEST;

struct ChoiceRow {
    std::string game;
    int depth = 0;
    int value = 0;
    std::string move;
    std::string moves;
};

// tests/data/search-choices.tsv (or another table of its form): game, depth, value, chosen move,
// moves string.
std::vector<ChoiceRow> readChoices(const char* path = TRIVOK_TEST_DATA "/search-choices.tsv") {
    std::ifstream in(path);
    std::vector<ChoiceRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ChoiceRow row;
        std::string depth, value;
        std::getline(fields, row.game, '\t');
        std::getline(fields, depth, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, row.move, '\t');
        std::getline(fields, row.moves, '\t');
        row.depth = std::stoi(depth);
        row.value = std::stoi(value);
        rows.push_back(row);
    }
    return rows;
}

std::string moveText(const ChessMoveInfo* move) {
    if (move == nullptr) return "none";
    std::string text = std::to_string(move->cellFrom) + "-" + std::to_string(move->cellTo);
    if (move->isPawnTransorm) text += "-" + std::to_string(move->pawnTransormFigure);
    return text;
}

struct Answer {
    int value = 0;
    std::string move;
    bool operator==(const Answer&) const = default;
};

// Both games' engines, searching on one set of threads.
class Searcher {
  public:
    explicit Searcher(int threads) : _threads(std::make_shared<SearchThreads>(threads)) {
        _chess2.setSearchThreads(_threads);
        _trivok.setSearchThreads(_threads);
    }

    Answer search(const std::string& game, int depth, const std::string& moves) {
        GameEngine& engine = game == "chess2" ? static_cast<GameEngine&>(_chess2) : _trivok;
        engine.reset();
        engine.applyPosition(moves);
        const std::string before = engine.getMovesListString();
        const std::vector<CellCode> board = engine.field();
        Answer answer;
        if (game == "chess2") {
            const Chess2Search::Result found = Chess2Search(_chess2).run(depth);
            answer = {found.value, moveText(found.move)};
        } else {
            const TrivokSearch::Result found = TrivokSearch(_trivok).run(depth);
            answer = {found.value, moveText(found.move)};
        }
        EXPECT_EQ(engine.field(), board);
        EXPECT_EQ(engine.getMovesListString(), before);
        EXPECT_EQ(_threads->busyHelpers(), 0);
        return answer;
    }

  private:
    std::shared_ptr<SearchThreads> _threads;
    Chess2Engine _chess2{nullptr, EngineParams{0}};
    TrivokEngine _trivok{nullptr, EngineParams{0}};
};

// The table of choices is searched in parts that run side by side: every PARTS-th row, from the
// part's own first.
constexpr int PARTS = 4;

class SameChoices : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(SameChoices, AsTheSingleThreadRecordedThem) {
    const auto [threads, part] = GetParam();
    Searcher searcher(threads);
    int tested = 0;
    const std::vector<ChoiceRow> rows = readChoices();
    for (std::size_t i = static_cast<std::size_t>(part); i < rows.size(); i += PARTS) {
        const ChoiceRow& row = rows[i];
        if (row.depth > DEEPEST) continue;
        SCOPED_TRACE(row.game + " depth " + std::to_string(row.depth) + " after " + row.moves);
        EXPECT_EQ(searcher.search(row.game, row.depth, row.moves), (Answer{row.value, row.move}));
        ++tested;
    }
    EXPECT_GT(tested, 500 / PARTS);
}

INSTANTIATE_TEST_SUITE_P(Threads, SameChoices,
                         ::testing::Combine(::testing::Values(1, 2, 8), ::testing::Range(0, PARTS)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& entry) {
                             return std::to_string(std::get<0>(entry.param)) + "_threads_part_" +
                                    std::to_string(std::get<1>(entry.param));
                         });

// Positions of self-play games where both sides shuffle pieces to and fro, so that repetitions end
// nodes all over the tree, with the answers of the single thread's search in generation order:
// every reordering of the tree must keep them.
class RepetitionChoices : public ::testing::TestWithParam<int> {};

TEST_P(RepetitionChoices, AsTheSearchInGenerationOrderGaveThem) {
    Searcher searcher(GetParam());
    int tested = 0;
    for (const ChoiceRow& row : readChoices(TRIVOK_TEST_DATA "/search-repetitions.tsv")) {
        // The rows are five plies or more, where the tree is reordered; an unoptimised build
        // searches those at five.
        if (row.depth > std::max(DEEPEST, 5)) continue;
        SCOPED_TRACE(row.game + " depth " + std::to_string(row.depth) + " after " + row.moves);
        EXPECT_EQ(searcher.search(row.game, row.depth, row.moves), (Answer{row.value, row.move}));
        ++tested;
    }
    EXPECT_GT(tested, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, RepetitionChoices, ::testing::Values(1, 2, 8),
                         [](const ::testing::TestParamInfo<int>& entry) {
                             return std::to_string(entry.param) + "_threads";
                         });

class SameAnswers : public ::testing::TestWithParam<int> {};

// The single thread's answers to the reference table's rows, in its order: the table pins the
// values only.
const std::vector<Answer>& singleThreadAnswers() {
    static const std::vector<Answer> answers = [] {
        Searcher single(1);
        std::vector<Answer> found;
        for (const std::string game : {"chess2", "trivok"}) {
            for (const test::EngineTableRow& row :
                 test::readEngineTable(TRIVOK_TEST_DATA "/search.tsv", game)) {
                if (row.depth <= DEEPEST)
                    found.push_back(single.search(game, row.depth, row.moves));
            }
        }
        return found;
    }();
    return answers;
}

TEST_P(SameAnswers, AsTheReferenceTableAndTheSingleThread) {
    const std::vector<Answer>& single = singleThreadAnswers();
    Searcher searcher(GetParam());
    std::size_t index = 0;
    for (const std::string game : {"chess2", "trivok"}) {
        for (const test::EngineTableRow& row :
             test::readEngineTable(TRIVOK_TEST_DATA "/search.tsv", game)) {
            if (row.depth > DEEPEST) continue;
            SCOPED_TRACE(game + " depth " + std::to_string(row.depth) + " after " + row.moves);
            const Answer answer =
                GetParam() == 1 ? single.at(index) : searcher.search(game, row.depth, row.moves);
            EXPECT_EQ(answer.value, row.number);
            EXPECT_EQ(answer, single.at(index));
            ++index;
        }
    }
    EXPECT_EQ(index, single.size());
}

INSTANTIATE_TEST_SUITE_P(Threads, SameAnswers, ::testing::Values(1, 2, 8));

// A node below the root shared over the threads: its first move alone, then the others; a move
// that reaches the node's beta ends it while an earlier one still searches, and that one is
// abandoned.
TEST(ParallelRootNode, SearchesItsFirstMoveAloneAndCutsOffAtItsBeta) {
    SearchThreads threads(4);
    std::vector<std::function<bool()>> stops(4);
    std::atomic<bool> firstDone = false;
    std::atomic<bool> startedBeforeFirst = false;
    std::atomic<bool> slowAbandoned = false;
    const auto prepare = [&](int slot, std::function<bool()> stop) {
        stops[static_cast<std::size_t>(slot)] = std::move(stop);
        return true;
    };
    const auto searchMove = [&](int slot, int index, int) {
        ParallelRoot::MoveResult result;
        if (index == 0) {
            // Gives the other slots a while to start a move they should not.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            while (!startedBeforeFirst && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            result.value = 10;
            firstDone = true;
            return result;
        }
        if (!firstDone) startedBeforeFirst = true;
        if (index == 1) {
            // Searches until it is told to stop; the deadline only keeps a fault from hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!stops[static_cast<std::size_t>(slot)]()) {
                if (std::chrono::steady_clock::now() > deadline) return result;
                std::this_thread::yield();
            }
            slowAbandoned = true;
            result.stopped = true;
            return result;
        }
        result.value = index == 2 ? 60 : 0;
        return result;
    };
    const std::vector<std::optional<int>> fixed(4);
    ParallelRoot::Node node;
    node.beta = 50;
    node.firstAlone = true;
    const auto outcome =
        ParallelRoot::search(threads, fixed, -100, nullptr, prepare, searchMove, node);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->stopped);
    EXPECT_EQ(outcome->value, 60);
    EXPECT_EQ(outcome->chosen, 2);
    EXPECT_FALSE(startedBeforeFirst);
    EXPECT_TRUE(slowAbandoned);
    EXPECT_EQ(threads.busyHelpers(), 0);
}

// The slowest reference position: three players, all in.
std::string slowestTrivokPosition() {
    return test::readEnginePositions(TRIVOK_TEST_DATA "/search.tsv", "trivok").at(0);
}

TEST(ParallelSearchStop, EndsEveryThreadWithNoMovePlayed) {
    const auto threads = std::make_shared<SearchThreads>(8);
    TrivokEngine engine{nullptr, EngineParams{0}};
    engine.reset();
    engine.applyPosition(slowestTrivokPosition());
    engine.setSearchThreads(threads);
    std::atomic<int> asked = 0;
    // Asked from the search's own thread only, every 10000 of its positions.
    engine.funcCheckStopAI = [&asked] { return ++asked >= 1; };
    engine.setDepth(6);
    const std::string before = engine.getMovesListString();

    EXPECT_FALSE(engine.makeAIMove());
    EXPECT_EQ(engine.getMovesListString(), before);
    EXPECT_EQ(threads->busyHelpers(), 0);
    EXPECT_GE(asked.load(), 1);

    // The stopped search's positions, all threads together, are a sliver of the whole search's
    // (some 3 million at one thread): each helper saw the stop within its next 10000.
    const TrivokSearch::Result stopped = TrivokSearch(engine).run(6);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_LT(stopped.nodes, 300'000);
    EXPECT_EQ(threads->busyHelpers(), 0);
}

TEST(ParallelSearchStop, LeavesTheNextSearchWhole) {
    const auto threads = std::make_shared<SearchThreads>(8);
    TrivokEngine engine{nullptr, EngineParams{0}};
    const test::EngineTableRow row =
        test::readEngineTable(TRIVOK_TEST_DATA "/search.tsv", "trivok").at(1);
    engine.reset();
    engine.applyPosition(row.moves);
    engine.setSearchThreads(threads);
    bool stop = true;
    engine.funcCheckStopAI = [&stop] { return stop; };
    TrivokSearch(engine).run(row.depth);
    stop = false;
    const TrivokSearch::Result found = TrivokSearch(engine).run(row.depth);
    EXPECT_FALSE(found.stopped);
    EXPECT_EQ(found.value, row.number);
}

}  // namespace
}  // namespace trivok
