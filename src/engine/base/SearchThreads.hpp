#pragma once
// The threads a computer player may search on: the thread that asks, plus helper threads that
// live as long as this object and wait between searches. Each helper keeps what is per thread in
// an engine (its move pool, its engines' depths) for its whole life, and its own engine of each
// game, so a search never shares a position or a pool between threads.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace trivok {

class GameEngine;

class SearchThreads {
  public:
    // The most threads a search uses.
    static constexpr int MAX_THREADS = 8;

    // The machine's cores, at most MAX_THREADS, at least 1.
    static int defaultCount();

    // `count` threads in all (clamped to 1 ... MAX_THREADS): the caller's and count - 1 helpers.
    explicit SearchThreads(int count);
    ~SearchThreads();
    SearchThreads(const SearchThreads&) = delete;
    SearchThreads& operator=(const SearchThreads&) = delete;

    [[nodiscard]] int count() const { return static_cast<int>(_helpers.size()) + 1; }

    // Runs job(slot) for every slot at once, slot 0 on the calling thread and slot k on helper k,
    // and returns when every one has returned. Not re-entrant.
    void run(const std::function<void(int slot)>& job);

    // Helpers inside a job right now; 0 whenever run is not running.
    [[nodiscard]] int busyHelpers() const;

    // The slot's own engine of the same game as `like`, made on first need by like's
    // makeSearchHelper. Call it only from the slot's thread, inside a job.
    GameEngine& slotEngine(int slot, const GameEngine& like);

  private:
    void helperLoop(int slot);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int)>* _job = nullptr;
    std::uint64_t _generation = 0;
    int _running = 0;
    bool _quit = false;
    std::vector<std::vector<std::unique_ptr<GameEngine>>> _engines;
    std::vector<std::thread> _helpers;
};

}  // namespace trivok
