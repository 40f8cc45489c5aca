#pragma once
// The turn of a seat played on another device: a remote person, or on a joiner's device a
// computer seat that the host plays. The seat's clock runs here as an estimate; the owner's
// device sends the move or the time-out, and only that ends the turn. A move the engine refuses
// means the devices no longer agree: the sender is put out of the game.

#include <memory>
#include <optional>

#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Slower.hpp"

namespace trivok {

class PlayerInfo;

class CommandWaitPvPMove final : public BaseCommand {
  public:
    static constexpr Millis CLOCK_REDRAW_MS = 400;
    static constexpr Millis AFTER_TIMEOUT_MS = 1000;

    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandWaitPvPMove"; }

  protected:
    void onFinished() override;
    void loopOnFrame() override;

  private:
    void onEnemyMoved(const EnemyMove& move);
    void onEnemyTimeout();
    void onMoveAnswer(bool accepted);

    std::shared_ptr<PlayerInfo> _playerMoves;
    std::optional<Slower> _slowTimeUpdate;
    bool _applying = false;
    int _prevMovesN = 1;
};

}  // namespace trivok
