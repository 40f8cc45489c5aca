#pragma once
// The hand-over between turns: when the player to move has been put out and that still needs
// confirming, the confirmation waits; when the game has ended (a mate or stalemate end, a third
// repetition, or a draw that may be claimed), the game is over; otherwise the mover's clock
// starts and the mover's command is queued.

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandNextPlayerMove final : public BaseCommand {
  public:
    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandNextPlayerMove"; }
};

}  // namespace trivok
