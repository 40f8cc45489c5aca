/*
 * Keeps at most one requested dialog in front and the rest in a first-in, first-out queue. The
 * open dialogs are the manager's own children, the last child being the topmost, and _current
 * marks the one that makes later requests wait. A request goes through showDialog to showNow or
 * showHeavy; the dialog reports its end to onDialogCloseComplete, which removes it and lets
 * showNextWaiting take the next request once no child is left. One manager serves the program
 * through slot(), while the two signals are separate statics, so listeners stay subscribed when
 * renew() replaces the manager.
 */
#include "views/gui/DialogsManager.hpp"

#include <algorithm>

#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
std::shared_ptr<DialogsManager>& slot() {
    static std::shared_ptr<DialogsManager> manager;
    return manager;
}
}  // namespace

// Makes the manager on first use. The reference is to the slot itself, so one that a caller keeps
// shows the new manager after renew(); a copied pointer stays with the old one.
const std::shared_ptr<DialogsManager>& DialogsManager::instance() {
    if (!slot()) slot() = std::shared_ptr<DialogsManager>(new DialogsManager);
    return slot();
}

const std::shared_ptr<DialogsManager>& DialogsManager::renew() {
    if (slot()) {
        // The queue goes first: closeAllDialogs ends by showing the next waiting request, which
        // would open a dialog on the manager being dropped.
        slot()->clearStack();
        slot()->closeAllDialogs();
        slot()->removeFromParent();
    }
    slot() = std::shared_ptr<DialogsManager>(new DialogsManager);
    slot()->setName("dialogsManager");
    return slot();
}

std::shared_ptr<DialogsManager> DialogsManager::self() {
    return std::static_pointer_cast<DialogsManager>(shared_from_this());
}

void DialogsManager::showDialog(const DialogClass& dialogClass, ViewParams params, bool noStack,
                                bool isHeavy, Callback<> funcLock, Callback<> funcUnlock) {
    // With noStack the dialog opens over the current one. A queued request keeps just its class
    // and parameters: isHeavy and both lock callbacks are dropped here, and neither callback is
    // called for it.
    if (_current && !noStack) {
        _stack.push_back({dialogClass, std::move(params)});
        return;
    }
    if (isHeavy) {
        showHeavy(dialogClass, params, std::move(funcLock), std::move(funcUnlock));
    } else {
        showNow(dialogClass, params);
    }
}

void DialogsManager::showNow(const DialogClass& dialogClass, const ViewParams& params) {
    const auto dialog = dialogClass.make(params);
    // Remembered for the failure path, since with noStack another dialog may already be open below
    // this one.
    const auto previous = _current;
    _current = dialog;
    addChild(dialog);
    noteOpenChange();
    try {
        dialog->show(Callback<BaseDialogEx&>(self(), &DialogsManager::onDialogShowComplete),
                     Callback<BaseDialogEx&>(self(), &DialogsManager::onDialogCloseComplete));
    } catch (...) {
        // A dialog the layout cannot build must not stay behind as the current one, or every
        // later request would wait for it for ever.
        removeChild(dialog);
        dialog->destroySilent();
        noteOpenChange();
        _current = previous;
        throw;
    }
}

// Lock at once, make the dialog on the next turn, build it and unlock on the turn after: the lock
// screen is drawn before the slow build.
void DialogsManager::showHeavy(const DialogClass& dialogClass, const ViewParams& params,
                               Callback<> lock, Callback<> unlock) {
    lock();
    // The lambdas copy the class, the parameters and the unlock callback, because the references
    // passed in are gone by the time the loop runs them.
    Loop::main().setTimeout(
        0, Callback<>(self(), [dialogClass, params, unlock](DialogsManager& manager) {
            std::shared_ptr<BaseDialogEx> dialog;
            try {
                dialog = dialogClass.make(params);
            } catch (const std::exception& error) {
                Log::error("DialogsManager :: showHeavy :: cannot make", dialogClass.name,
                           error.what());
                // Nothing has been added yet, so lifting the lock is all there is to undo.
                unlock();
                return;
            }
            manager._current = dialog;
            manager.addChild(dialog);
            manager.noteOpenChange();
            Loop::main().setTimeout(
                0, Callback<>(manager.self(), [dialog, unlock](DialogsManager& m) {
                    // Built before the lock goes, so the screen never shows a half-made dialog;
                    // one that cannot be built is dropped, so its overlay cannot swallow every
                    // touch after the lock has gone.
                    try {
                        dialog->show(Callback<BaseDialogEx&>(m.self(),
                                                             &DialogsManager::onDialogShowComplete),
                                     Callback<BaseDialogEx&>(
                                         m.self(), &DialogsManager::onDialogCloseComplete));
                    } catch (const std::exception& error) {
                        Log::error("DialogsManager :: showHeavy :: cannot build", error.what());
                        m.removeChild(dialog);
                        dialog->destroySilent();
                        // Another dialog may have become current during the turn in between; that
                        // one must keep its place.
                        if (m._current == dialog) m.topmostBecomesCurrent();
                        m.noteOpenChange();
                    }
                    unlock();
                    // Requests made while this dialog was current were queued. If its build
                    // failed, no close will come to start them, so they are started here.
                    if (m.numChildren() == 0) m.showNextWaiting();
                }));
        }));
}

