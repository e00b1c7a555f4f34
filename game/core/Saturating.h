#pragma once

namespace game {

// Arithmetic on stored counts ("cash", "levelno"): a sum beyond the 32-bit range stops at its edge, so a
// huge stored value can neither wrap to its opposite sign nor overflow.
class Saturating {
  public:
    static int Add(int value, long long amount);
};

}  // namespace game
