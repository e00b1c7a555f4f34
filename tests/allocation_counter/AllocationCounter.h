#pragma once

namespace curbside_test {

// Counts the heap allocations of the process while counting is on. Linking this library replaces the
// program's operator new (every form) with one that counts; Bullet's memory comes from the physics
// module's pool, which takes its blocks from operator new, so Bullet's heap use is counted with the rest.
// For one thread at a time: the figures and the test count on the thread that runs the frames.
class AllocationCounter {
  public:
    static void start();
    static void stop();
    // Allocations counted since the process began.
    static long count();
};

}  // namespace curbside_test
