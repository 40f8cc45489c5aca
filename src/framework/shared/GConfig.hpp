#pragma once
// The configuration of the run and the constants the whole application shares. onAppStarted()
// makes the one record first of all; everything else reads it through `config`.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "framework/mobile/model/vo/MobileConfigVO.hpp"

namespace trivok {

class GConfig {
  public:
    static inline std::shared_ptr<MobileConfigVO> config;

    static constexpr double dialogAppearTime = 0.5;  // seconds
    static constexpr double dialogDisappearTime = 0.5;
    static constexpr std::array<double, 2> dialogAppearScaleRange = {0.5, 1};
    static constexpr std::array<double, 2> dialogDisappearScaleRange = {1, 0.5};
    // Each player's time for a game in minutes, by time-control index; 0 is no clock.
    static constexpr std::array<int, 4> timesForGame = {0, 5, 15, 25};
    // The computer's shown rating range: entries 2g and 2g + 1 for game index g.
    static constexpr std::array<int, 4> aiRatingsRange = {1500, 2000, 1000, 1800};
    static constexpr std::string_view defaultAliasName = "Player ";
    static constexpr int figuresSkinsCount = 4;
    // The banner unit when the configuration names none: "-" means no adverts.
    static constexpr std::string_view DEFAULT_BANNER_ID = "-";

    // Makes the record of the run and sets this build's values, the embedded JSON among them.
    static void onAppStarted();

    // The name the program runs under ("Trivok", or "Trivok-Dev" with --dev). Set before the
    // first isDev(); setting it again works the answer out anew.
    static void setApplicationName(std::string name);
    // A development build: the lower-cased name holds "dev" right after a character that is not
    // an ASCII letter, digit or underscore ("Board-Dev", not "BoardDev" or "Dev Board").
    static bool isDev();
    static bool isDevName(std::string_view name);

    static std::string getADBannerID();
    // The computer's rating range for a game index: {low, high}.
    static std::array<int, 2> aiRatingRangeFor(int gameIndex);
};

}  // namespace trivok
