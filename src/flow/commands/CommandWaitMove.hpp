#pragma once
// The turn of a person at this device: a touch on one of the mover's pieces selects it and shows
// its targets, a touch on a target makes the move (asking for the piece when a pawn promotes),
// the mover's clock runs and is redrawn whenever its text changes (nothing wakes the turn while
// no clock runs), and the mover is put out when it runs out.
// After an accepted move the statistics count it, the views redraw and the next turn is queued.

#include <functional>
#include <memory>
#include <optional>

#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/EVENTS.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

class PlayerInfo;

class CommandWaitMove final : public BaseCommand {
  public:
    static constexpr double TIME_VIBRATION_SECONDS = 0.25;
    // How often a clock held from outside the turn is looked at again.
    static constexpr Millis HELD_CLOCK_POLL_MS = 500;
    // Asks the person for the promotion piece for a pawn of `colour` reaching `point`; the answer
    // carries the piece code. Set by the screens; unset, the pawn becomes a queen.
    using PromotionChooser =
        std::function<void(CellPoint point, Colour colour, Callback<PieceBit> answer)>;
    static inline PromotionChooser choosePromotion;

    void start() override;
    void pause() override;
    void resume() override;
    [[nodiscard]] std::string_view name() const override { return "CommandWaitMove"; }

  protected:
    void onFinished() override;

  private:
    void onTouch(int cellX, int cellY);
    void makeMove(Cell from, Cell to, PieceBit piece);
    void onMoveAnswer(bool accepted);
    void countMove();
    void redrawClock(bool mayTimeOut);
    // The clock's next redraw: at once (the loop's next turn), then when its text changes.
    void scheduleClock(Millis delay);
    void stopClock();
    void onClockTick();
    void timeOut();
    void onTimeOutAnswer();
    void onContinue();

    std::optional<CellPoint> _ptMoveFrom;
    // The move handed to the engine, for the room once the engine takes it.
    struct SentMove {
        Cell from = 0;
        Cell to = 0;
        PieceBit piece = 0;
    } _sent;
    std::shared_ptr<PlayerInfo> _playerMoves;
    int _fieldSizeX = 8;
    int _prevMovesN = 1;
    bool _lock = false;
    bool _timedOut = false;
    TimerId _clockTimer;
};

}  // namespace trivok
