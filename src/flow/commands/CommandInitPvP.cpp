/*
 * Subscribes its own finish to the everyone-ready event and does nothing else, so that event ends
 * the command.
 */
#include "flow/commands/CommandInitPvP.hpp"

#include "framework/shared/EVENTS.hpp"

namespace trivok {

void CommandInitPvP::start() {
    EVENTS::instance().listen(EVENTS::ev_PVP_EVERYONE_READY_TO_PLAY,
                              std::static_pointer_cast<CommandInitPvP>(shared_from_this()),
                              &CommandInitPvP::finish);
}

}  // namespace trivok
