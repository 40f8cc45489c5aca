#pragma once
// The weighted steps of start-up and the percentage they add up to. Each step reports a ratio from
// 0 to 1; the shown percentage is the floor of the weighted sum over the total weight.

#include <array>
#include <optional>
#include <string_view>

namespace trivok {

enum class StartupStep { Config, Asset, Language, Modules, Player, Custom };

class StartupProgress {
  public:
    struct StepInfo {
        StartupStep step;
        std::string_view name;
        int weight;
    };
    // In the order the steps run.
    static constexpr std::array<StepInfo, 6> STEPS{{{StartupStep::Config, "config", 10},
                                                    {StartupStep::Asset, "asset", 50},
                                                    {StartupStep::Language, "language", 5},
                                                    {StartupStep::Modules, "modules", 20},
                                                    {StartupStep::Player, "player", 30},
                                                    {StartupStep::Custom, "custom", 30}}};

    static std::optional<StartupStep> stepNamed(std::string_view name);

    void set(StartupStep step, double ratio);
    [[nodiscard]] double ratio(StartupStep step) const;
    // floor(sum(min(1, ratio) * weight) / 145 * 100).
    [[nodiscard]] int percent() const;

  private:
    std::array<double, STEPS.size()> _ratios{};
};

}  // namespace trivok
