#include "cli/huge_page_allocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace vexa::cli {
namespace {

std::size_t RoundedUp(std::size_t bytes) { return (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1); }

}  // namespace

void* MapHugePages(std::size_t bytes) {
    // A huge page more than asked for, so that an aligned start lies within;
    // what lies before and after it is given back.
    const std::size_t length = RoundedUp(bytes);
    const std::size_t mapped = length + kHugePageBytes;
    void* const map = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t aligned = (begin + kHugePageBytes - 1) & ~std::uintptr_t{kHugePageBytes - 1};
    if (aligned > begin) ::munmap(map, aligned - begin);
    const std::uintptr_t tail = begin + mapped - (aligned + length);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // A hint: where huge pages are off, the pages stay 4 kB ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void UnmapHugePages(void* at, std::size_t bytes) { ::munmap(at, RoundedUp(bytes)); }

}  // namespace vexa::cli
