#pragma once
// The seeded random source of the runtime: every random choice of the game draws from it, so a
// seed replays a run.

#include <cstdint>
#include <random>

namespace trivok {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void seed(std::uint64_t seed) { _engine.seed(seed); }
    // A real number in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    // A whole number in [low, high].
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(_engine);
    }

  private:
    std::mt19937_64 _engine;
};

}  // namespace trivok
