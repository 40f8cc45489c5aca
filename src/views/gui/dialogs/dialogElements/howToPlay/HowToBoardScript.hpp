#pragma once
// A tutorial board's record: the page's position as cell codes and the scene it plays, a list of
// steps. A step is a letter and its numbers: "H" marks a cell and the cells it reaches, "R"
// clears the marks (1) or puts the position back (2), "A" moves pieces (a pair of equal cells
// fades one out), "P" shows another position, "W" waits, "M" runs several steps at once.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace trivok {

struct HowToStep {
    char kind = 'W';
    std::vector<double> args;
    std::vector<HowToStep> steps;  // of an "M"
};

struct HowToBoardRecord {
    std::optional<std::vector<int>> field;
    std::optional<std::vector<HowToStep>> anim;

    // Reads a record; an entry of the wrong shape is an error naming it.
    static HowToBoardRecord parse(const nlohmann::json& record, std::string* error = nullptr);
};

// Ticks of 100 ms that a step lasts, by its kind, before any wait for moving pieces.
struct HowToTiming {
    static constexpr int SLOW_INTERVAL = 100;
    static constexpr int SLOW_BASE_REPEATS = 10;
    static constexpr int SLOW_PERCELL_REPEATS = 2;
    static constexpr double TWEEN_SEC_BASE = 0.5;
    static constexpr double TWEEN_SEC_FOR_CELL = 0.2;
};

}  // namespace trivok
