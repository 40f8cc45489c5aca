#pragma once
// The small plates of the top panel: a player's clock, a player's rating and the peg between two
// players' columns. Each plate fixes its font size once, on the widest text it will show.

#include <optional>
#include <string>

#include "framework/view/ViewParams.hpp"
#include "views/gameViews/panels/InGamePanel.hpp"

namespace trivok {

// A plate with one raised text, fitted on a sample and then showing a placeholder.
class InGameTextPlate : public InGamePanel {
  protected:
    // Builds the plate's entry; its text box then grows 0.4 of its height up and 0.2 down.
    void buildPlate(const char* textName, const std::string& sample,
                    const std::string& placeholder);
};

class TimePanelInGame : public InGameTextPlate {
  public:
    static inline std::string JSON_NAME = "TimePanelInGame";
    // Shown for a seat without a time limit.
    static constexpr std::string_view NO_CLOCK = "--:--";

    // The layout builder's parameters say nothing to a plate.
    explicit TimePanelInGame(const ViewParams& params = {});
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    // None shows NO_CLOCK; any other text is shown as it is.
    void setTimeText(const std::optional<std::string>& text);
    [[nodiscard]] std::string timeText() const;
};

class RatingPanelInGame : public InGameTextPlate {
  public:
    static inline std::string JSON_NAME = "RatingPanelInGame";

    // The layout builder's parameters say nothing to a plate.
    explicit RatingPanelInGame(const ViewParams& params = {});
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    void setRatingText(const std::string& text);
    [[nodiscard]] std::string ratingText() const;
};

class KolyshekInGame : public InGamePanel {
  public:
    static inline std::string JSON_NAME = "KolyshekInGame";

    // The layout builder's parameters say nothing to a plate.
    explicit KolyshekInGame(const ViewParams& params = {});
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
};

}  // namespace trivok
