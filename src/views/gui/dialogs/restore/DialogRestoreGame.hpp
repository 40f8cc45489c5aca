#pragma once
// The offer to resume an unfinished game: a still picture of the saved position with its last
// moves marked, how long ago the game began and, when leaving it would cost rating points, how
// many. Yes resumes, no or the back key declines; the answer is handed back once the dialog has
// gone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "views/gui/dialogs/BaseChessDialog.hpp"

namespace trivok {

class GameEngine;
class GameSessionInfoVO;
class Game02Field;
class Game03Field;

class DialogRestoreGame : public BaseChessDialog {
  public:
    struct Params {
        std::shared_ptr<GameSessionInfoVO> gsi;
        std::shared_ptr<GameEngine> engine;
        int canLoseRatingPoints = 0;  // 0 or below
        std::string timeString;
        Callback<bool> onCompleted;
        // Leaving scores a lost game even when the rating, at 0, has no points to give.
        bool leavingCountsAsLoss = false;
    };

    static inline std::string JSON_NAME;
    [[nodiscard]] std::string jsonName() const override { return JSON_NAME; }

    static void show(Params params);
    // The from- and to-cells of the moves to mark: the last one of each player still in the game.
    [[nodiscard]] static std::vector<int> previousMoves(const GameEngine& engine, bool twoPlayers);
    // The message: the age line, and on a second line the points at stake when there are any,
    // or, for a lost game that costs nothing, that leaving it costs no points.
    [[nodiscard]] static std::string message(const std::string& age, int canLoseRatingPoints,
                                             bool leavingCountsAsLoss = false);

    explicit DialogRestoreGame(ViewParams params);
    void destroy() override;

    [[nodiscard]] const std::shared_ptr<Game02Field>& field2() const { return spField2; }
    [[nodiscard]] const std::shared_ptr<Game03Field>& field3() const { return spField3; }

  protected:
    void initGraphics() override;
    void onAnimateHideCompleted() override;

  private:
    void initBoard(const Rect& area);
    void onOKClicked();
    void onNoClicked();

    Params _given;
    std::shared_ptr<Game02Field> spField2;
    std::shared_ptr<Game03Field> spField3;
    bool _onResultCallbackArg = false;
};

}  // namespace trivok
