/*
 * Formats durations and times of day by whole-number arithmetic. The two current-time calls take
 * one moment and one zone offset together from wallNow and pass them to timeString or
 * fullTimeString, which reduce them to milliseconds since local midnight. The longer text is the
 * shorter one with the rest of the second appended.
 */
#include "framework/utils/DateUtil.hpp"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
constexpr std::int64_t kDayMillis = 86'400'000;

// Milliseconds since local midnight.
std::int64_t localDayMillis(std::int64_t utcMillis, int offsetMinutes) {
    const std::int64_t local = utcMillis + std::int64_t{offsetMinutes} * 60'000;
    // A C++ remainder keeps the sign of its dividend, so a local time before 1970 needs the added
    // day to land in 0 to 86,399,999: -1 becomes 86,399,999, which reads 23:59:59.999.
    return ((local % kDayMillis) + kDayMillis) % kDayMillis;
}

// The wall clock now: the main loop's when there is one, the system's before it exists.
std::pair<std::int64_t, int> wallNow() {
    if (Loop::hasMain()) return {Loop::main().utcMillis(), Loop::main().localOffsetMinutes()};
    const auto utc = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC, while the callers expect minutes.
    return {utc, static_cast<int>(local.tm_gmtoff / 60)};
}
}  // namespace

std::string DateUtil::getTimeStringHMSBySeconds(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t secs = seconds % 60;
    const std::int64_t mins = (seconds % 3600) / 60;
    // 3725 seconds give 1:02:05; hours are not padded.
    if (seconds >= 3600) return fmt::format("{}:{:02}:{:02}", seconds / 3600, mins, secs);
    return fmt::format("{:02}:{:02}", mins, secs);
}

std::string DateUtil::timeString(std::int64_t utcMillis, int offsetMinutes) {
    const std::int64_t ms = localDayMillis(utcMillis, offsetMinutes);
    return fmt::format("{:02}:{:02}:{:02}", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60);
}

std::string DateUtil::fullTimeString(std::int64_t utcMillis, int offsetMinutes) {
    const std::int64_t ms = localDayMillis(utcMillis, offsetMinutes);
    return fmt::format("{}.{:03}", timeString(utcMillis, offsetMinutes), ms % 1000);
}

std::string DateUtil::getCurrentTimeString() {
    const auto [utc, offset] = wallNow();
    return timeString(utc, offset);
}

std::string DateUtil::getCurrentFullTimeString() {
    const auto [utc, offset] = wallNow();
    return fullTimeString(utc, offset);
}

}  // namespace trivok
