/*
 * Feeds runWorker six lines in one stream, from text that is no JSON to a legal move, and checks
 * the JSON replies by their place in the output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "WorkerBench.hpp"

namespace trivok::bench {
namespace {

using Json = nlohmann::json;

TEST(WorkerBench, AnswersEveryLineWithOneReplyInOrder) {
    std::istringstream in(
        "not json\n"
        "{\"act\":\"hint\",\"id\":1}\n"
        "{\"act\":\"fly\",\"id\":2}\n"
        "{\"act\":\"initGameType\",\"id\":3,\"type\":\"chess2\"}\n"
        "{\"act\":\"makeUserMove\",\"id\":4,\"cellIndexFrom\":52,\"cellIndexTo\":20,"
        "\"transformInto\":0}\n"
        "{\"act\":\"makeUserMove\",\"id\":5,\"cellIndexFrom\":52,\"cellIndexTo\":36,"
        "\"transformInto\":0}\n");
    std::ostringstream out;
    EXPECT_EQ(runWorker(in, out), 0);

    std::vector<Json> replies;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        replies.push_back(Json::parse(line));
    ASSERT_EQ(replies.size(), 6U);
    EXPECT_EQ(replies[0], Json({{"error", "malformed message"}}));
    EXPECT_EQ(replies[1]["cellIndexFrom"], 0);
    EXPECT_EQ(replies[1]["error"], "no engine");
    EXPECT_EQ(replies[2]["error"], "unknown action");
    EXPECT_FALSE(replies[3].contains("error"));
    // Both moves leave cell 52: the refused 52 to 20 must not change the game, or 52 to 36 would
    // not be accepted next.
    EXPECT_EQ(replies[4]["result"], false);
    EXPECT_EQ(replies[5]["result"], true);
    // Starts at 1 because the first line has no id to send back; the others carry their own index
    // as id.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(replies[i]["id"], i) << replies[i];
}

}  // namespace
}  // namespace trivok::bench
