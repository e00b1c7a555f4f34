#pragma once

namespace engine::sdl_gl {

// Seconds since this process started (from the system's process table; since first use elsewhere).
class ProcessClock {
  public:
    static double secondsSinceStart();
};

}  // namespace engine::sdl_gl
