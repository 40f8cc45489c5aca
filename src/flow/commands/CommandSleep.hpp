#pragma once
// A pause of the queue: finishes "time" milliseconds after it starts; a cancelled sleep never
// finishes by its timer.

#include "flow/commands/base/BaseCommand.hpp"

namespace trivok {

class CommandSleep final : public BaseCommand {
  public:
    void start() override;
    void cancel() override;
    [[nodiscard]] std::string_view name() const override { return "CommandSleep"; }

  private:
    void onTimer();

    TimerId _timer;
};

}  // namespace trivok
