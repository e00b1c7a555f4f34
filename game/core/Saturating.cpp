#include "game/core/Saturating.h"

#include <climits>

namespace game {

int Saturating::Add(int value, long long amount) {
    // Widened before adding, so INT_MAX plus 1 is representable and then clamps to INT_MAX.
    const long long sum = static_cast<long long>(value) + amount;
    return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

}  // namespace game
