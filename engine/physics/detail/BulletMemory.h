#pragma once

#include <cstddef>

namespace engine {

// Bullet's memory. Every block Bullet allocates comes from here and comes back here when Bullet frees it,
// kept on a free list of its size class (powers of two) for the next allocation of that class: once a
// world has held as many blocks of a size as it needs, moving bodies, new contacts and objects joining or
// leaving the world take nothing from the heap. Blocks are never handed back to the heap.
//
// Bullet must free each block through the allocator that made it, so this one is installed before main
// and stays for the whole process; every world of the process shares it (locked: worlds may run on
// several threads).
class BulletMemory {
  public:
    // Keeps at least `count` free blocks ready for Bullet allocations of `bytes`.
    static void reserve(std::size_t bytes, int count);
};

}  // namespace engine
