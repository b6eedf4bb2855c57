// The packed store of a run's puzzles gives back exactly what was put in.
#include <gtest/gtest.h>

#include <random>

#include "cli/puzzle_input.h"

namespace vexa::cli {
namespace {

TEST(PuzzleSet, GivesBackEveryPuzzleInOrder) {
    std::mt19937 random(5);
    std::vector<std::pair<Puzzle, PuzzleOrigin>> added;
    PuzzleSet set;
    for (int n = 0; n < 300; ++n) {
        Puzzle puzzle;
        // Mostly text puzzles (0..9), now and then a puzzle file with any byte.
        const bool anyByte = n % 7 == 3;
        for (auto& v : puzzle) {
            v = static_cast<std::int8_t>(anyByte ? std::uniform_int_distribution<int>(-128, 127)(random)
                                                 : std::uniform_int_distribution<int>(0, 9)(random));
        }
        const PuzzleOrigin origin{static_cast<std::uint32_t>(n % 3),
                                  anyByte ? 0 : static_cast<std::uint32_t>(n + 1)};
        set.Add(puzzle, origin);
        added.emplace_back(puzzle, origin);
    }
    ASSERT_EQ(set.size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE("puzzle " + std::to_string(i));
        EXPECT_EQ(set.puzzle(i), added[i].first);
        EXPECT_EQ(set.origin(i).source, added[i].second.source);
        EXPECT_EQ(set.origin(i).line, added[i].second.line);
    }
}

TEST(PuzzleSet, EdgeValuesSurvive) {
    PuzzleSet set;
    Puzzle nines;
    nines.fill(9);
    Puzzle justOutside = nines;
    justOutside[80] = 10;  // one cell outside 0..9: kept whole
    Puzzle negative = nines;
    negative[0] = -1;
    for (const Puzzle& puzzle : {nines, justOutside, negative}) set.Add(puzzle, {});
    EXPECT_EQ(set.puzzle(0), nines);
    EXPECT_EQ(set.puzzle(1), justOutside);
    EXPECT_EQ(set.puzzle(2), negative);
}

}  // namespace
}  // namespace vexa::cli
