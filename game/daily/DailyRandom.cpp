/*
 * Advances a 64-bit state by a fixed step, scrambles a copy of it with shifts and multiplications,
 * and reduces the result by remainder.
 */
#include "game/daily/DailyRandom.h"

#include <cassert>

namespace game {

std::uint64_t DailyRandom::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int DailyRandom::below(int count) {
    assert(count > 0);
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

}  // namespace game
