/*
 * Checks the tolerant JSON reader: parse() answers with a discarded value where it refuses a text,
 * and the typed readers return the caller's default where a key does not hold the kind asked for.
 * The log output is captured to tell a wrong kind, which is reported, from a null or missing key,
 * which is not.
 */
#include "framework/utils/JsonRead.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/utils/Log.hpp"

namespace trivok {
namespace {

using nlohmann::json;

TEST(JsonRead, ParsesOnlyJsonWithinTheDepthLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The outermost array has the next one as its only element, hence size 1 at the deepest
    // nesting allowed.
    EXPECT_EQ(JsonRead::parse(nested(JsonRead::MAX_DEPTH)).size(), 1U);
    EXPECT_TRUE(JsonRead::parse(nested(JsonRead::MAX_DEPTH + 1)).is_discarded());
    EXPECT_TRUE(JsonRead::parse(nested(100'000)).is_discarded());
    EXPECT_TRUE(JsonRead::parse("{\"a\":").is_discarded());
    // Brackets in texts, escaped quotes included, are no nesting.
    const std::string quoted = R"({"a":"\"[[[[","b":[{"c":"]]]"}]})";
    // The three levels are the outer object, the list "b" and the object inside it. If the escaped
    // quote were taken for the end of the text, the brackets after it would count too.
    EXPECT_EQ(JsonRead::nestingDepth(quoted), 3);
    EXPECT_EQ(JsonRead::parse(quoted)["a"], "\"[[[[");
    EXPECT_EQ(JsonRead::nestingDepth(R"({"a":")" + std::string(1000, '{') + R"("})"), 1);
}

TEST(JsonRead, ReadsAKindOrTheDefaultAndNeverThrows) {
    std::vector<std::string> logged;
    Log::adoptThisThread();
    Log::setDebugOutput([&](std::string_view line) { logged.emplace_back(line); });
    const json record = json::parse(R"({
        "int": 7, "whole": 3.0, "half": 2.5, "huge": 1e308, "big": 18446744073709551615,
        "neg": -4, "text": "soon", "flag": true, "list": [1], "record": {"a": 1}, "null": null})");
    struct Row {
        const char* key;
        std::int64_t integer;
        double number;
        const char* text;
        bool flag;
    };
    // Defaults: -1, -1.5, "none", false.
    const std::vector<Row> rows = {
        {"int", 7, 7, "none", false},
        {"whole", 3, 3, "none", false},
        {"half", -1, 2.5, "none", false},
        {"huge", -1, 1e308, "none", false},
        {"big", -1, 18446744073709551615.0, "none", false},
        {"neg", -4, -4, "none", false},
        {"text", -1, -1.5, "soon", false},
        {"flag", -1, -1.5, "none", true},
        {"list", -1, -1.5, "none", false},
        {"record", -1, -1.5, "none", false},
        {"null", -1, -1.5, "none", false},
        {"missing", -1, -1.5, "none", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(JsonRead::integerAt(record, row.key, -1, "test"), row.integer) << row.key;
        EXPECT_EQ(JsonRead::numberAt(record, row.key, -1.5, "test"), row.number) << row.key;
        EXPECT_EQ(JsonRead::textAt(record, row.key, "none", "test"), row.text) << row.key;
        EXPECT_EQ(JsonRead::flagAt(record, row.key, false, "test"), row.flag) << row.key;
    }
    EXPECT_EQ(JsonRead::integerAt(record, "neg", 0, "test", 0, 10), 0) << "below the range";
    // A value out of range gives the default and is not clamped: 7 with an upper limit of 6 reads
    // as 0, not 6.
    EXPECT_EQ(JsonRead::integerAt(record, "int", 0, "test", 0, 6), 0) << "above the range";
    EXPECT_EQ(JsonRead::integerAt(json::array(), "int", 5, "test"), 5) << "not a record";
    // Counts the log lines that name this key after the label "test", which the readers were given
    // as their last argument.
    const auto warned = [&](const std::string& key) {
        return std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find("test :: " + key + " holds") != std::string::npos;
        });
    };
    // Several readers meet the list, and each may log it, so only the presence of a line is
    // tested.
    EXPECT_GT(warned("list"), 0) << "a wrong kind is logged";
    EXPECT_EQ(warned("null"), 0) << "a null or a missing key is no fault";
    EXPECT_EQ(warned("missing"), 0);
    // The capture refers to the local log list and must not outlive it.
    Log::setDebugOutput(nullptr);
}

}  // namespace
}  // namespace trivok
