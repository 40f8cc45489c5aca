#pragma once
// The first turn of a game: the player to move begins with the clock running, and the mover's
// command is queued. No end or elimination is looked for before the first move.

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandStartGame final : public BaseCommand {
  public:
    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandStartGame"; }
};

}  // namespace trivok
