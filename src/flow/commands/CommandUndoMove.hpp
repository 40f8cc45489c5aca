#pragma once
// Takes back the last move a person made and every move after it, so that the person moves
// again; without a milestone it does nothing.

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandUndoMove final : public BaseCommand {
  public:
    // The pause before the turn begins again, in ms.
    static constexpr int RESUME_DELAY_MS = 50;

    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandUndoMove"; }

  private:
    void onAnswer();
};

}  // namespace trivok
