#pragma once
// The tutorial's pages as the game ships them (assets/tutorial/pages.json, built into the
// program): three tabs of pages, each with a title and a text by language key, the shares of its
// two areas, and a demonstration board record or, on the last tab, a picture.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "views/gui/dialogs/dialogElements/howToPlay/HowToBoardScript.hpp"

namespace trivok {

struct TutorialPage {
    std::string titleKey;
    std::string textKey;
    std::optional<int> top;
    std::optional<int> bottom;
    std::optional<HowToBoardRecord> board;
    std::string picture;
};

struct TutorialTab {
    std::string check;     // the tab's check box in the layout
    std::string labelKey;  // its caption
    std::vector<TutorialPage> pages;
};

struct TutorialPages {
    // The shipped pages; a file that does not read is an error naming the entry.
    static const std::vector<TutorialTab>& shipped();
    static std::vector<TutorialTab> parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace trivok
