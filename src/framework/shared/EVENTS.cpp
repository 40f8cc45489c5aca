/*
 * Builds the one bus on first use, then returns it.
 */
#include "framework/shared/EVENTS.hpp"

namespace trivok {

EVENTS& EVENTS::instance() {
    static EVENTS bus;
    return bus;
}

}  // namespace trivok
