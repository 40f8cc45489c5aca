/*
 * Hands JSON text straight to ApplicationWorker::handle on the test's own thread and checks the
 * JSON it returns. The fixture's send() numbers each command and checks that the reply echoes its
 * act and id, so tests look only at the remaining keys. One worker serves a whole test, and its
 * engine and moves carry over from command to command, which makes the order of commands part of
 * each test. Text that cannot pass as a command goes to handle() directly, because send() needs an
 * object to number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "bridge/worker/ApplicationWorker.hpp"
#include "bridge/worker/EmbeddedBooks.hpp"

namespace trivok {
namespace {

using Json = nlohmann::json;

class WorkerProtocol : public ::testing::Test {
  protected:
    // Declared before the worker, which is given its address and so must not outlive it.
    std::atomic<int> stopAI = 0;
    ApplicationWorker worker{&stopAI, 1};
    int nextId = 0;

    // Takes the command by value, so the id goes into a copy. Ids start at 1 in each test, as the
    // fixture is built anew.
    Json send(Json command) {
        command["id"] = ++nextId;
        const Json reply = Json::parse(worker.handle(command.dump()));
        // value() with a default lets a missing key show up as a failed comparison instead of an
        // exception.
        EXPECT_EQ(reply.value("act", ""), command.value("act", "")) << reply;
        EXPECT_EQ(reply.value("id", -1), nextId) << reply;
        return reply;
    }
};

// A command, the keys its reply must hold besides the echo of act and id, and when given the
// moves the worker's engine holds after it.
struct Row {
    const char* command;
    // A subset: further keys in the reply are accepted, except an unexpected "error".
    const char* expected;
    // Null means the moves are not checked, while an empty string demands that the engine holds
    // none.
    const char* moves = nullptr;
};

TEST_F(WorkerProtocol, AnswersEveryCommandWithItsShape) {
    // The rows form one script, so inserting or moving one changes what later rows start from.
    // Cells count from 0 at a8, row by row, so 53-45;12-28;54-38;3-39 is f3 e5 g4 Qh4, the
    // shortest mate, which leaves white without a move.
    const std::vector<Row> rows = {
        // Before any game: the failure shape of each action.
        {R"({"act":"hint"})", R"({"cellIndexFrom":0,"cellIndexTo":0,"error":"no engine"})"},
        {R"({"act":"makeAIMove","depth":3})", R"({"fail":1,"error":"no engine"})"},
        {R"({"act":"makeUserMove","cellIndexFrom":52,"cellIndexTo":36,"transformInto":0})",
         R"({"result":false,"error":"no engine"})"},
        {R"({"act":"undoMove","undoCount":1})", R"({"error":"no engine"})"},
        {R"({"act":"dance"})", R"({"error":"unknown action"})"},
        {R"({"act":"clearGameSession"})", R"({})"},
        // Only the two forms' names make an engine.
        {R"({"act":"initGameType","type":"chess3"})", R"({"error":"unknown game type"})"},
        {R"({"act":"initGameType","type":""})", R"({"error":"unknown game type"})"},
        {R"({"act":"initGameType","type":"CHESS2"})", R"({"error":"unknown game type"})"},
        {R"({"act":"hint"})", R"({"cellIndexFrom":0,"cellIndexTo":0,"error":"no engine"})"},
        // A game of chess for two. A moves string that cannot be replayed names its entry.
        {R"({"act":"initGameType","type":"chess2"})", R"({})"},
        {R"({"act":"initGameSession","movesMade":"52-36;52-36"})",
         R"({"error":"entry 2 \"52-36\" is not a legal move there"})", ""},
        {R"({"act":"applyPosition","position":"52-36;12-28"})", R"({})", "52-36;12-28"},
        // A refused position leaves the engine where it was; no moves is the start.
        {R"({"act":"initGameSession","movesMade":"52-36;garbage;12-28;62-45"})",
         R"({"error":"entry 2 \"garbage\" is malformed"})", "52-36;12-28"},
        {R"({"act":"applyPosition","position":"52-36;1x-18"})",
         R"({"error":"entry 2 \"1x-18\" is malformed"})", "52-36;12-28"},
        {R"({"act":"initGameSession","movesMade":""})", R"({})", ""},
        {R"({"act":"applyPosition","position":"51-35"})", R"({})", "51-35"},
        {R"({"act":"initGameSession","movesMade":null})", R"({})", ""},
        {R"({"act":"resetGameSession"})", R"({})"},
        {R"({"act":"initGameSession","movesMade":null})", R"({})"},
        {R"({"act":"makeUserMove","cellIndexFrom":52,"cellIndexTo":20,"transformInto":0})",
         R"({"result":false})"},
        {R"({"act":"makeUserMove","cellIndexFrom":-1,"cellIndexTo":4000,"transformInto":0})",
         R"({"result":false,"error":"bad move fields"})"},
        {R"({"act":"makeUserMove","cellIndexFrom":52,"cellIndexTo":36,"transformInto":0})",
         R"({"result":true})"},
        {R"({"act":"makeAIMove","depth":99})", R"({"fail":1,"error":"bad field depth"})"},
        {R"({"act":"playerTimeOut","color":4})", R"({"error":"bad field color"})"},
        {R"({"act":"undoMove","undoCount":1})", R"({})"},
        {R"({"act":"applyPosition","position":"53-45;12-28;54-38;3-39"})", R"({})"},
        // Mate: nothing to play, nothing to hint.
        {R"({"act":"makeAIMove","depth":2})", R"({"fail":1})"},
        {R"({"act":"hint"})", R"({"cellIndexFrom":0,"cellIndexTo":0})"},
        {R"({"act":"resetGameSession"})", R"({})"},
        {R"({"act":"playerTimeOut","color":-1})", R"({})"},
    };
    for (const Row& row : rows) {
        const Json reply = send(Json::parse(row.command));
        const Json expected = Json::parse(row.expected);
        for (const auto& [key, value] : expected.items()) {
            // A missing key reads as null, which differs from the expected values listed, so
            // absence fails too.
            EXPECT_EQ(reply.value(key, Json()), value) << row.command << " -> " << reply;
        }
        if (!expected.contains("error")) {
            EXPECT_FALSE(reply.contains("error")) << reply;
        }
        if (row.moves) {
            // Dereferences the engine, so `moves` may be given only in rows that come after a
            // successful initGameType.
            EXPECT_EQ(worker.engine()->getMovesListString(), row.moves) << row.command;
        }
    }
    EXPECT_TRUE(worker.engine()->isGameEnded());  // white, to move, lost on time
    // The reset before the time-out emptied the list, and losing on time adds no entry.
    EXPECT_EQ(worker.engine()->getMovesListString(), "");
}

TEST_F(WorkerProtocol, AMessageThatIsNoObjectGetsAnErrorWithoutId) {
    // The array and the number are valid JSON but not objects; the other two do not parse at all.
    for (const char* text : {"not json", "[1,2]", "17", ""}) {
        const Json reply = Json::parse(worker.handle(text));
        // Compares the whole reply, so an added id or act would fail as well.
        EXPECT_EQ(reply, Json({{"error", "malformed message"}})) << text;
    }
    // An object without an act is still an error, but its id can be read and is echoed.
    const Json reply = Json::parse(worker.handle(R"({"id":4})"));
    EXPECT_EQ(reply.value("id", 0), 4);
    EXPECT_TRUE(reply.contains("error"));
}

TEST_F(WorkerProtocol, ALineNestedTooDeepIsMalformedAndTheWorkerGoesOn) {
    constexpr int DEPTH = 100'000;
    // The brackets balance, so depth is the only thing wrong with this line. Its id 9 is not
    // echoed, because the line is refused as a whole.
    const std::string deep =
        R"({"act":"hint","id":9,"x":)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + "}";
    EXPECT_EQ(Json::parse(worker.handle(deep)), Json({{"error", "malformed message"}}));
    // Brackets inside a text are no nesting.
    const Json quoted = send({{"act", "initGameType"}, {"type", std::string(DEPTH, '[')}});
    EXPECT_EQ(quoted.value("error", ""), "unknown game type");
    // A normal game still starts and takes a move after the refused lines.
    EXPECT_FALSE(send({{"act", "initGameType"}, {"type", "chess2"}}).contains("error"));
    EXPECT_TRUE(send({{"act", "makeUserMove"},
                      {"cellIndexFrom", 52},
                      {"cellIndexTo", 36},
                      {"transformInto", 0}})
                    .value("result", false));
}

TEST_F(WorkerProtocol, OpensEachFormFromItsOwnBook) {
    // The width is the number of digits of one move, half for each cell: two digits a cell in
    // chess2, three in trivok, whose board has 144 cells.
    for (const auto& [type, width] : {std::pair{"chess2", 4}, std::pair{"trivok", 6}}) {
        std::set<std::pair<int, int>> firstMoves;
        const std::string_view book = embeddedBook(type);
        // Visits the start of each book line and reads only its first move. A set suits this,
        // since many lines may share an opening.
        for (std::size_t at = 0; at + width <= book.size(); at = book.find('\n', at) + 1) {
            firstMoves.insert({std::stoi(std::string(book.substr(at, width / 2))),
                               std::stoi(std::string(book.substr(at + width / 2, width / 2)))});
            // Must come before the loop's step: after the last newline find() gives npos, and npos
            // + 1 wraps to 0, which would start the book again.
            if (book.find('\n', at) == std::string_view::npos) break;
        }
        send({{"act", "initGameType"}, {"type", type}});
        const Json reply = send({{"act", "makeAIMove"}, {"depth", 1}});
        // A failed reply has no cells and reads as -1, -1, which no book line can contain.
        EXPECT_TRUE(
            firstMoves.contains({reply.value("cellIndexFrom", -1), reply.value("cellIndexTo", -1)}))
            << reply;
        EXPECT_EQ(worker.engine()->getMovesListLenght(), 1);
    }
}

}  // namespace
}  // namespace trivok
