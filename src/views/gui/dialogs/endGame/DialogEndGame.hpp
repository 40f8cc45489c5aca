#pragma once
// The end of a game, over the finished board: a title telling a win, a loss or just the end, a
// podium of buckets with an icon per player, the game's duration and what became of the user's
// rating. Home and the close button go back to the main screen, replay plays the same game again
// (after an online game it opens the new-game dialog for another one); each acts once the dialog
// has gone. The back key only closes it, leaving the finished game on screen.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class GameSessionInfoVO;
class PlayerInfo;

class DialogEndGame : public BaseChessDialog {
  public:
    struct Params {
        std::shared_ptr<GameSessionInfoVO> gi;
    };
    // One bucket of the podium: where it stands (share of the podium's width), its size (share
    // of the podium's height), its label key (empty for none) and the seat it shows.
    struct Bucket {
        double place = 0;
        double size = 0;
        std::string label;
        std::shared_ptr<PlayerInfo> seat;
    };
    // Why the rating row shows no change: none, an unrated game, a gain voided by a hint or undo.
    enum class RatingNote { Shown = 0, Unrated = 1, Cheated = 2 };

    static constexpr double BOTTOM_LINE = 0.8;  // of the podium's height
    static constexpr double AI_ICON = 0.7;      // of a bucket's width
    static constexpr double PERSON_ICON = 0.8;
    static constexpr double LABEL_HEIGHT = 0.3;  // of a bucket's height
    static constexpr double LABEL_FONT_SIZE = 48;

    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    // Queues the dialog behind any open one.
    static void show(std::shared_ptr<GameSessionInfoVO> session);

    // The pieces of the dialog, worked out from the finished game's record.
    [[nodiscard]] static std::string titleKey(const GameSessionInfoVO& session);
    [[nodiscard]] static std::vector<Bucket> buckets(const GameSessionInfoVO& session);
    [[nodiscard]] static RatingNote ratingNote(const GameSessionInfoVO& session);
    // The upper line of the rating row: "still", or "1500 - 12:".
    [[nodiscard]] static std::string ratingChangeText(const GameSessionInfoVO& session);

    explicit DialogEndGame(ViewParams params);

    [[nodiscard]] const std::shared_ptr<GameSessionInfoVO>& session() const { return _session; }
    // The built podium, buckets in their order.
    [[nodiscard]] const std::vector<NodePtr>& bucketViews() const { return _bucketViews; }

  protected:
    void initGraphics() override;
    void onAnimateHideCompleted() override;
    void onCloseDialogButtonClicked() override;

  private:
    enum class After { Nothing, Home, Replay };

    void logSummary() const;
    void createBuckets();
    void layoutTimeRow();
    void layoutRatingRow();
    void onHome();
    void onReplay();

    std::shared_ptr<GameSessionInfoVO> _session;
    std::vector<NodePtr> _bucketViews;
    After _onAfterClose = After::Nothing;
};

}  // namespace trivok
