#include "engine/physics/detail/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define CURBSIDE_POISON(address, bytes) ASAN_POISON_MEMORY_REGION(address, bytes)
#define CURBSIDE_UNPOISON(address, bytes) ASAN_UNPOISON_MEMORY_REGION(address, bytes)
#else
#define CURBSIDE_POISON(address, bytes) ((void)(address), (void)(bytes))
#define CURBSIDE_UNPOISON(address, bytes) ((void)(address), (void)(bytes))
#endif

namespace engine {
namespace {

// Before each block handed out: its size class and how far it lies from the start of its heap block. The
// heap gives 16-byte aligned memory, so a block right after the header is aligned as Bullet asks.
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t offset;
};
constexpr std::size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader);
constexpr int kSmallestClass = 5;  // 32 bytes
constexpr int kClasses = 48;

struct FreeBlock {
    FreeBlock* next;
};

int sizeClassFor(std::size_t size, int alignment) {
    const std::size_t padding = alignment > 16 ? static_cast<std::size_t>(alignment) : 0;
    const std::size_t need = size + kHeader + padding;
    int sizeClass = kSmallestClass;
    while ((std::size_t{1} << sizeClass) < need) {
        ++sizeClass;
    }
    return sizeClass;
}

class Pool {
  public:
    void* allocate(std::size_t size, int alignment) {
        const int sizeClass = sizeClassFor(size, alignment);
        auto* raw = static_cast<unsigned char*>(take(sizeClass));
        const auto start = reinterpret_cast<std::uintptr_t>(raw) + kHeader;
        const auto align = static_cast<std::uintptr_t>(alignment > 16 ? alignment : 16);
        auto* block = reinterpret_cast<unsigned char*>((start + align - 1) & ~(align - 1));
        *reinterpret_cast<Header*>(block - kHeader) = {static_cast<std::uint32_t>(sizeClass),
                                                       static_cast<std::uint32_t>(block - raw)};
        return block;
    }

    void release(void* memory) {
        if (!memory) {
            return;
        }
        auto* block = static_cast<unsigned char*>(memory);
        const Header header = *reinterpret_cast<const Header*>(block - kHeader);
        unsigned char* raw = block - header.offset;
        const std::lock_guard<std::mutex> lock(mutex_);
        push(raw, static_cast<int>(header.sizeClass));
    }

    void reserve(std::size_t size, int count) {
        const int sizeClass = sizeClassFor(size, 16);
        const std::lock_guard<std::mutex> lock(mutex_);
        while (spare_[sizeClass] < count) {
            push(::operator new (std::size_t{1} << sizeClass), sizeClass);
        }
    }

  private:
    void* take(int sizeClass) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (FreeBlock* block = free_[sizeClass]) {
                free_[sizeClass] = block->next;
                --spare_[sizeClass];
                CURBSIDE_UNPOISON(block, std::size_t{1} << sizeClass);
                return block;
            }
        }
        return ::operator new (std::size_t{1} << sizeClass);
    }

    // Holding the lock.
    void push(void* raw, int sizeClass) {
        auto* block = static_cast<FreeBlock*>(raw);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
        ++spare_[sizeClass];
        // A free block's use after its release is a fault the address sanitizer should still see.
        CURBSIDE_POISON(static_cast<unsigned char*>(raw) + sizeof(FreeBlock),
                        (std::size_t{1} << sizeClass) - sizeof(FreeBlock));
    }

    std::mutex mutex_;
    FreeBlock* free_[kClasses] = {};
    int spare_[kClasses] = {};
};

// Never destroyed: Bullet objects of static storage may free their blocks after it would have been.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

void* allocateForBullet(std::size_t size, int alignment) {
    return pool().allocate(size, alignment);
}

void releaseForBullet(void* memory) {
    pool().release(memory);
}

// Before main, so that no block Bullet holds came from another allocator.
[[maybe_unused]] const bool kInstalled = [] {
    btAlignedAllocSetCustomAligned(allocateForBullet, releaseForBullet);
    return true;
}();

}  // namespace

void BulletMemory::reserve(std::size_t bytes, int count) {
    pool().reserve(bytes, count);
}

}  // namespace engine
