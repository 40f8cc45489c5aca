#include "platform/loop/Loop.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace trivok {

namespace {
std::atomic<Loop*> g_main{nullptr};

constexpr Millis frameTime(std::int64_t k) {
    return (k * 1000 + Loop::kFrameRate - 1) / Loop::kFrameRate;
}

// Delays beyond a century are a century, so that now + delay cannot overflow.
constexpr Millis kLongestDelay = 100LL * 365 * 24 * 3600 * 1000;

Millis clampDelay(Millis delay) {
    return std::clamp<Millis>(delay, 0, kLongestDelay);
}

// The first frame of the 60 Hz grid at or after `t`.
Millis gridAtOrAfter(Millis t) {
    if (t <= 0) return 0;
    std::int64_t k = t * Loop::kFrameRate / 1000;
    while (frameTime(k) < t)
        ++k;
    return frameTime(k);
}
}  // namespace

struct Loop::State {
    // Timers keyed by (due time, arming order): the map's order is the firing order.
    using Key = std::pair<Millis, std::uint64_t>;
    struct Timer {
        TimerId id;
        Millis period = 0;  // 0 for a one-shot
        Callback<> callback;
    };
    std::map<Key, Timer> timers;
    std::unordered_map<std::uint64_t, Key> timerKeys;
    std::uint64_t nextSeq = 1;

    struct Listener {
        Callback<> callback;
        bool removed = false;
    };
    std::vector<Listener> listeners;
    bool walking = false;
    std::uint64_t frames = 0;
    std::uint64_t timersFired = 0;
    Millis lastFrame = -1;
    // The frame a real loop went to sleep for (-1 for none): it runs when the loop wakes, even a
    // little after its slot of the grid.
    Millis awaitedFrame = -1;
    std::function<void()> presenter;

    mutable std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    void compactListeners() {
        std::erase_if(listeners, [](const Listener& l) { return l.removed; });
    }
    [[nodiscard]] bool hasLiveListener() const {
        return std::any_of(listeners.begin(), listeners.end(),
                           [](const Listener& l) { return !l.removed; });
    }
};

Loop::Loop() : _state(std::make_unique<State>()) {}

Loop& Loop::main() {
    Loop* loop = g_main.load();
    if (loop == nullptr) {
        std::fputs("trivok: no main loop installed\n", stderr);
        std::abort();
    }
    return *loop;
}

bool Loop::hasMain() {
    return g_main.load() != nullptr;
}

void Loop::installMain(Loop* loop) {
    g_main.store(loop);
}

Loop::~Loop() {
    Loop* self = this;
    g_main.compare_exchange_strong(self, nullptr);
}

TimerId Loop::setTimeout(Millis delay, Callback<> callback) {
    State& s = state();
    const TimerId id(s.nextSeq);
    const State::Key key{now() + clampDelay(delay), s.nextSeq++};
    s.timers.emplace(key, State::Timer{id, 0, std::move(callback)});
    s.timerKeys.emplace(id.value(), key);
    return id;
}

TimerId Loop::setInterval(Millis period, Callback<> callback) {
    State& s = state();
    const Millis step = std::max<Millis>(clampDelay(period), 1);  // 0 would never let time move
    const TimerId id(s.nextSeq);
    const State::Key key{now() + step, s.nextSeq++};
    s.timers.emplace(key, State::Timer{id, step, std::move(callback)});
    s.timerKeys.emplace(id.value(), key);
    return id;
}

void Loop::clearTimer(TimerId id) {
    State& s = state();
    const auto found = s.timerKeys.find(id.value());
    if (found == s.timerKeys.end()) return;
    s.timers.erase(found->second);
    s.timerKeys.erase(found);
}

bool Loop::isTimerPending(TimerId id) const {
    return state().timerKeys.contains(id.value());
}

void Loop::addFrameListener(Callback<> listener) {
    if (listener.empty() || hasFrameListener(listener)) return;
    state().listeners.push_back({std::move(listener), false});
}

void Loop::removeFrameListener(const Callback<>& listener) {
    State& s = state();
    for (State::Listener& l : s.listeners) {
        if (!l.removed && l.callback == listener) l.removed = true;
    }
    if (!s.walking) s.compactListeners();
}

void Loop::removeFrameListenersOf(const void* owner) {
    State& s = state();
    for (State::Listener& l : s.listeners) {
        if (l.callback.ownedBy(owner)) l.removed = true;
    }
    if (!s.walking) s.compactListeners();
}

bool Loop::hasFrameListener(const Callback<>& listener) const {
    const auto& list = state().listeners;
    return std::any_of(list.begin(), list.end(), [&](const State::Listener& l) {
        return !l.removed && l.callback == listener;
    });
}

