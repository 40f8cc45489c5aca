#pragma once
// The start of an online game: waits until every device of the room is ready to play.

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandInitPvP final : public BaseCommand {
  public:
    void start() override;
    [[nodiscard]] std::string_view name() const override { return "CommandInitPvP"; }
};

}  // namespace trivok
