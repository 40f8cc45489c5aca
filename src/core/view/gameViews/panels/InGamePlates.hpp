#pragma once
// The small plates of the top panel: a player's clock, a player's rating and the peg between two
// players' columns. Each plate fixes its font size once, on the widest text it will show.

#include <optional>
#include <string>

#include "core/view/gameViews/panels/InGamePanel.hpp"

namespace trivok {

// A plate with one raised text, fitted on a sample and then showing a placeholder.
class InGameTextPlate : public InGamePanel {
  protected:
    void buildPlate(std::string_view picture, double width, double height, const char* textName,
                    const std::string& sample, const std::string& placeholder);
};

class TimePanelInGame : public InGameTextPlate {
  public:
    static constexpr std::string_view JSON_NAME = "TimePanelInGame";
    static constexpr double WIDTH = 196, HEIGHT = 64;
    // Shown for a seat without a time limit.
    static constexpr std::string_view NO_CLOCK = "--:--";

    TimePanelInGame();
    [[nodiscard]] std::string jsonName() const override { return std::string(JSON_NAME); }
    // None shows NO_CLOCK; any other text is shown as it is.
    void setTimeText(const std::optional<std::string>& text);
    [[nodiscard]] std::string timeText() const;
};

class RatingPanelInGame : public InGameTextPlate {
  public:
    static constexpr std::string_view JSON_NAME = "RatingPanelInGame";
    static constexpr double WIDTH = 196, HEIGHT = 46;

    RatingPanelInGame();
    [[nodiscard]] std::string jsonName() const override { return std::string(JSON_NAME); }
    void setRatingText(const std::string& text);
    [[nodiscard]] std::string ratingText() const;
};

class KolyshekInGame : public InGamePanel {
  public:
    static constexpr std::string_view JSON_NAME = "KolyshekInGame";

    KolyshekInGame();
    [[nodiscard]] std::string jsonName() const override { return std::string(JSON_NAME); }
};

}  // namespace trivok
