/*
 * Turns a tutorial board's JSON record into typed steps, refusing the whole record at the first
 * problem found. Steps are read by a recursive helper, since one kind holds other steps where the
 * rest hold numbers.
 */
#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoardScript.hpp"

#include <nlohmann/json.hpp>

namespace trivok {

namespace {
// Reads ["A", 12, 28] as kind 'A' with args 12 and 28. On failure the error is set and the step
// may be half filled, so the caller must drop it.
bool parseStep(const nlohmann::json& entry, HowToStep& step, std::string& error) {
    if (!entry.is_array() || entry.empty() || !entry[0].is_string() ||
        entry[0].get<std::string>().size() != 1) {
        error = "a step is not a letter with its numbers: " + entry.dump();
        return false;
    }
    step.kind = entry[0].get<std::string>()[0];
    for (std::size_t i = 1; i < entry.size(); ++i) {
        // The entries after an "M" are whole steps, each checked by the same rules, and they may
        // nest.
        if (step.kind == 'M') {
            HowToStep inner;
            if (!parseStep(entry[i], inner, error)) return false;
            step.steps.push_back(std::move(inner));
        } else if (entry[i].is_number()) {
            step.args.push_back(entry[i].get<double>());
        } else {
            error = "a step's argument is not a number: " + entry.dump();
            return false;
        }
    }
    // The letter is checked last, so an unknown letter with a text argument is reported as a bad
    // argument.
    if (std::string_view("HRAPWM").find(step.kind) == std::string_view::npos) {
        error = std::string("an unknown step: ") + step.kind;
        return false;
    }
    return true;
}
}  // namespace

HowToBoardRecord HowToBoardRecord::parse(const nlohmann::json& record, std::string* error) {
    HowToBoardRecord out;
    std::string problem;
    if (!record.is_object()) {
        problem = "a board is not an object";
    } else {
        // A missing field stays unset, while an empty list gives a set but empty position.
        if (const auto field = record.find("field"); field != record.end()) {
            if (field->is_array() && std::all_of(field->begin(), field->end(), [](const auto& c) {
                    return c.is_number_integer();
                })) {
                out.field = field->get<std::vector<int>>();
            } else {
                problem = "a field is not a list of cell codes";
            }
        }
        // The scene is read only if the field was good, so the first problem is the one reported.
        if (const auto anim = record.find("anim"); problem.empty() && anim != record.end()) {
            std::vector<HowToStep> steps;
            if (!anim->is_array()) problem = "a scene is not a list of steps";
            for (std::size_t i = 0; problem.empty() && i < anim->size(); ++i) {
                HowToStep step;
                if (parseStep((*anim)[i], step, problem)) steps.push_back(std::move(step));
            }
            if (problem.empty()) out.anim = std::move(steps);
        }
    }
    // Success writes an empty string, so a caller can test the error text without clearing it
    // first.
    if (error) *error = problem;
    return problem.empty() ? out : HowToBoardRecord{};
}

}  // namespace trivok
