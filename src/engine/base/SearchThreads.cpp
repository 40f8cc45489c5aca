/*
 * Parks helper threads on a condition variable and wakes them together for one job at a time. A
 * run publishes the job and a new generation number under the mutex; each helper copies the job
 * pointer, works unlocked and then lowers the running count. The caller does slot 0 itself and
 * waits for that count to reach 0, so the job outlives its use.
 */
#include "engine/base/SearchThreads.hpp"

#include <algorithm>

#include "engine/base/GameEngine.hpp"

namespace trivok {

int SearchThreads::defaultCount() {
    // hardware_concurrency may return 0 when the core count is unknown; the clamp turns that into
    // 1.
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, MAX_THREADS);
}

SearchThreads::SearchThreads(int count) {
    const int helpers = std::clamp(count, 1, MAX_THREADS) - 1;
    // Sized before a helper starts and not resized later, so each slot can use its own entry
    // without the lock.
    _engines.resize(static_cast<std::size_t>(helpers) + 1);
    _helpers.reserve(static_cast<std::size_t>(helpers));
    for (int slot = 1; slot <= helpers; ++slot) {
        _helpers.emplace_back([this, slot] { helperLoop(slot); });
    }
}

SearchThreads::~SearchThreads() {
    {
        const std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    for (std::thread& helper : _helpers)
        helper.join();
}

void SearchThreads::run(const std::function<void(int)>& job) {
    {
        const std::lock_guard lock(_mutex);
        _job = &job;
        _running = static_cast<int>(_helpers.size());
        ++_generation;
    }
    _wake.notify_all();
    job(0);
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _running == 0; });
    _job = nullptr;
}

int SearchThreads::busyHelpers() const {
    const std::lock_guard lock(_mutex);
    return _running;
}

GameEngine& SearchThreads::slotEngine(int slot, const GameEngine& like) {
    auto& engines = _engines[static_cast<std::size_t>(slot)];
    for (const auto& engine : engines) {
        if (engine->gameFieldSize() == like.gameFieldSize()) return *engine;
    }
    engines.push_back(like.makeSearchHelper());
    engines.back()->reset();
    return *engines.back();
}

void SearchThreads::helperLoop(int slot) {
    std::uint64_t seen = 0;
    std::unique_lock lock(_mutex);
    while (true) {
        // Comparing generations lets a helper that comes late to the wait still find its job, and
        // keeps it from running the same job twice.
        _wake.wait(lock, [&] { return _quit || _generation != seen; });
        if (_quit) return;
        seen = _generation;
        const std::function<void(int)>* job = _job;
        lock.unlock();
        (*job)(slot);
        lock.lock();
        if (--_running == 0) _finished.notify_all();
    }
}

}  // namespace trivok
