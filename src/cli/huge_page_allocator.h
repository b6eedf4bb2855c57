#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace vexa::cli {

inline constexpr std::size_t kHugePageBytes = std::size_t{1} << 21;

// `bytes` mapped from a huge-page boundary and marked for transparent huge
// pages; null when the system has no memory to map.
void* MapHugePages(std::size_t bytes);
void UnmapHugePages(void* at, std::size_t bytes);

// Storage of 2 MB or more comes in whole huge pages where the system
// grants them (transparent huge pages, "madvise" or "always"), smaller
// storage from the heap. Every 4 kB page costs a fault at its first touch,
// and on a virtual machine that fault is dear: a large set of puzzles
// would touch some 600 pages before anything is analysed.
template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) {}  // as allocators convert: implicitly

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePageBytes) return std::allocator<T>().allocate(count);
        void* at = MapHugePages(bytes);
        if (at == nullptr) throw std::bad_alloc();
        return static_cast<T*>(at);
    }
    void deallocate(T* at, std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePageBytes) {
            std::allocator<T>().deallocate(at, count);
        } else {
            UnmapHugePages(at, bytes);
        }
    }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

}  // namespace vexa::cli
