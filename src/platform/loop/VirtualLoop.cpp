/*
 * Keeps time as a plain number that changes only while the test steps or advances, so timers and
 * frames run without real waiting. Posted calls are the one link to real threads: post() queues
 * and signals, and waitForPosted() sleeps until something is queued.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/loop/Loop.hpp"

namespace trivok {

struct VirtualLoop::Wake {
    std::mutex mutex;
    std::condition_variable posted;
};

VirtualLoop::VirtualLoop(std::uint64_t seed, std::int64_t utcStartMillis, int localOffsetMinutes)
    : _wake(std::make_unique<Wake>()), _utcStart(utcStartMillis), _offset(localOffsetMinutes) {
    random().seed(seed);
}

VirtualLoop::~VirtualLoop() = default;

void VirtualLoop::post(std::function<void()> call) {
    enqueue(std::move(call));
    // Taking the mutex keeps the signal from falling between a waiter's check of hasPosted() and
    // its sleep.
    const std::lock_guard lock(_wake->mutex);
    _wake->posted.notify_all();
}

void VirtualLoop::advance(Millis ms) {
    const Millis until = _now + std::max<Millis>(ms, 0);
    runDue(until);
    _now = until;
    runPosted();
}

void VirtualLoop::step(Millis ms) {
    runPosted();
    const Millis due = nextDue();
    const Millis until = _now + std::max<Millis>(ms, 0);
    if (due >= 0 && due <= until) {
        // An overdue time must not pull the clock's target back.
        runDue(std::max(due, _now));
    } else {
        _now = until;
    }
    runPosted();
}

bool VirtualLoop::advanceUntil(const std::function<bool()>& done, Millis limit) {
    const Millis end = _now + limit;
    while (!done()) {
        if (_now >= end) return false;
        // Rounds up: 1059 / 60 gives 17 ms, and the last step is cut to end at the limit.
        const Millis frameStep = (1000 + kFrameRate - 1) / kFrameRate;
        advance(std::min(frameStep, end - _now));
    }
    return true;
}

bool VirtualLoop::waitForPosted(Millis realLimit) {
    {
        std::unique_lock lock(_wake->mutex);
        _wake->posted.wait_for(lock, std::chrono::milliseconds(realLimit),
                               [&] { return hasPosted(); });
    }
    return runPosted();
}

}  // namespace trivok