void DialogsManager::onDialogShowComplete(BaseDialogEx& /*dialog*/) {}

void DialogsManager::onDialogCloseComplete(BaseDialogEx& dialog) {
    // The dialog is still running the call that ended its close: it stays alive until then.
    const auto closed = std::static_pointer_cast<BaseDialogEx>(dialog.shared_from_this());
    // A dialog that closeAllDialogs has already taken out is no longer a child and must not be
    // destroyed a second time.
    if (closed->parentNode() == this) {
        removeChild(closed);
        closed->destroy();
        if (_current == closed) topmostBecomesCurrent();
    }
    // The next request opens before the signals are considered. With one dialog closing and one
    // waiting, the child count goes 1, 0, 1, so allClosed stays silent; it is emitted only when
    // the queue had nothing to show.
    showNextWaiting();
    noteOpenChange();
    if (numChildren() == 0) allClosed().emit();
}

Signal<>& DialogsManager::allClosed() {
    static Signal<> signal;
    return signal;
}

Signal<>& DialogsManager::openChanged() {
    static Signal<> signal;
    return signal;
}

void DialogsManager::noteOpenChange() {
    if (anyOpen() == _wasOpen) return;
    // Stored before the signal goes out, so a listener that opens or closes a dialog compares with
    // the new state.
    _wasOpen = anyOpen();
    openChanged().emit();
}

// Works by exclusion: every open dialog of another class is put on the keep list and
// closeAllDialogs removes the rest.
void DialogsManager::closeDialogsOf(const DialogClass& dialogClass) {
    std::vector<std::shared_ptr<BaseDialogEx>> keep;
    for (const auto& dialog : openDialogs())
        if (!dialogClass.isInstance(*dialog)) keep.push_back(dialog);
    closeAllDialogs({}, keep);
}

// Searches from the last child down and skips children that are not dialogs; _current stays null
// when none is found.
void DialogsManager::topmostBecomesCurrent() {
    _current.reset();
    for (int i = numChildren() - 1; i >= 0 && !_current; --i) {
        _current = std::dynamic_pointer_cast<BaseDialogEx>(childAt(i));
    }
}

void DialogsManager::showNextWaiting() {
    if (numChildren() > 0 || _stack.empty()) return;
    // Taken out of the queue before it is shown, because showDialog may itself add to the queue or
    // fail with an exception.
    const Request next = std::move(_stack.front());
    _stack.pop_front();
    showDialog(next.dialogClass, next.params);
}

void DialogsManager::clearStack() {
    Log::info("DialogsManager :: clearStack :: cleared from stack", _stack.size());
    _stack.clear();
}

void DialogsManager::closeAllDialogs(
    const std::vector<DialogClass>& keepClasses,
    const std::vector<std::shared_ptr<BaseDialogEx>>& keepInstances) {
    // A separate list, since removing children inside the loop would disturb a walk over the
    // children themselves. With A, B and C open from bottom to top and B kept, C goes first, then
    // A, and B becomes current.
    const std::vector<std::shared_ptr<BaseDialogEx>> listed = [this] {
        auto open = openDialogs();
        std::reverse(open.begin(), open.end());  // topmost first
        return open;
    }();
    bool closedAny = false;
    for (const auto& dialog : listed) {
        // Either keep list is enough to spare a dialog; with both empty, every open dialog goes.
        const bool keptClass =
            std::any_of(keepClasses.begin(), keepClasses.end(),
                        [&](const DialogClass& c) { return c.isInstance(*dialog); });
        const bool keptInstance =
            std::find(keepInstances.begin(), keepInstances.end(), dialog) != keepInstances.end();
        if (keptClass || keptInstance) continue;
        dialog->destroySilent();
        removeChild(dialog);
        closedAny = true;
    }
    // The topmost dialog kept is the one the back key closes now.
    if (!_current || _current->parentNode() != this) topmostBecomesCurrent();
    showNextWaiting();
    noteOpenChange();
    // Whoever waits for the last dialog to go hears it as after a closing animation.
    if (closedAny && numChildren() == 0) allClosed().emit();
}

std::vector<std::shared_ptr<BaseDialogEx>> DialogsManager::openDialogs() const {
    std::vector<std::shared_ptr<BaseDialogEx>> open;
    for (const NodePtr& child : children()) {
        if (auto dialog = std::dynamic_pointer_cast<BaseDialogEx>(child)) open.push_back(dialog);
    }
    return open;
}

}  // namespace trivok
