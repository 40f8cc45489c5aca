/*
 * start returns while the search is still running; onAnswer later releases the lock and finishes
 * the command.
 */
#include "flow/commands/CommandHint.hpp"

#include "bridge/EnginesManager.hpp"
#include "framework/shared/EVENTS.hpp"
#include "model/ModelGameXXBase.hpp"
#include "views/gui/LockScreen.hpp"

namespace trivok {

void CommandHint::start() {
    if (!gameModel || !gameModel->enginesManager) {
        finish();
        return;
    }
    LockScreen::lock();
    gameModel->enginesManager->hint(
        Callback<Cell, Cell>(shared_from_this(), [](BaseCommand& self, Cell from, Cell to) {
            static_cast<CommandHint&>(self).onAnswer(from, to);
        }));
}

void CommandHint::onAnswer(Cell from, Cell to) {
    LockScreen::unlock();
    // Two zero cells mean there is no move to draw; the command still finishes, so the turn can
    // resume.
    if (from != 0 || to != 0) EVENTS::instance().dispatch(EVENTS::ev_DRAW_HINT, HintMove{from, to});
    finish();
}

}  // namespace trivok
