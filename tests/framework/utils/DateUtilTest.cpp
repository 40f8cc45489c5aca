/*
 * Pins the text forms of durations and of the time of day, first for given moments and then for
 * the current time taken from the installed virtual loop.
 */
#include "framework/utils/DateUtil.hpp"

#include <gtest/gtest.h>

#include "platform/loop/Loop.hpp"

namespace trivok {
namespace {

TEST(DateUtil, DurationTexts) {
    // Hours appear only from 3600 seconds on and are not padded, while minutes and seconds are:
    // 307 is 5 * 60 + 7, so "05:07". A negative duration reads as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},          {59, "00:59"},     {60, "01:00"},     {307, "05:07"},
        {3599, "59:59"},       {3600, "1:00:00"}, {3661, "1:01:01"}, {36000, "10:00:00"},
        {360000, "100:00:00"}, {-5, "00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(DateUtil::getTimeStringHMSBySeconds(seconds), text) << seconds;
    }
}

TEST(DateUtil, TimeOfDayIsLocalAndZeroPadded) {
    constexpr std::int64_t kMidnight = 1'767'225'600'000;  // a UTC midnight
    const std::int64_t at090503 = kMidnight + ((9 * 60 + 5) * 60 + 3) * 1000;
    struct Case {
        std::int64_t utc;
        int offset;
        const char* full;
    };
    // The offset is in minutes east of UTC, so 180 moves 09:05:03 to 12:05:03. Milliseconds are
    // padded to three digits, or 7 and 70 would look alike.
    const Case cases[] = {
        {at090503 + 7, 0, "09:05:03.007"},
        {at090503 + 70, 0, "09:05:03.070"},
        {at090503, 180, "12:05:03.000"},         // three hours east
        {kMidnight + 999, -60, "23:00:00.999"},  // the day before, west of UTC
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateUtil::fullTimeString(c.utc, c.offset), c.full);
        EXPECT_EQ(DateUtil::timeString(c.utc, c.offset), std::string(c.full).substr(0, 8));
    }
    VirtualLoop loop(1, at090503 + 7, 0);
    Loop::installMain(&loop);
    EXPECT_EQ(DateUtil::getCurrentFullTimeString(), "09:05:03.007");
    // One second carries 09:05:03.007 to 09:05:04.007, and the short form drops the fraction.
    loop.advance(1000);
    EXPECT_EQ(DateUtil::getCurrentTimeString(), "09:05:04");
}

}  // namespace
}  // namespace trivok
