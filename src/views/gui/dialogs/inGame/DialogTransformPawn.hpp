#pragma once
// The promotion dialog: the four pieces a pawn may become, knight, bishop, rook and queen, drawn in
// the mover's colour. A touch going down on one closes the dialog, which then hands the piece back;
// closed with the back key it hands back nothing and the turn goes on waiting.

#include <array>
#include <optional>
#include <string>

#include "engine/commonObjects/ChessCodes.hpp"
#include "framework/shared/EventData.hpp"
#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class Image;
struct TouchEvent;

class DialogTransformPawn : public BaseChessDialog {
  public:
    struct Params {
        Callback<PieceBit, CellPoint> onComplete;
        CellPoint point;
        Colour color = ChessCodes::COLOR_WHITE;
    };

    static constexpr std::array<const char*, 4> ASSET_CODES = {"fig_X_knight", "fig_X_bishop",
                                                               "fig_X_rook", "fig_X_queen"};
    static constexpr std::array<PieceBit, 4> FIGURE_CODES = {
        ChessCodes::FIGURE_KNIGHT, ChessCodes::FIGURE_BISHOP, ChessCodes::FIGURE_ROOK,
        ChessCodes::FIGURE_QUEEN};
    static constexpr double FIGURE_SHARE = 0.7;  // of a bucket's width and height

    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Shows the dialog at once over any open one.
    static void show(Params params);
    // The colour letter of the pictures' names: "w", "r", else "b".
    static std::string colorLetter(Colour color);

    explicit DialogTransformPawn(ViewParams params);

    [[nodiscard]] const std::array<std::shared_ptr<Image>, 4>& buckets() const { return _buckets; }

  protected:
    void initGraphics() override;
    void animateHide() override;

  private:
    void onTouch(TouchEvent& event);

    Params _given;
    std::string strColor;
    std::array<std::shared_ptr<Image>, 4> _buckets;
    std::optional<PieceBit> _chosen;
};

}  // namespace trivok
