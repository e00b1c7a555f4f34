#pragma once

namespace engine {

// Seconds since this process started (from the system's process table; since first use elsewhere).
class ProcessClock {
  public:
    static double secondsSinceStart();
};

}  // namespace engine
