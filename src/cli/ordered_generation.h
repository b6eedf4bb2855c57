#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "generator/generator.h"

namespace vexa::cli {

// Makes puzzles 0, 1, 2, ... of a generator run on several threads, each
// with a generator of its own, and hands them over in order. Puzzle i draws
// from its own random stream, so what comes out does not depend on the
// threads. Workers run at most a few puzzles per thread ahead of the one
// handed over next.
class OrderedGeneration {
   public:
    // Starts up to `jobs` threads; as many as a process limit lets start do
    // the work. Null when not one could be started.
    static std::unique_ptr<OrderedGeneration> Start(const GeneratorOptions& options, long count, int jobs,
                                                    std::chrono::steady_clock::duration giveUpAfter);
    // Lets the puzzles under way finish (each within its own time) and
    // starts no other.
    ~OrderedGeneration();
    OrderedGeneration(const OrderedGeneration&) = delete;
    OrderedGeneration& operator=(const OrderedGeneration&) = delete;

    // The next puzzle in order, or nothing when it was not found within
    // giveUpAfter of its start.
    std::optional<GeneratedPuzzle> Next();

   private:
    OrderedGeneration(const GeneratorOptions& options, long count, int jobs,
                      std::chrono::steady_clock::duration giveUpAfter);

    struct Slot {
        enum class State { Free, Making, Made };
        State state = State::Free;
        long index = 0;
        std::optional<GeneratedPuzzle> puzzle;
    };

    void Work(PuzzleGenerator& generator);

    long m_count;
    std::chrono::steady_clock::duration m_giveUpAfter;
    std::vector<std::unique_ptr<PuzzleGenerator>> m_generators;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_nextToClaim = 0;  // guarded by m_mutex
    long m_nextToHand = 0;   // used by Next alone
    bool m_ending = false;   // guarded by m_mutex
};

}  // namespace vexa::cli
