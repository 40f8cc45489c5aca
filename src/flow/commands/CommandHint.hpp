#pragma once
// Shows the move the engine would play for the person to move, under the lock screen until the
// worker answers. Put in front of the paused turn, which resumes after it.

#include "engine/commonObjects/ChessCodes.hpp"
#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandHint final : public BaseCommand {
  public:
    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandHint"; }

  private:
    void onAnswer(Cell from, Cell to);
};

}  // namespace trivok
