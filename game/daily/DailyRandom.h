#pragma once

#include <cstdint>

namespace game {

// The daily level's own random numbers (splitmix64): the same seed gives the same numbers on every machine
// and compiler, which the standard library's engines and distributions do not promise.
class DailyRandom {
  public:
    explicit DailyRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // A number in [0, count); count above 0.
    int below(int count);
    // A number in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::uint64_t state_;
};

}  // namespace game
