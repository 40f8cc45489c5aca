/*
 * Holds the queue on a main-loop timer whose id is kept so that cancel() can stop it before it
 * fires.
 */
#include "flow/commands/CommandSleep.hpp"

namespace trivok {

void CommandSleep::start() {
    const Millis ms = params.getParam(&CommandUserData::time, Millis(0));
    auto self = std::static_pointer_cast<CommandSleep>(shared_from_this());
    _timer = Loop::main().setTimeout(ms, {self, &CommandSleep::onTimer});
}

void CommandSleep::onTimer() {
    _timer = TimerId();
    finish();
}

void CommandSleep::cancel() {
    // Cleared first, so onTimer() cannot run after the cancellation.
    if (_timer.valid()) Loop::main().clearTimer(_timer);
    _timer = TimerId();
    BaseCommand::cancel();
}

}  // namespace trivok
