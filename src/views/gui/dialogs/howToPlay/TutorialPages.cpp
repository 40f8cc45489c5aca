/*
 * Turns the tutorial's JSON into tabs of pages, and accepts the source only as a whole. parse()
 * walks tabs and then pages, stops at the first structural problem and returns an empty list with
 * a message that names the place. shipped() runs it once over the embedded text and keeps the
 * result for the life of the program.
 */
#include "views/gui/dialogs/howToPlay/TutorialPages.hpp"

#include <nlohmann/json.hpp>

#include "framework/utils/Log.hpp"

namespace trivok {

namespace embedded {
// assets/tutorial/pages.json, built into the program.
extern const std::string_view tutorialJson;
}  // namespace embedded

namespace {
std::string text(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A share counts only as a whole number from 0 to 100: 100 is kept, while 101, 40.5 or a missing
// key gives no value, without an error.
std::optional<int> share(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return std::nullopt;
    const int value = found->get<int>();
    return value >= 0 && value <= 100 ? std::optional<int>(value) : std::nullopt;
}
}  // namespace

std::vector<TutorialTab> TutorialPages::parse(std::string_view source, std::string* error) {
    std::vector<TutorialTab> tabs;
    std::string problem;
    // With exceptions switched off, malformed JSON comes back as a discarded value, which is no
    // object and so ends as "no tabs".
    const nlohmann::json data = nlohmann::json::parse(source, nullptr, false);
    const auto list = data.is_object() ? data.find("tabs") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) problem = "no tabs";
    for (std::size_t t = 0; problem.empty() && t < list->size(); ++t) {
        const auto& tab = (*list)[t];
        TutorialTab out{text(tab, "check"), text(tab, "label"), {}};
        const auto pages = tab.find("pages");
        if (pages == tab.end() || !pages->is_array()) {
            problem = "tab " + std::to_string(t) + " has no pages";
            break;
        }
        for (std::size_t p = 0; problem.empty() && p < pages->size(); ++p) {
            const auto& page = (*pages)[p];
            TutorialPage entry{text(page, "title"),   text(page, "text"), share(page, "top"),
                               share(page, "bottom"), std::nullopt,       {}};
            // A string is a picture name, anything else is read as a board record; a page without
            // the key keeps neither and is still valid.
            if (const auto board = page.find("board"); board != page.end()) {
                if (board->is_string()) {
                    entry.picture = board->get<std::string>();
                } else {
                    std::string why;
                    entry.board = HowToBoardRecord::parse(*board, &why);
                    if (!why.empty()) {
                        problem =
                            "tab " + std::to_string(t) + " page " + std::to_string(p) + ": " + why;
                    }
                }
            }
            out.pages.push_back(std::move(entry));
        }
        tabs.push_back(std::move(out));
    }
    if (error) *error = problem;
    // One bad page drops the tabs already read, so callers never see half a tutorial.
    if (!problem.empty()) return {};
    return tabs;
}

const std::vector<TutorialTab>& TutorialPages::shipped() {
    static const std::vector<TutorialTab> tabs = [] {
        std::string error;
        auto parsed = parse(embedded::tutorialJson, &error);
        if (!error.empty()) Log::error("TutorialPages :: the shipped pages do not read ::", error);
        return parsed;
    }();
    return tabs;
}

}  // namespace trivok
