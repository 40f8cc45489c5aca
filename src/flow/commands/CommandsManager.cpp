/*
 * Runs queued commands one at a time. The add methods turn a factory into entries with optional
 * sleeps around it and call checkNextCommand(), which starts the front entry if none is current. A
 * finished command comes back through onCommandFinished(), which frees the place and starts the
 * next. unshiftCommand() goes in front and pauses the running command, which is resumed when it
 * reaches the front again. A command may finish inside start(), so these calls can nest.
 */
#include "flow/commands/CommandsManager.hpp"

#include <algorithm>

#include "flow/commands/CommandSleep.hpp"
#include "flow/commands/base/BaseCommand.hpp"
#include "framework/shared/EVENTS.hpp"
#include "framework/utils/Log.hpp"
#include "model/MainGameModel.hpp"
#include "model/ModelGameXXBase.hpp"

namespace trivok {

namespace {
// A plain call run as a command.
class CallCommand final : public BaseCommand {
  public:
    CallCommand(std::string label, CommandQueue::Command call)
        : _label(std::move(label)), _call(std::move(call)) {}
    void start() override {
        if (_call) _call();
        finish();
    }
    [[nodiscard]] std::string_view name() const override { return _label; }

  private:
    std::string _label;
    CommandQueue::Command _call;
};
}  // namespace

void CommandsManager::initGameSession(const std::shared_ptr<MainGameModel>& main,
                                      const std::shared_ptr<ModelGameXXBase>& game) {
    _mainModel = main;
    _gameModel = game;
}

void CommandsManager::initCommand(BaseCommand& command, CommandParams params) {
    // The models are held weakly, so a command gets a null model once its owners have let it go,
    // and must check for that.
    command.init(std::move(params), shared_from_this(), _mainModel.lock(), _gameModel.lock());
}

std::shared_ptr<BaseCommand> CommandsManager::makeSleep(int ms) {
    auto sleep = std::make_shared<CommandSleep>();
    initCommand(*sleep, {CommandUserData{.time = ms}, 0, 0});
    return sleep;
}

std::vector<std::shared_ptr<BaseCommand>> CommandsManager::makeEntries(
    const Factory& factory, std::optional<CommandUserData> userData, int beforeMs, int afterMs) {
    std::vector<std::shared_ptr<BaseCommand>> entries;
    // Delays are entries of their own: 50 before and 0 after gives a sleep and then the command.
    if (beforeMs > 0) entries.push_back(makeSleep(beforeMs));
    std::shared_ptr<BaseCommand> command = factory();
    initCommand(*command, {std::move(userData), beforeMs, afterMs});
    entries.push_back(std::move(command));
    if (afterMs > 0) entries.push_back(makeSleep(afterMs));
    return entries;
}

void CommandsManager::addCommand(const Factory& factory, std::optional<CommandUserData> userData,
                                 int beforeMs, int afterMs) {
    for (auto& entry : makeEntries(factory, std::move(userData), beforeMs, afterMs))
        _commands.push_back(std::move(entry));
    checkNextCommand();
}

void CommandsManager::unshiftCommand(const Factory& factory,
                                     std::optional<CommandUserData> userData, int beforeMs,
                                     int afterMs) {
    auto entries = makeEntries(factory, std::move(userData), beforeMs, afterMs);
    if (_currentCommand) {
        // The running command is paused and put back first, then the new entries go before it in
        // reverse to keep their order: with R running and A waiting, adding sleep S and command C
        // gives S, C, R, A.
        const std::shared_ptr<BaseCommand> running = std::move(_currentCommand);
        _currentCommand.reset();
        running->pause();
        _commands.push_front(running);
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        _commands.push_front(*entry);
    checkNextCommand();
}

void CommandsManager::add(std::string name, Command command, int pauseBeforeMs, int pauseAfterMs) {
    // The factory is called once, before addCommand() returns, so it may refer to these locals and
    // move the call out.
    addCommand([&] { return std::make_shared<CallCommand>(name, std::move(command)); },
               std::nullopt, pauseBeforeMs, pauseAfterMs);
}

// Cancels the paused commands, the oldest interruption first; entries that never started are just
// dropped. _holdStart keeps a cancelled command's end from starting another one halfway through,
// and restoring its former value allows nested calls.
void CommandsManager::endPaused(std::deque<std::shared_ptr<BaseCommand>>& taken) {
    const bool held = std::exchange(_holdStart, true);
    for (auto entry = taken.rbegin(); entry != taken.rend(); ++entry)
        if ((*entry)->isPaused) (*entry)->cancel();
    _holdStart = held;
}

void CommandsManager::clear() {
    std::deque<std::shared_ptr<BaseCommand>> taken;
    taken.swap(_commands);
    endPaused(taken);
    if (const std::shared_ptr<BaseCommand> running = _currentCommand) running->cancel();
}

// Drops everything without calling cancel() on the running or paused commands.
void CommandsManager::dispose() {
    _commands.clear();
    _currentCommand.reset();
}

// Spares the running command, so that one can clear the queue and then add its successor.
void CommandsManager::clearWaitingStack() {
    std::deque<std::shared_ptr<BaseCommand>> taken;
    taken.swap(_commands);
    endPaused(taken);
}

void CommandsManager::onCommandFinished(BaseCommand& command) {
    // Keeps the command alive to the end of this method, since the queue's reference may be the
    // last one.
    const std::shared_ptr<BaseCommand> pinned = command.shared_from_this();
    Log::log("CommandsManager :: dispose ::", command.name());
    command.dispose();
    if (_currentCommand.get() == &command) {
        _currentCommand.reset();
    } else {
        // A command that ended while it waited in the queue is never resumed.
        std::erase(_commands, pinned);
    }
    if (!_holdStart) checkNextCommand();
}

void CommandsManager::checkNextCommand() {
    if (_currentCommand) return;
    if (_commands.empty()) {
        EVENTS::instance().dispatch(EVENTS::ev_COMMANDS_ALL_DONE);
        return;
    }
    const std::shared_ptr<BaseCommand> next = _commands.front();
    _commands.pop_front();
    // Set before start(), because the command may add others or finish within that call, and both
    // look at _currentCommand.
    _currentCommand = next;
    if (next->isPaused) {
        Log::log("CommandsManager :: resume ::", next->name());
        next->resume();
    } else {
        Log::log("CommandsManager :: start ::", next->name());
        next->start();
    }
    // A peer's action that came between turns may be this turn's.
    if (const auto model = _gameModel.lock()) model->pvpReleaseHeld();
}

void CommandsManager::setTurnCommand(TurnCommand kind, Factory factory) {
    _turnCommands.at(std::size_t(kind)) = std::move(factory);
}

bool CommandsManager::addTurnCommand(TurnCommand kind, std::optional<CommandUserData> userData,
                                     int beforeMs) {
    const Factory& factory = _turnCommands.at(std::size_t(kind));
    if (!factory) {
        Log::error("CommandsManager :: addTurnCommand :: no command for kind", int(kind));
        return false;
    }
    addCommand(factory, std::move(userData), beforeMs);
    return true;
}

}  // namespace trivok
