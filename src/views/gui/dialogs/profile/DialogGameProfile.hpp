#pragma once
// The screens of the game service of this computer: its leaderboards (the best and the latest
// score of each) or its achievements (reached, or how far along), and a line saying that they
// are kept here only. Installed as the local profile's views at start-up.

#include <string>
#include <vector>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class DialogGameProfile : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    enum class Page { Leaderboards, Achievements };
    struct Params {
        Page page = Page::Leaderboards;
        std::string leaderboardId;  // empty: every leaderboard
    };
    // Queued behind an open dialog.
    static void show(Params params);
    // Makes these dialogs the local profile's screens.
    static void installAsProfileViews();

    explicit DialogGameProfile(ViewParams params = {});

    struct Row {
        std::string name;
        std::string value;
        bool reached = false;
    };
    // What the page lists, from the stored profile.
    [[nodiscard]] static std::vector<Row> rows(const Params& params);
    [[nodiscard]] const std::vector<Row>& shownRows() const { return _rows; }

  protected:
    void initGraphics() override;

  private:
    Params _page;
    std::vector<Row> _rows;
};

}  // namespace trivok
