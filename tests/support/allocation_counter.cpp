/*
 * Replaces the global operator new and delete with malloc and free, and keeps one program-wide
 * total that grows only while some counter lives.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<int> g_counters{0};

}  // namespace

// The replaceable allocation functions that every other form (arrays,
// nothrow) calls in libstdc++.
void* operator new(std::size_t size) {
    if (g_counters.load(std::memory_order_relaxed) > 0) ++g_allocations;
    // malloc(0) may return null, which would be taken here for exhausted memory.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace vexa::testing {

AllocationCounter::AllocationCounter() : m_startedAt(g_allocations.load()) { ++g_counters; }
AllocationCounter::~AllocationCounter() { --g_counters; }
// The total is never reset, so counters may overlap: one started at 5 reads 3 once the total is 8.
long AllocationCounter::count() const { return g_allocations.load() - m_startedAt; }

}  // namespace vexa::testing
