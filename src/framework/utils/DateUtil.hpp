#pragma once
// Clock texts: a duration as M:SS or H:MM:SS, and the local time of day with or without
// milliseconds. The current time comes from the main loop.

#include <cstdint>
#include <string>

namespace trivok {

class DateUtil {
  public:
    // Below an hour "MM:SS"; from an hour on "H:MM:SS" with as many hour digits as needed.
    static std::string getTimeStringHMSBySeconds(std::int64_t seconds);
    // The local time of day now: "HH:MM:SS", and "HH:MM:SS.mmm".
    static std::string getCurrentTimeString();
    static std::string getCurrentFullTimeString();

    // The same texts for a moment given as UTC milliseconds and a zone offset in minutes.
    static std::string timeString(std::int64_t utcMillis, int offsetMinutes);
    static std::string fullTimeString(std::int64_t utcMillis, int offsetMinutes);
};

}  // namespace trivok
