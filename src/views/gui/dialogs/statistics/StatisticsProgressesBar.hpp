#pragma once
// One bar of the statistics dialog: wins, draws and losses as counts with their share, and a bar
// of three pictures in their own clipped holders, wins from the left and losses from the right
// over the draws, which span the whole bar. Built from its layout entry as a child of the dialog.

#include <array>
#include <memory>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class Image;

class StatisticsProgressesBar : public BaseChessDialog {
  public:
    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }
    // The widest text a share may show; every text is fitted on it once.
    static constexpr const char* SIZE_SAMPLE = "1000 поражений\n(100%)";

    explicit StatisticsProgressesBar(ViewParams params = {});
    void afterCreate() override;

    void setData(int wins, int draws, int loses);

    // A share as shown: n of t in whole per cent, halves up; 0 when t is 0.
    [[nodiscard]] static int percent(int n, int total);
    // The visible part of each picture in its own units, none when hidden: wins, draws, losses.
    [[nodiscard]] std::optional<Rect> visiblePart(int which) const;
    // The grey, faint bar shown in place of the three parts while the form has no games.
    [[nodiscard]] const std::shared_ptr<Image>& emptyTrack() const { return _emptyTrack; }

  protected:
    void initGraphics() override;

  private:
    struct Part {
        const char* text;
        const char* picture;
        const char* pluralKey;
    };
    static constexpr std::array<Part, 3> PARTS{{{"txtWins", "img_LoaderWin", "dlg_sett_wins"},
                                                {"txtDraws", "img_LoaderDraw", "dlg_sett_draw"},
                                                {"txtLoses", "img_LoaderLose", "dlg_sett_lose"}}};

    std::array<std::shared_ptr<Node>, 3> _holders;
    std::array<std::shared_ptr<Image>, 3> _pictures;
    std::shared_ptr<Image> _emptyTrack;
};

}  // namespace trivok
