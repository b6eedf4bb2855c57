#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "generator/generator.h"
#include "support/allocation_counter.h"

namespace vexa {
namespace {

// Once a generator is built, making puzzles allocates nothing: the grid
// filling, the dig-out, the engine's presses and its search all work in
// storage the generator already holds.
TEST(GeneratorAllocations, MakingPuzzlesAllocatesNothing) {
    for (int level = 0; level <= 3; ++level) {
        GeneratorOptions options;
        options.level = level;
        options.symmetry = level % 2 == 0 ? Symmetry::None : Symmetry::Rotational;
        auto generator = std::make_unique<PuzzleGenerator>(options);
        const auto deadline = PuzzleGenerator::Clock::now() + std::chrono::hours(1);
        long allocations = 0;
        std::optional<GeneratedPuzzle> last;
        {
            const testing::AllocationCounter counter;
            for (std::uint64_t index = 0; index < 3; ++index) last = generator->Generate(index, deadline);
            allocations = counter.count();
        }
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(allocations, 0) << "level " << level;
    }
}

}  // namespace
}  // namespace vexa
