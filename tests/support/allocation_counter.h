#pragma once

namespace vexa::testing {

// Counts the calls of the global operator new made while an instance lives.
// The program that links allocation_counter.cpp has operator new replaced
// for all of its code, so keep it to a test program of its own.
class AllocationCounter {
   public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const;

   private:
    long m_startedAt;
};

}  // namespace vexa::testing
