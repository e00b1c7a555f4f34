/*
 * Replaces the global allocation functions with versions that add to one counter while counting is
 * on. The forms of operator new here end in countedAlloc or countedAlignedAlloc, and the deletes
 * in free, which accepts blocks from malloc and aligned_alloc alike. start and stop only flip the
 * flag and the total is not reset, so a caller measures a stretch by taking count() before it from
 * count() after it. Flag and counter have no synchronisation.
 */
#include "allocation_counter/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace curbside_test {
namespace {

// Both start from constants, so an operator new called by another file's static constructor
// already finds them set.
bool counting = false;
long allocations = 0;

void* countedAlloc(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which operator new would take for a failure and throw, so an
    // empty request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* countedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    if (counting) {
        ++allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as C11 asked of aligned_alloc: 100
    // bytes at 64 become 163 / 64 * 64 = 128.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

}  // namespace

void AllocationCounter::start() {
    counting = true;
}

void AllocationCounter::stop() {
    counting = false;
}

long AllocationCounter::count() {
    return allocations;
}

}  // namespace curbside_test

using curbside_test::countedAlignedAlloc;
using curbside_test::countedAlloc;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* memory = countedAlloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, which counts, so an array allocation is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = countedAlignedAlloc(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAlignedAlloc(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return countedAlignedAlloc(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// The size is ignored, as free needs only the pointer.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
