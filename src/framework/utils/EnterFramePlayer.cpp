/*
 * Keeps one shared state, a list of repeating functions and a queue of one-time calls, and works
 * both off from a single frame listener. Adding work subscribes that listener, and the end of each
 * pass drops it once nothing is left. init has to come before other use: without a loop nothing is
 * subscribed, and init throws away whatever was added earlier.
 */
#include "framework/utils/EnterFramePlayer.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>

#include "framework/utils/Log.hpp"
#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
// Removal during a pass only sets the flag, so positions in the list stay valid until the pass has
// ended.
struct Entry {
    Callback<> function;
    bool removed = false;
};

struct State {
    Loop* loop = nullptr;
    // Owns the frame subscription: a new init drops the old one with it.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    std::vector<Entry> functions;
    std::deque<Callback<>> queue;
    bool walking = false;
    bool subscribed = false;
};

State& state() {
    static State s;
    return s;
}

void runSingle(State& s) {
    if (s.queue.empty()) return;
    // Taken off the queue before it runs, so a call that throws is not repeated and one that
    // queues more work finds the queue in order.
    const Callback<> call = std::move(s.queue.front());
    s.queue.pop_front();
    try {
        call();
    } catch (const std::exception& e) {
        Log::info("ERR EnterFramePlayer.performer SINGLE", e.what());
    } catch (...) {
        Log::info("ERR EnterFramePlayer.performer SINGLE", "unknown exception");
    }
}
}  // namespace

void EnterFramePlayer::init(Loop& loop) {
    // A fresh anchor: the subscription to the previous loop dies with the old one.
    state() = State{};
    state().loop = &loop;
}

void EnterFramePlayer::updateSubscription() {
    State& s = state();
    if (s.loop == nullptr) return;
    const bool busy = !s.queue.empty() || std::any_of(s.functions.begin(), s.functions.end(),
                                                      [](const Entry& e) { return !e.removed; });
    // Acts only on a change between idle and busy; otherwise each added function would bring
    // another listener and the pass would run several times a frame.
    if (busy == s.subscribed) return;
    s.subscribed = busy;
    if (busy) {
        s.loop->addFrameListener({s.anchor, [](int&) { framePass(); }});
    } else {
        s.loop->removeFrameListenersOf(s.anchor.get());
    }
}

void EnterFramePlayer::addSingleExecFunc(Callback<> call) {
    state().queue.push_back(std::move(call));
    updateSubscription();
}

void EnterFramePlayer::addFunction(Callback<> function) {
    // Entries marked as removed do not count here, so a function removed and added again within
    // one pass gets a new entry at the end of the list.
    if (function.empty() || hasFunction(function)) return;
    state().functions.push_back({std::move(function), false});
    updateSubscription();
}

void EnterFramePlayer::removeFunction(const Callback<>& function) {
    State& s = state();
    for (Entry& e : s.functions) {
        if (!e.removed && e.function == function) e.removed = true;
    }
    if (!s.walking) {
        std::erase_if(s.functions, [](const Entry& e) { return e.removed; });
        updateSubscription();
    }
}

bool EnterFramePlayer::hasFunction(const Callback<>& function) {
    const auto& list = state().functions;
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return !e.removed && e.function == function; });
}

std::size_t EnterFramePlayer::functionCount() {
    const auto& list = state().functions;
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.removed; }));
}

std::size_t EnterFramePlayer::queuedCount() {
    return state().queue.size();
}

void EnterFramePlayer::framePass() {
    State& s = state();
    runSingle(s);
    // Walks by position, reading the length at every step, so functions added meanwhile run in
    // this pass; removed ones are only marked until the pass ends.
    s.walking = true;
    // The cleanup sits in a destructor because a throwing function leaves framePass early; walking
    // would otherwise stay true and later removals would never be swept outside a pass.
    struct EndWalk {
        State& s;
        ~EndWalk() {
            s.walking = false;
            std::erase_if(s.functions, [](const Entry& e) { return e.removed; });
            updateSubscription();
        }
    } endWalk{s};
    for (std::size_t i = 0; i < s.functions.size(); ++i) {
        if (s.functions[i].removed) continue;
        // A copy, because the function may register another one, and the growing vector would move
        // the entry while it is being called. For the same reason the entry is looked up again by
        // position afterwards.
        const Callback<> function = s.functions[i].function;
        if (!function()) s.functions[i].removed = true;  // its owner is gone
    }
}

}  // namespace trivok
