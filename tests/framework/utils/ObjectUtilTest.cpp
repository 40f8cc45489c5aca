/*
 * Exercises helpers that treat JSON values as loosely typed records and lists, then the ones for
 * plain vectors and a small hash. Much of it pins down when the number 5 and the text "5" count as
 * equal, and what null or a missing entry yields. Several tests change one record or list step by
 * step, so the order of their calls matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/mobile/utils/Hash.hpp"
#include "framework/utils/ArrayUtil.hpp"
#include "framework/utils/Log.hpp"
#include "framework/utils/ObjectUtil.hpp"

namespace trivok {
namespace {

using nlohmann::json;

// Its bare name is the expected result below, without the namespace around it.
struct DialogEndGame {};

TEST(ObjectUtil, RecordsAndTheirFields) {
    for (const json& value : {json(), json(""), json::array(), json::object()}) {
        EXPECT_TRUE(ObjectUtil::empty(value)) << value;
    }
    // Zero, false and a blank are values, not emptiness; json{0} is a list holding one zero.
    for (const json& value : {json(0), json(10), json(false), json(" "), json{0}}) {
        EXPECT_FALSE(ObjectUtil::empty(value)) << value;
    }
    json record = {{"a", 5}, {"b", "5"}, {"c", 6}};
    ObjectUtil::deleteByValue(record, 5);
    EXPECT_EQ(record, (json{{"b", "5"}, {"c", 6}})) << "strict: the text stays";
    // With false the comparison is loose, so the text "5" now matches the number 5.
    ObjectUtil::deleteByValue(record, 5, false);
    EXPECT_EQ(record, (json{{"c", 6}}));
    // The record has no such list yet, so the first push creates it. After the removal no 1 may be
    // left, not even from the repeated push.
    ObjectUtil::pushToPropertyArray(record, "list", 1);
    ObjectUtil::pushToPropertyArray(record, "list", 1, true);
    ObjectUtil::pushToPropertyArray(record, "list", 2);
    ObjectUtil::removeFromPropertyArray(record, "list", 1);
    EXPECT_EQ(record["list"], (json{2}));
    EXPECT_EQ(ObjectUtil::treatClassName(DialogEndGame{}), "DialogEndGame");
    EXPECT_EQ(ObjectUtil::treatClassName("text"), "text");
}

TEST(ObjectUtil, StringifyShortensAndSurvivesBadText) {
    std::vector<std::string> lines;
    Log::adoptThisThread();
    Log::setDebugOutput([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(ObjectUtil::stringify(json{{"a", 1}}), R"({"a":1})");
    // The byte 0xFF is not valid UTF-8. The text still comes back, with U+FFFD in its place, and
    // the failure is logged once.
    EXPECT_EQ(ObjectUtil::stringify(json("bad \xff")), "\"bad \xEF\xBF\xBD\"");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("Error while stringifying json"));
    // The quotes make 1002 characters. The first 300 and last 100 stay, joined by the 11
    // characters of " ..(602).. ".
    EXPECT_EQ(ObjectUtil::stringify(json(std::string(1000, 'x')), 500).size(), 300U + 11 + 100);
    Log::setDebugOutput(nullptr);
}

TEST(ArrayUtil, ListsOfRecords) {
    const json slots = {"a", nullptr, "b", nullptr};
    // Indexes 1 and 3 are equally near to 2, and the later one is the answer.
    EXPECT_EQ(ArrayUtil::getNearestNullIndex(slots, 2), 3);
    EXPECT_EQ(ArrayUtil::getNearestNullIndex(slots, 0), 1);
    EXPECT_EQ(ArrayUtil::getNearestNullIndex(json{"a", "b"}, 0), 2) << "past the end is empty";
    EXPECT_EQ(ArrayUtil::getNearestNullIndex(slots, 9), 9);
    EXPECT_EQ(ArrayUtil::getNearestNullIndex(json(), 0), -1);
    EXPECT_EQ(ArrayUtil::nonNullCount(slots), 2);
    EXPECT_EQ(ArrayUtil::skipNulls(slots), (json{"a", "b"}));

    json items = {{{"id", 1}, {"n", "first"}}, nullptr, {{"id", "1"}, {"n", "second"}}};
    EXPECT_EQ(ArrayUtil::getSubArrayByProperty(items, "n"), (json{"first", nullptr, "second"}));
    EXPECT_EQ(ArrayUtil::getItemByProperty(items, "id", 1)["n"], "first");
    // Both records match loosely, as 1 equals "1"; the last one is taken, so the search runs from
    // the end.
    EXPECT_EQ(ArrayUtil::removeItemByProperty(items, "id", 1)["n"], "second");
    EXPECT_EQ(items.size(), 2U);
    // Strict now: the remaining id is the number 1, so the text finds nothing and null comes back.
    EXPECT_TRUE(ArrayUtil::removeItemByProperty(items, "id", "1", true).is_null());
}

TEST(ArrayUtil, ShuffleKeepsTheItems) {
    Random random(11);
    std::vector<int> colors{1, 2, 4};
    ArrayUtil::shuffled(colors, random, 3);
    std::vector<int> sorted = colors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 4}));
    std::vector<int> none;
    ArrayUtil::shuffled(none, random, 3);
    EXPECT_EQ(ArrayUtil::removeItem(colors, 9), -1);
    ArrayUtil::pushUnique(colors, 1);
    EXPECT_EQ(colors.size(), 3U);
    Hash<std::string, int> friends;
    friends["anna"] = 1;
    friends["boris"] = 2;
    EXPECT_EQ(friends.length(), 2U);
    EXPECT_EQ(friends.getValues().size(), 2U);
}

}  // namespace
}  // namespace trivok
