/*
 * Worker threads claim puzzle indices in rising order and put each result into a ring of slots,
 * from which the consumer takes them in the same order. A slot goes from Free to Making to Made
 * and back to Free once handed over, which is what holds the workers back. One mutex guards the
 * slots' states and the claim counter, and one condition variable announces every change. The
 * generating itself runs outside the lock.
 */
#include "cli/ordered_generation.h"

#include <system_error>

namespace vexa::cli {
namespace {

// Slots per thread: how far a thread may get ahead of the puzzle handed
// over next.
constexpr std::size_t kSlotsPerJob = 4;

}  // namespace

OrderedGeneration::OrderedGeneration(const GeneratorOptions& options, long count, int jobs,
                                     std::chrono::steady_clock::duration giveUpAfter)
    : m_count(count), m_giveUpAfter(giveUpAfter), m_slots(kSlotsPerJob * static_cast<std::size_t>(jobs)) {
    for (int i = 0; i < jobs; ++i) m_generators.push_back(std::make_unique<PuzzleGenerator>(options));
    m_threads.reserve(m_generators.size());
    try {
        // Each thread keeps a reference to its element of m_generators, so that vector must not
        // reallocate from here on. Shrinking it below destroys only generators that no thread
        // uses.
        for (auto& generator : m_generators) m_threads.emplace_back([this, &generator] { Work(*generator); });
    } catch (const std::system_error&) {
        // A process limit: the threads that started make every puzzle.
        m_generators.resize(m_threads.size());
    }
}

std::unique_ptr<OrderedGeneration> OrderedGeneration::Start(const GeneratorOptions& options, long count,
                                                            int jobs,
                                                            std::chrono::steady_clock::duration giveUpAfter) {
    std::unique_ptr<OrderedGeneration> generation(new OrderedGeneration(options, count, jobs, giveUpAfter));
    if (generation->m_threads.empty()) return nullptr;
    return generation;
}

OrderedGeneration::~OrderedGeneration() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, so that a worker between testing its condition and going to sleep
        // cannot miss the notification.
        m_ending = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

// Blocks until the puzzle is made. Call it at most `count` times: no worker claims a later index,
// so the wait would not end.
std::optional<GeneratedPuzzle> OrderedGeneration::Next() {
    const long index = m_nextToHand++;
    Slot& slot = m_slots[static_cast<std::size_t>(index) % m_slots.size()];
    std::optional<GeneratedPuzzle> puzzle;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return slot.state == Slot::State::Made && slot.index == index; });
        puzzle = std::move(slot.puzzle);
        slot.puzzle.reset();
        slot.state = Slot::State::Free;
    }
    // Workers and the consumer wait on the same variable for different things, so all are woken.
    m_changed.notify_all();
    return puzzle;
}

void OrderedGeneration::Work(PuzzleGenerator& generator) {
    for (;;) {
        Slot* slot = nullptr;
        long index = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] {
                return m_ending || m_nextToClaim >= m_count ||
                       m_slots[static_cast<std::size_t>(m_nextToClaim) % m_slots.size()].state ==
                           Slot::State::Free;
            });
            if (m_ending || m_nextToClaim >= m_count) return;
            index = m_nextToClaim++;
            slot = &m_slots[static_cast<std::size_t>(index) % m_slots.size()];
            slot->state = Slot::State::Making;
            slot->index = index;
        }
        const auto deadline = PuzzleGenerator::Clock::now() + m_giveUpAfter;
        std::optional<GeneratedPuzzle> puzzle =
            generator.Generate(static_cast<std::uint64_t>(index), deadline);
        {
            std::lock_guard lock(m_mutex);
            // An empty result is stored as Made too, otherwise Next would wait for it forever.
            slot->puzzle = std::move(puzzle);
            slot->state = Slot::State::Made;
        }
        m_changed.notify_all();
    }
}

}  // namespace vexa::cli