std::size_t Loop::frameListenerCount() const {
    const auto& list = state().listeners;
    return static_cast<std::size_t>(std::count_if(
        list.begin(), list.end(), [](const State::Listener& l) { return !l.removed; }));
}

std::uint64_t Loop::frameCount() const {
    return state().frames;
}

std::uint64_t Loop::timersFired() const {
    return state().timersFired;
}

Millis Loop::lastFrameTime() const {
    return state().lastFrame;
}

void Loop::setFramePresenter(std::function<void()> presenter) {
    state().presenter = std::move(presenter);
}

void Loop::setUncaughtHandler(UncaughtHandler handler) {
    _uncaught = std::move(handler);
}

void Loop::guard(std::string_view where, const std::function<void()>& call) {
    std::string what;
    try {
        call();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {  // a thrown value that is no exception: reported with an empty text
    }
    try {
        if (_uncaught) {
            _uncaught(where, what);
            return;
        }
    } catch (...) {  // a failing handler must not take the loop down; fall back to stderr
    }
    std::fprintf(stderr, "trivok: uncaught in %.*s: %s\n", static_cast<int>(where.size()),
                 where.data(), what.empty() ? "unknown exception" : what.c_str());
}

void Loop::enqueue(std::function<void()> call) {
    const std::lock_guard lock(state().postMutex);
    state().posted.push_back(std::move(call));
}

bool Loop::hasPosted() const {
    const std::lock_guard lock(state().postMutex);
    return !state().posted.empty();
}

bool Loop::runPosted() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(state().postMutex);
        calls.swap(state().posted);
    }
    for (const auto& call : calls)
        guard("posted call", call);
    return !calls.empty();
}

Millis Loop::nextFrameDue() const {
    const State& s = state();
    if (!_redrawRequested && !s.hasLiveListener()) return -1;
    // A wake-up never comes exactly on time. Missed frames collapse into one, but the one the
    // loop slept until is not missed: skipping it to the next slot would halve the frame rate
    // whenever the sleep overshoots by a millisecond.
    if (s.awaitedFrame > s.lastFrame && s.awaitedFrame <= now()) return s.awaitedFrame;
    return gridAtOrAfter(std::max(now(), s.lastFrame + 1));
}

void Loop::awaitNextFrame() {
    State& s = state();
    s.awaitedFrame = -1;
    s.awaitedFrame = nextFrameDue();
}

Millis Loop::nextDue() const {
    const State& s = state();
    const Millis frame = nextFrameDue();
    if (s.timers.empty()) return frame;
    const Millis timer = s.timers.begin()->first.first;
    return frame < 0 ? timer : std::min(timer, frame);
}

void Loop::runTimer() {
    State& s = state();
    const auto first = s.timers.begin();
    const State::Key key = first->first;
    State::Timer timer = std::move(first->second);
    s.timers.erase(first);
    s.timerKeys.erase(timer.id.value());
    moveClockTo(key.first);
    if (timer.period > 0) {
        // Re-armed before the call, so the callback can clear it; a late real loop does not
        // fire a burst to catch up.
        const State::Key next{std::max(key.first + timer.period, now()), s.nextSeq++};
        s.timers.emplace(next, State::Timer{timer.id, timer.period, timer.callback});
        s.timerKeys.emplace(timer.id.value(), next);
    }
    ++s.timersFired;
    bool ran = true;
    guard("timer", [&] { ran = timer.callback(); });
    if (!ran) clearTimer(timer.id);  // the owner is gone
}

void Loop::runFrame(Millis time) {
    State& s = state();
    moveClockTo(time);
    ++s.frames;
    s.lastFrame = time;
    s.walking = true;
    const std::size_t count = s.listeners.size();  // those added now wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        if (s.listeners[i].removed) continue;
        const Callback<> callback = s.listeners[i].callback;  // the list may grow under the call
        bool ran = true;
        guard("frame", [&] { ran = callback(); });
        if (!ran) s.listeners[i].removed = true;
    }
    s.walking = false;
    s.compactListeners();
    if (s.presenter) guard("present", s.presenter);
    _redrawRequested = false;
}

void Loop::runDue(Millis until) {
    State& s = state();
    runPosted();
    for (;;) {
        const Millis frame = nextFrameDue();
        const bool timerFirst =
            !s.timers.empty() && (frame < 0 || s.timers.begin()->first.first <= frame);
        const Millis due = timerFirst ? s.timers.begin()->first.first : frame;
        if (due < 0 || due > until) break;
        if (timerFirst) {
            runTimer();
        } else {
            runFrame(frame);
        }
        runPosted();
    }
}

}  // namespace trivok
