/*
 * Pins down text helpers that pad, shorten and fill in placeholders, and then a wrapped integer
 * that must return what was stored. Lengths are counted in letters, so Cyrillic samples stand
 * beside the Latin ones. Results are compared whole, which also fixes what happens to empty input.
 */
#include "framework/utils/StringUtil.hpp"

#include <gtest/gtest.h>

#include "framework/utils/SecureInt.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

TEST(StringUtil, FillsToALength) {
    EXPECT_EQ(StringUtil::prefixToShortString("7", 3), "007");
    EXPECT_EQ(StringUtil::prefixToShortString("1234", 3), "1234");
    // The filler goes in whole until the length is reached, so the result can overshoot: "abx" has
    // 3 letters, "ababx" has 5.
    EXPECT_EQ(StringUtil::prefixToShortString("x", 4, "ab"), "ababx");
    // An empty filler could not lengthen the text, so it comes back unchanged.
    EXPECT_EQ(StringUtil::prefixToShortString("x", 4, ""), "x");
    EXPECT_EQ(StringUtil::prefixToShortStringInt(120, 3), "120");
    EXPECT_EQ(StringUtil::postfixToShortStringInt(5, 3), "500");
    EXPECT_EQ(StringUtil::prefixToShortString("ёж", 3, "-"), "-ёж") << "counts letters, not bytes";
    EXPECT_EQ(StringUtil::fitToMinLength("ab", 4), "ab  ");
    EXPECT_EQ(StringUtil::fitToMinLength("", 4), "");
    EXPECT_EQ(StringUtil::spacesBetweenLetters("абв"), "а б в");
}

TEST(StringUtil, Shortens) {
    // The dots count towards the limit: 7 letters and 3 dots make 10.
    EXPECT_EQ(StringUtil::limitStringLength("abcdefghijkl", 10), "abcdefg...");
    EXPECT_EQ(StringUtil::limitStringLength("abc", 10), "abc");
    EXPECT_EQ(StringUtil::limitStringLength("привет мир!", 8), "приве...");
    std::string long1000;
    // The changing letters would reveal a cut at the wrong place, which a run of one letter would
    // hide.
    for (int i = 0; i < 1000; ++i)
        long1000.push_back(static_cast<char>('a' + i % 26));
    const std::string cut = StringUtil::limitDebugString(long1000, 500);
    EXPECT_EQ(cut, long1000.substr(0, 300) + " ..(600).. " + long1000.substr(900));
    EXPECT_EQ(StringUtil::limitDebugString("short", 500), "short");
}

TEST(StringUtil, SubstitutesInOnePass) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* expected;
    };
    // A placeholder without a value stays as written, and surplus values are ignored. In "{{0}}"
    // only the inner pair is replaced.
    const Case cases[] = {
        {"a{0}b{1}{0}", {"x", "y"}, "axbyx"},
        {"{0} and {1}", {"{1}", "Bob"}, "{1} and Bob"},  // an inserted name is not read again
        {"{1} left", {"x"}, "{1} left"},
        {"{0}{2}", {"a", "b", "c", "surplus"}, "ac"},
        {"{x} {} {{0}}", {"v"}, "{x} {} {v}"},
        {"", {"v"}, ""},
        {"{0}", {}, "{0}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtil::substitute(c.text, std::span<const std::string>(c.values)),
                  c.expected)
            << c.text;
    }
    EXPECT_EQ(StringUtil::substitute("{0}:{1}:{2}", 5, 2.5, true), "5:2.5:true");
    EXPECT_EQ(StringUtil::substituteCustom("{name} has {n}", {{"name", "{n}"}, {"n", "3"}}),
              "{n} has 3");
}

TEST(SecureInt, EveryValueComesBack) {
    VirtualLoop loop(42);
    Loop::installMain(&loop);
    for (const std::int32_t value : {0, 1000, -5, INT32_MAX, INT32_MIN}) {
        SecureInt secure(value);
        EXPECT_EQ(secure.val(), value);
        // Flipping the bits cannot overflow, as negating INT32_MIN would, and it swaps the two
        // extremes.
        secure.val(~value);
        EXPECT_EQ(secure.val(), ~value);
    }
}

}  // namespace
}  // namespace trivok
