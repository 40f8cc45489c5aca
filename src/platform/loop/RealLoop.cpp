/*
 * Drives the main loop on the steady clock: each turn runs what is due, works out how long to
 * sleep, then waits in the current event source and dispatches what arrived. Posting, quitting and
 * changing the source each update their state first and wake the source afterwards, so a sleeping
 * turn finds the change. The source pointer, quit flag and exit code are atomic because other
 * threads reach them while run() reads them.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>

#include "platform/loop/Loop.hpp"

namespace trivok {

namespace {
// The event source of a program without a window: a condition that wake() signals.
class PlainSource final : public EventSource {
  public:
    void wait(Millis timeout) override {
        std::unique_lock lock(_mutex);
        if (timeout < 0) {
            _cv.wait(lock, [&] { return _woken; });
        } else {
            _cv.wait_for(lock, std::chrono::milliseconds(timeout), [&] { return _woken; });
        }
        // Cleared only by a wait, so a wake() that came before the wait ends it at once instead of
        // being lost; several wakes count as one.
        _woken = false;
    }
    void wake() override {
        const std::lock_guard lock(_mutex);
        _woken = true;
        _cv.notify_all();
    }
    void dispatch() override {}

  private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _woken = false;
};
}  // namespace

struct RealLoop::Impl {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    PlainSource plain;
    std::atomic<EventSource*> source{&plain};
    std::atomic<bool> quitting{false};
    std::atomic<int> exitCode{0};
};

RealLoop::RealLoop(std::uint64_t seed) : _impl(std::make_unique<Impl>()) {
    random().seed(seed);
}

RealLoop::~RealLoop() = default;

Millis RealLoop::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 _impl->start)
        .count();
}

std::int64_t RealLoop::utcMillis() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int RealLoop::localOffsetMinutes() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 7200 gives 120.
    return static_cast<int>(local.tm_gmtoff / 60);
}

void RealLoop::post(std::function<void()> call) {
    enqueue(std::move(call));
    _impl->source.load()->wake();
}

void RealLoop::setEventSource(EventSource* source) {
    EventSource* old = _impl->source.exchange(source != nullptr ? source : &_impl->plain);
    old->wake();  // a wait in progress moves to the new source
}

int RealLoop::run() {
    while (!_impl->quitting) {
        runDue(now());
        if (_impl->quitting) break;
        EventSource* source = _impl->source.load();
        const Millis next = nextDue();
        // With the next due time 116 and now 100 the wait is 16 ms. An overdue time is raised to
        // 0, because a negative timeout means forever.
        Millis timeout = next < 0 ? -1 : std::max<Millis>(next - now(), 0);
        if (hasPosted()) timeout = 0;
        awaitNextFrame();
        source->wait(timeout);
        source->dispatch();
    }
    // Cleared so that run() can be called again.
    _impl->quitting = false;
    return _impl->exitCode;
}

void RealLoop::quit(int exitCode) {
    // Stored before the flag, so a run() that sees the flag reads the matching code.
    _impl->exitCode = exitCode;
    _impl->quitting = true;
    _impl->source.load()->wake();
}

}  // namespace trivok
