#pragma once
// The computer's turn: the worker searches while the seat's clock runs; the answer is shown and
// the next turn queued. The seat is put out when its clock runs out. A cancel during the search
// raises the lock screen and ends the turn only when the worker has answered.

#include <memory>
#include <optional>

#include "engine/commonObjects/ChessMoveMadeModel.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/utils/Slower.hpp"

namespace trivok {

class PlayerInfo;

class CommandMoveAI final : public BaseCommand {
  public:
    static constexpr Millis CLOCK_REDRAW_MS = 400;
    static constexpr double MOVE_VIBRATION_SECONDS = 0.05;
    static constexpr double TIME_VIBRATION_SECONDS = 0.25;

    void start() override;
    void cancel() override;
    [[nodiscard]] std::string_view name() const override { return "CommandMoveAI"; }

  protected:
    void onFinished() override;
    void loopOnFrame() override;

  private:
    void onAnswer(std::optional<ChessMoveMadeModel> move);
    void showMove(const ChessMoveMadeModel& move);
    void redrawClock(bool mayTimeOut);
    void timeOut();
    void onTimeOutAnswer();
    void onContinue();

    std::shared_ptr<PlayerInfo> _playerMoves;
    std::optional<Slower> _slowTimeUpdate;
    bool _inProgress = false;
    bool _manuallyCanceled = false;
    bool _timedOut = false;
};

}  // namespace trivok
