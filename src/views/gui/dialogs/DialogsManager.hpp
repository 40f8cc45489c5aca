#pragma once
// Shows the game's dialogs one at a time. A request made while a dialog is open waits, first in
// first out, unless it asks to go on top; a heavy dialog is made behind the lock screen on later
// turns of the loop. Each dialog is dropped when its close motion ends, and then the oldest
// waiting request is shown. The main view holds the manager below the lock screen.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/view/BaseDialogEx.hpp"
#include "platform/display/Node.hpp"
#include "platform/display/Signal.hpp"
#include "platform/loop/Callback.hpp"

namespace trivok {

// What a request constructs: a dialog class by its name, its factory and a test for its
// instances (a subclass counts as one).
struct DialogClass {
    std::string name;
    std::function<std::shared_ptr<BaseDialogEx>(const ViewParams&)> make;
    std::function<bool(const BaseDialogEx&)> isInstance;

    template <class T>
    static DialogClass of() {
        return {T::JSON_NAME, [](const ViewParams& params) { return SpriteEx::create<T>(params); },
                [](const BaseDialogEx& dialog) { return dynamic_cast<const T*>(&dialog); }};
    }
};

class DialogsManager : public Node {
  public:
    // The run's manager, made on first use.
    static const std::shared_ptr<DialogsManager>& instance();
    // A fresh manager for a new main view; the old one's dialogs are dropped.
    static const std::shared_ptr<DialogsManager>& renew();

    void showDialog(const DialogClass& dialogClass, ViewParams params = {}, bool noStack = false,
                    bool isHeavy = false, Callback<> funcLock = {}, Callback<> funcUnlock = {});
    // Forgets the waiting requests.
    void clearStack();
    // Drops every open dialog not kept, without its close motion or actions; then, when none is
    // left, shows the oldest waiting request.
    void closeAllDialogs(const std::vector<DialogClass>& keepClasses = {},
                         const std::vector<std::shared_ptr<BaseDialogEx>>& keepInstances = {});

    // Drops the open dialogs of that class as closeAllDialogs does, keeping every other one.
    void closeDialogsOf(const DialogClass& dialogClass);
    // Heard each time a dialog's close leaves no dialog open.
    static Signal<>& allClosed();
    // Heard each time dialogs come up where none was open, and each time the last one goes.
    static Signal<>& openChanged();
    [[nodiscard]] bool anyOpen() const { return numChildren() > 0; }

    // The dialog shown last that is still open; after a close, the topmost that remains.
    [[nodiscard]] const std::shared_ptr<BaseDialogEx>& currentDialog() const { return _current; }
    [[nodiscard]] std::size_t waiting() const { return _stack.size(); }
    [[nodiscard]] std::vector<std::shared_ptr<BaseDialogEx>> openDialogs() const;

  private:
    struct Request {
        DialogClass dialogClass;
        ViewParams params;
    };

    DialogsManager() = default;
    void showNow(const DialogClass& dialogClass, const ViewParams& params);
    void showHeavy(const DialogClass& dialogClass, const ViewParams& params, Callback<> lock,
                   Callback<> unlock);
    void onDialogShowComplete(BaseDialogEx& dialog);
    void onDialogCloseComplete(BaseDialogEx& dialog);
    void showNextWaiting();
    void topmostBecomesCurrent();
    void noteOpenChange();
    [[nodiscard]] std::shared_ptr<DialogsManager> self();

    std::deque<Request> _stack;  // oldest first
    std::shared_ptr<BaseDialogEx> _current;
    bool _wasOpen = false;
};

}  // namespace trivok
